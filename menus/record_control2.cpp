/*
 * Shows ten days of the log on the second record page, with bands that go to the menu, share, or
 * replace this screen with the third or first page.
 */
#include "menus/record_control2.h"

#include "menus/record_control.h"
#include "menus/record_control3.h"

namespace armcoach {

namespace {
// The tenth row is day 6 + 9 = 15, so page 3 starts at 16.
constexpr LogRows log_rows{10, 6, 360};
}

const Bands<RecordControl2, 4> RecordControl2::bands{{
    {row(800, 900), Gate::Guarded, [](RecordControl2& s) { s.continue_to_menu(); }},
    {row(700, 800), Gate::Guarded, [](RecordControl2& s) { s.share(); }},
    {{above(370), between(645, 699)}, Gate::Guarded, [](RecordControl2& s) { s.turn_to<RecordControl3>(); }},
    {{below(370), between(645, 699)}, Gate::Guarded, [](RecordControl2& s) { s.turn_to<RecordControl>(); }},
}};

void RecordControl2::on_draw() { draw_later_page(log_rows, NextPage::Exists); }

}  // namespace armcoach
