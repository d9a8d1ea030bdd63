// What the four record pages share: the guard, the day log read afresh on every draw, the labels, and
// the ways to another page and back to the main menu.
#pragma once

#include <string>
#include <vector>

#include "app/screen.h"
#include "programme/number_text.h"
#include "services/facebook_init_record.h"

namespace armcoach {

// Which days a page lists: `count` rows from the `first`-th most recent day down, the first at y = `top`.
struct LogRows {
  int count = 0;
  int first = 1;
  int top = 0;
};

inline constexpr int log_row_height = 30;

struct LogRow {
  int y = 0;
  std::string date;
  double reps = 0;
};

// One access for all the page's rows. With d training days done, the k-th most recent is logged under d - k.
std::vector<LogRow> read_log(App& app, LogRows rows);

// Whether a page has one after it (pages 2 and 3 do, page 4 does not).
enum class NextPage { Exists, None };

template <class Self>
class RecordPage : public Screen<Self> {
 public:
  RecordPage(App& app, std::string_view name, Click click) : Screen<Self>(app, name, click) {}

  void on_create() override { this->close_guard(); }

 protected:
  // A missing date or a day without repetitions leaves its column blank.
  void draw_log(LogRows rows) const {
    for (const LogRow& row : read_log(this->app(), rows)) {
      if (row.date != save::no_date) this->text(Font::Body, {230, row.y}, row.date);
      if (row.reps > 0) this->text(Font::Body, {510, row.y}, number_text(row.reps));
    }
  }

  void draw_heading() const { this->text(Font::Title, {320, 230}, "Record"); }

  void draw_buttons() const {
    this->image("fb", {320, 750});
    this->image("continue", {320, 850});
  }

  // Pages 2 to 4: ten rows under the column labels, and the paging labels below them.
  void draw_later_page(LogRows rows, NextPage next) const {
    draw_heading();
    draw_log(rows);
    this->text(Font::Body, {230, 330}, "Last 35 Training Days");
    this->text(Font::Body, {230, 660}, "<<< Previous");
    if (next == NextPage::Exists) this->text(Font::Body, {510, 660}, "Next >>>");
    this->text(Font::Body, {510, 330}, "Reps Done");
    draw_buttons();
  }

  // Shares live apart from the pages: paging neither starts nor ends one.
  void share() const { this->template create<FacebookInitRecord>(); }

  void continue_to_menu() const {
    // Every share still waiting for its login ends with the record, before the scene changes.
    this->app().runtime().destroy_all(FacebookInitRecord::controller_name);
    this->go_to(Scene::Start);
  }

  template <class Page>
  void turn_to() {
    this->template create<Page>();
    this->destroy();
  }
};

}  // namespace armcoach
