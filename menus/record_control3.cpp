/*
 * Shows ten days of the log on the third record page, with bands that go to the menu, share, or
 * replace this screen with the fourth or second page.
 */
#include "menus/record_control3.h"

#include "menus/record_control2.h"
#include "menus/record_control4.h"

namespace armcoach {

namespace {
// Starts where page 2 stops, at 6 + 10 = 16, and ends at day 25.
constexpr LogRows log_rows{10, 16, 360};
}

const Bands<RecordControl3, 4> RecordControl3::bands{{
    {row(800, 900), Gate::Guarded, [](RecordControl3& s) { s.continue_to_menu(); }},
    {row(700, 800), Gate::Guarded, [](RecordControl3& s) { s.share(); }},
    {{above(370), between(645, 699)}, Gate::Guarded, [](RecordControl3& s) { s.turn_to<RecordControl4>(); }},
    {{below(370), between(645, 699)}, Gate::Guarded, [](RecordControl3& s) { s.turn_to<RecordControl2>(); }},
}};

void RecordControl3::on_draw() { draw_later_page(log_rows, NextPage::Exists); }

}  // namespace armcoach
