// What the four record pages share: the guard, the title, the day log read afresh on every draw, the two
// buttons, and the ways to another page and back to the main menu.
#pragma once

#include <string>
#include <vector>

#include "app/screen.h"
#include "programme/number_text.h"
#include "services/share_controller.h"

namespace armcoach {

// Which days a page lists: `count` rows from the `first`-th most recent day down, the first at y = `top`.
struct LogRows {
  int count = 0;
  int first = 1;
  int top = 0;
};

inline constexpr int log_row_height = 30;

// Page 1 shows the five most recent days; the later pages go on from there.
inline constexpr LogRows first_page_rows{5, 1, 480};
// The days the pages show in all.
inline constexpr int logged_days_shown = 35;

struct LogRow {
  int y = 0;
  std::string date;
  double reps = 0;
};

// One access for all the page's rows. With d training days done, the k-th most recent is logged under d - k.
std::vector<LogRow> read_log(App& app, LogRows rows);

template <class Self>
class RecordPage : public Screen<Self> {
 public:
  RecordPage(App& app, std::string_view name, Click click) : Screen<Self>(app, name, click) {}

  void on_create() override { this->close_guard(); }
  // Each frame reads the log afresh, to show a change made to the file from outside where one can be.
  [[nodiscard]] Ticking ticking() const override {
    return this->ports().storage.other_writers() == OtherWriters::None ? Ticking::Quiet : Ticking::Changes;
  }

 protected:
  // A missing date or a day without repetitions leaves its column blank.
  void draw_log(LogRows rows) const {
    for (const LogRow& row : read_log(this->app(), rows)) {
      if (row.date != save::no_date) this->text(Font::Body, {230, row.y}, this->person_date(row.date));
      if (row.reps > 0) this->text(Font::Body, {510, row.y}, number_text(row.reps));
    }
  }

  void draw_heading() const { this->text(Font::Title, {320, 230}, this->tr("Record")); }

  void draw_buttons() const {
    this->image("fb", {320, 750});
    this->image("continue", {320, 850});
  }

  // Shares live apart from the pages: paging neither starts nor ends one.
  void share() const { this->template create<ShareController>(facebook_init_record); }

  void continue_to_menu() const {
    // Every share still waiting for its login ends with the record, before the scene changes.
    this->app().runtime().destroy_all(facebook_init_record.controller);
    this->go_to(Scene::Start);
  }

  template <class Page, class... Args>
  void turn_to(Args... args) {
    this->template create<Page>(args...);
    this->destroy();
  }
};

}  // namespace armcoach
