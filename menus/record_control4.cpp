#include "menus/record_control4.h"

#include "menus/record_control3.h"

namespace armcoach {

namespace {
constexpr LogRows log_rows{10, 26, 360};
}

// The last page's previous band is shorter than on pages 2 and 3: it ends at 675.
const Bands<RecordControl4, 3> RecordControl4::bands{{
    {row(800, 900), Gate::Guarded, [](RecordControl4& s) { s.continue_to_menu(); }},
    {row(700, 800), Gate::Guarded, [](RecordControl4& s) { s.share(); }},
    {{below(370), between(645, 675)}, Gate::Guarded, [](RecordControl4& s) { s.turn_to<RecordControl3>(); }},
}};

void RecordControl4::on_draw() { draw_later_page(log_rows, NextPage::None); }

}  // namespace armcoach
