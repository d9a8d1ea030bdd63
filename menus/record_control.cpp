/*
 * Shows the first record page and handles its three buttons. The totals are read from the save
 * file once, on creation, into the shared globals, and drawing takes them from there.
 */
#include "menus/record_control.h"

#include "menus/record_log_page.h"

namespace armcoach {

// The lambdas capture nothing and are handed the page, so one static table serves every instance.
const Bands<RecordControl, 3> RecordControl::bands{{
    {"Continue", row(800, 900), Gate::Guarded, [](RecordControl& s) { s.continue_to_menu(); }, Role::Back},
    {"Share", row(700, 800), Gate::Guarded, [](RecordControl& s) { s.share(); }},
    {"Next >>>", row(600, 699), Gate::Guarded, [](RecordControl& s) { s.turn_to<RecordLogPage>(first_log_page); }},
}};

void RecordControl::on_create() {
  RecordPage::on_create();
  Globals& g = globals();
  // Both values are read through one access, before any drawing needs them; nextworkout is not
  // loaded here.
  const SaveAccess file = app().save_file().open();
  g.total = file.read(save::Total);
  g.daysfollowed = file.read(save::Day);
}

void RecordControl::on_draw() {
  const Globals& g = globals();
  draw_heading();
  text(Font::Body, {230, 330}, tr("Total Number of Reps Done"));
  text(Font::Body, {510, 330}, number_text(g.total));
  text(Font::Body, {230, 360}, tr("Total Number of Training Days"));
  text(Font::Body, {510, 360}, number_text(g.daysfollowed));
  text(Font::Body, {230, 390}, tr("Next Training Day"));
  text(Font::Body, {510, 390}, person_date(ports().clock.date_of(g.nextworkout)));
  draw_log(first_page_rows);
  text(Font::Body, {230, 450}, tr("Last 35 Training Days"));
  text(Font::Body, {510, 630}, tr("Next >>>"));
  text(Font::Body, {510, 450}, tr("Reps Done"));
  draw_buttons();
}

}  // namespace armcoach
