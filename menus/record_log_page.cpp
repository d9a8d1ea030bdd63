/*
 * Runs the later record pages from one constant table: an entry gives a page its rows, its bands
 * and the numbers of its neighbours, and the screen only draws and follows them. A press on a
 * paging band calls turn_back or turn_forward, which hand the neighbour's number to turn_to_page;
 * that creates the new screen and destroys this one. A compile-time check keeps the entries in
 * step with page 1 and with each other.
 */
#include "menus/record_log_page.h"

#include <array>
#include <cstddef>

#include "menus/record_control.h"

namespace armcoach {

constexpr Bands<RecordLogPage, 4> RecordLogPage::paging_both_ways{{
    {"Continue", row(800, 900), Gate::Guarded, [](RecordLogPage& s) { s.continue_to_menu(); }},
    {"Share", row(700, 800), Gate::Guarded, [](RecordLogPage& s) { s.share(); }},
    {"Next >>>", {above(370), between(645, 699)}, Gate::Guarded, [](RecordLogPage& s) { s.turn_forward(); }},
    {"<<< Previous", {below(370), between(645, 699)}, Gate::Guarded, [](RecordLogPage& s) { s.turn_back(); },
     Role::Back},
}};

// The last page's previous band ends at 675, not at 699 as on the pages before it.
constexpr Bands<RecordLogPage, 3> RecordLogPage::paging_back{{
    {"Continue", row(800, 900), Gate::Guarded, [](RecordLogPage& s) { s.continue_to_menu(); }},
    {"Share", row(700, 800), Gate::Guarded, [](RecordLogPage& s) { s.share(); }},
    {"<<< Previous", {below(370), between(645, 675)}, Gate::Guarded, [](RecordLogPage& s) { s.turn_back(); },
     Role::Back},
}};

namespace {

// An entry's place gives its page number: index 0 is page 2. The screens keep references into this
// table, which lasts as long as the program.
constexpr std::array<LogPage, 3> log_pages{{
    {"record_control2", {10, 6, 360}, 1, 3, RecordLogPage::paging_both_ways, "Record, Page 2"},
    {"record_control3", {10, 16, 360}, 2, 4, RecordLogPage::paging_both_ways, "Record, Page 3"},
    {"record_control4", {10, 26, 360}, 3, std::nullopt, RecordLogPage::paging_back, "Record, Page 4"},
}};

// Each page lists the days after the page before it and turns to its neighbours; together the pages
// show every day up to the 35th most recent once.
constexpr bool pages_follow_each_other() {
  // Starts from page 1's rows, so page 2 must begin at 1 + 5 = 6 and name page 1 as its previous
  // page.
  LogRows before = first_page_rows;
  for (std::size_t i = 0; i < log_pages.size(); ++i) {
    const LogPage& page = log_pages.at(i);
    const int number = first_log_page + static_cast<int>(i);
    if (page.rows.first != before.first + before.count || page.previous != number - 1) return false;
    const bool last = i + 1 == log_pages.size();
    // An empty next also differs from number + 1, so a page before the last that names no next
    // page fails here too.
    if (last ? page.next.has_value() : page.next != number + 1) return false;
    before = page.rows;
  }
  // The last row of the last page: 26 + 10 - 1 = 35.
  return before.first + before.count - 1 == logged_days_shown;
}
static_assert(pages_follow_each_other());

}  // namespace

// Page 4 reads index 2. A number below 2 wraps to a huge index and one above 4 runs past the end;
// for both, at() throws.
RecordLogPage::RecordLogPage(App& app, int page)
    : RecordLogPage(app, log_pages.at(static_cast<std::size_t>(page - first_log_page))) {}

RecordLogPage::RecordLogPage(App& app, const LogPage& page)
    : RecordPage(app, page.controller, Click::BeforeBands), bands(page.bands), title(page.title), page_(page) {}

void RecordLogPage::on_draw() {
  draw_heading();
  draw_log(page_.rows);
  text(Font::Body, {230, 330}, tr("Last 35 Training Days"));
  text(Font::Body, {230, 660}, tr("<<< Previous"));
  // The last page has no next band, so it draws no words for one.
  if (page_.next) text(Font::Body, {510, 660}, tr("Next >>>"));
  text(Font::Body, {510, 330}, tr("Reps Done"));
  draw_buttons();
}

void RecordLogPage::turn_back() { turn_to_page(page_.previous); }

void RecordLogPage::turn_forward() {
  if (page_.next) turn_to_page(*page_.next);
}

void RecordLogPage::turn_to_page(int page) {
  // Page 1 is a class of its own, not an entry of the table: going back from page 2 passes 1 and
  // lands here.
  if (page < first_log_page) {
    turn_to<RecordControl>();
  } else {
    turn_to<RecordLogPage>(page);
  }
}

}  // namespace armcoach
