// The four record pages: the totals, the day log read from the file on every draw, paging and the way back.
#include <algorithm>

#include "tests/support.h"

namespace armcoach::testing {
namespace {

// The date text a fixture logs for day index i (all in 2026, 28 days a month).
std::string date_of(int i) { return std::to_string(i % 28 + 1) + "/" + std::to_string(i / 28 + 1) + "/2026"; }
// A different number for each day, 100 for index 0 and 139 for index 39, so a date paired with the
// wrong day's repetitions shows up in a row.
std::int64_t reps_of(int i) { return 100 + i; }

// A save file of `days` finished training days, each logged with the fixture's date and repetitions.
std::string history(int days) {
  std::string date = "[Date]\n";
  std::string reps = "[Dailytotal]\n";
  std::int64_t total = 0;
  for (int i = 0; i < days; ++i) {
    date += std::to_string(i) + " = " + date_of(i) + "\n";
    reps += std::to_string(i) + " = " + std::to_string(reps_of(i)) + "\n";
    // The total is summed from the same numbers that are logged, so the file agrees with itself:
    // three days give 100 + 101 + 102 = 303. With no days it stays 0 and both lists are bare
    // headings.
    total += reps_of(i);
  }
  return "[save1]\nTotal = " + std::to_string(total) + "\nDay = " + std::to_string(days) + "\n" + date + reps;
}

// The log rows a page shows, top down, each as "date|reps" ("|" for a blank row).
std::vector<std::string> log_rows(const Json& frame, int page) {
  // Page one has its totals above the log, so its rows start lower and there are five of them,
  // against ten on the later pages.
  const int top = page == 1 ? 480 : 360;
  const int count = page == 1 ? 5 : 10;
  std::vector<std::string> rows(static_cast<std::size_t>(count), "|");
  for (const Json& c : frame.at("calls")) {
    if (c.at("kind") != "text" || c.at("font") != "body") continue;
    const int y = c.at("y").get<int>();
    // The end is exclusive. Page one's rows end before 480 + 150 = 630 and the others' before 360
    // + 300 = 660, which are the heights of the paging labels; those use the same font and columns
    // and would otherwise be read as rows.
    if (y < top || y >= top + 30 * count) continue;
    // Rows are 30 apart. Without this check the division below would quietly round a misplaced
    // text into the nearest row above.
    EXPECT_EQ((y - top) % 30, 0) << y;
    std::string& row = rows.at(static_cast<std::size_t>((y - top) / 30));
    const std::string text = c.at("text").get<std::string>();
    // The date goes in front of the bar and the repetitions behind it, so the result does not
    // depend on which column is drawn first. A column that draws nothing leaves its side empty.
    if (c.at("x") == 230) row.insert(0, text);
    if (c.at("x") == 510) row += text;
  }
  return rows;
}

// The rows of these day indexes, most recent first, then blank rows up to `count`.
std::vector<std::string> rows_of(const std::vector<int>& indexes, int count) {
  std::vector<std::string> rows;
  rows.reserve(std::max(indexes.size(), static_cast<std::size_t>(count)));
  for (const int i : indexes) rows.push_back(date_of(i) + "|" + std::to_string(reps_of(i)));
  // Pads with blank rows, but would also cut a longer list, so a case must not pass more indexes
  // than the page has rows.
  rows.resize(static_cast<std::size_t>(count), "|");
  return rows;
}

// Both ends are included: 39 down to 35 gives five indexes. A first below last gives an empty
// list.
std::vector<int> from_down_to(int first, int last) {
  std::vector<int> out;
  for (int i = first; i >= last; --i) out.push_back(i);
  return out;
}

class RecordPages : public AppTest {
 protected:
  // From the main menu to the record scene, then paged forward to `page`, each page's guard waited out.
  void open_page(int page) {
    session().go_to(Scene::Record);
    // Page one's next band spans the full width, so its middle works; on later pages the left part
    // leads back, hence 500. The height 670 lies inside the band on both kinds of page.
    for (int p = 1; p < page; ++p) {
      session().tick(guard_ticks);
      session().press(p == 1 ? 320 : 500, 670);
    }
    // Waits out the guard of the page just reached, so that a test's next press takes effect.
    session().tick(guard_ticks);
  }
  // Relies on the page's controller being first in the list; the list must not be empty.
  [[nodiscard]] std::string page_name() { return std::string(controllers().front()); }
};

// The empty first entry lets a page number serve directly as the index. Page one's name carries no
// digit.
const std::vector<std::string> page_names{"", "record_control", "record_control2", "record_control3",
                                          "record_control4"};

TEST_F(RecordPages, WithNoSaveFileShowZerosTodayAndNoRows) {
  start();
  open_page(1);
  // The list is compared in order, so it fixes the drawing order too. With no file the next
  // training day falls back to the clock's date, and no row texts appear between the headings.
  EXPECT_EQ(session().draw().at("calls"), Json::parse(R"([
    {"kind":"text","font":"title","x":320,"y":230,"align":"center","colour":"black","text":"Record"},
    {"kind":"text","font":"body","x":230,"y":330,"align":"center","colour":"black","text":"Total Number of Reps Done"},
    {"kind":"text","font":"body","x":510,"y":330,"align":"center","colour":"black","text":"0"},
    {"kind":"text","font":"body","x":230,"y":360,"align":"center","colour":"black","text":"Total Number of Training Days"},
    {"kind":"text","font":"body","x":510,"y":360,"align":"center","colour":"black","text":"0"},
    {"kind":"text","font":"body","x":230,"y":390,"align":"center","colour":"black","text":"Next Training Day"},
    {"kind":"text","font":"body","x":510,"y":390,"align":"center","colour":"black","text":"5/3/2026"},
    {"kind":"text","font":"body","x":230,"y":450,"align":"center","colour":"black","text":"Last 35 Training Days"},
    {"kind":"text","font":"body","x":510,"y":630,"align":"center","colour":"black","text":"Next >>>"},
    {"kind":"text","font":"body","x":510,"y":450,"align":"center","colour":"black","text":"Reps Done"},
    {"kind":"image","name":"fb","frame":0,"x":320,"y":750},
    {"kind":"image","name":"continue","frame":0,"x":320,"y":850}
  ])"));

  const Json later = Json::parse(R"([
    {"kind":"text","font":"title","x":320,"y":230,"align":"center","colour":"black","text":"Record"},
    {"kind":"text","font":"body","x":230,"y":330,"align":"center","colour":"black","text":"Last 35 Training Days"},
    {"kind":"text","font":"body","x":230,"y":660,"align":"center","colour":"black","text":"<<< Previous"},
    {"kind":"text","font":"body","x":510,"y":660,"align":"center","colour":"black","text":"Next >>>"},
    {"kind":"text","font":"body","x":510,"y":330,"align":"center","colour":"black","text":"Reps Done"},
    {"kind":"image","name":"fb","frame":0,"x":320,"y":750},
    {"kind":"image","name":"continue","frame":0,"x":320,"y":850}
  ])");
  for (int page = 2; page <= 4; ++page) {
    SCOPED_TRACE(page);
    // Each press is made on the page before, so it needs that page's x; the guard then has to pass
    // before the next round's press.
    session().press(page == 2 ? 320 : 500, 670);
    session().tick(guard_ticks);
    ASSERT_EQ(page_name(), page_names.at(static_cast<std::size_t>(page)));
    Json expected = later;
    if (page == 4) expected.erase(3);  // the last page has no next page
    EXPECT_EQ(session().draw().at("calls"), expected);
  }
  // Walking through the pages and drawing them must not create a save file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(save_path()));
}

TEST_F(RecordPages, ShowTheMostRecentDaysFirstAcrossThePages) {
  struct Case {
    int days;
    int page;
    std::vector<std::string> rows;
  };
  // The pages hold 5 + 10 + 10 + 10 = 35 rows. With seven days page one takes 6 down to 2, and the
  // two oldest spill over to page two.
  const std::vector<Case> cases{
      {3, 1, rows_of({2, 1, 0}, 5)},
      {3, 2, rows_of({}, 10)},
      {3, 3, rows_of({}, 10)},
      {3, 4, rows_of({}, 10)},
      {7, 1, rows_of({6, 5, 4, 3, 2}, 5)},
      {7, 2, rows_of({1, 0}, 10)},
      // Forty days: the 35 newest, 39 down to 5; days 0 to 4 are on no page.
      {40, 1, rows_of(from_down_to(39, 35), 5)},
      {40, 2, rows_of(from_down_to(34, 25), 10)},
      {40, 3, rows_of(from_down_to(24, 15), 10)},
      {40, 4, rows_of(from_down_to(14, 5), 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.days) + ", page " + std::to_string(c.page));
    // Each case writes its own file and starts the app anew, so no page or total carries over from
    // the previous one.
    save(history(c.days));
    start();
    open_page(c.page);
    ASSERT_EQ(page_name(), page_names.at(static_cast<std::size_t>(c.page)));
    EXPECT_EQ(log_rows(session().draw(), c.page), c.rows);
  }
}

TEST_F(RecordPages, PageOneShowsTheStoredTotalsAndNextTrainingDay) {
  // The file ends up with two [save1] sections: the first holds the totals, the second the next
  // training day. The checks below need values from both, so a repeated section has to add to the
  // earlier one.
  save(history(40) + "[save1]\nNextworkout = " + std::to_string(*parse_time("2026-12-31T23:59:59")) + "\n");
  start();
  open_page(1);
  const Json page = session().draw();
  // Forty days of at least 100 give 4000, and the extras 0 to 39 add 780, so the page shows 4780.
  EXPECT_EQ(text_at(page, total_at), std::to_string(40 * 100 + 39 * 40 / 2));
  EXPECT_EQ(text_at(page, days_at), "40");
  EXPECT_EQ(text_at(page, next_day_at), "31/12/2026");
  EXPECT_EQ(globals().total, 40 * 100 + 39 * 40 / 2);
  EXPECT_EQ(globals().daysfollowed, 40);
}

TEST_F(RecordPages, AColumnStaysBlankForAMissingDateOrNoRepetitions) {
  // The date of day 2 is left out, and the repetitions of days 4, 3 and 1 are zero, a word and
  // negative. The keys are also out of order, since rows must follow the index and not the
  // position in the file.
  save(
      "[save1]\nDay = 5\n"
      "[Date]\n4 = 9/3/2026\n1 = 6/3/2026\n0 = 5/3/2026\n3 = 8/3/2026\n"
      "[Dailytotal]\n4 = 0\n3 = lots\n2 = 30\n1 = -5\n0 = 25\n");
  start();
  open_page(1);
  // Such a day keeps its row: one column goes blank while the other is still drawn, and the rows
  // below do not move up.
  EXPECT_EQ(log_rows(session().draw(), 1),
            (std::vector<std::string>{"9/3/2026|", "8/3/2026|", "|30", "6/3/2026|", "5/3/2026|25"}));
}

TEST_F(RecordPages, EveryDrawShowsTheFileAsItIsNowAndNeverWritesIt) {
  save(history(3));
  start();
  open_page(1);
  EXPECT_EQ(log_rows(session().draw(), 1)[0], date_of(2) + "|" + std::to_string(reps_of(2)));

  // Changed from outside, to the same size, within the same second: the next frame shows it.
  std::string text = history(3);
  // Both texts are twelve characters long, so the file's size stays the same. A cache that
  // compared only size and a time in whole seconds would miss this change.
  text.replace(text.find("2 = 3/1/2026"), 12, "2 = 4/4/2044");
  save(text);
  session().tick();
  EXPECT_EQ(log_rows(session().draw(), 1)[0], "4/4/2044|" + std::to_string(reps_of(2)));

  // Taken after the test's own last save. A later write that replaced the file would change the
  // inode, and one made in place would show in the comparison of the text at the end.
  const ino_t before = save_inode();
  ASSERT_NE(before, 0U);
  for (int page = 2; page <= 4; ++page) {
    session().press(page == 2 ? 320 : 500, 670);
    session().tick(guard_ticks);
  }
  session().press(320, 850);
  EXPECT_EQ(save_inode(), before);
  EXPECT_EQ(read_file(save_path()), text);
}

TEST_F(RecordPages, PagingSharingAndTheGapsBetweenThem) {
  struct Case {
    int page;
    int x;
    int y;
    int page_after;  // 0: back in the main menu
    std::size_t shares = 0;
  };
  // The cases sit on both sides of the edges. Page one's next band takes 601 to 698 and misses 600
  // and 699; on page two the bands start at 646, and x = 370 belongs to neither side. Sharing
  // answers at 701 and 799 but not at 700 or 800.
  const std::vector<Case> cases{
      {1, 320, 650, 2}, {1, 1, 601, 2},   {1, 639, 698, 2},  {1, 320, 600, 1}, {1, 320, 699, 1},
      {1, 320, 750, 1, 1}, {1, 320, 700, 1}, {1, 320, 800, 1}, {1, 320, 850, 0},  {1, 320, 900, 1},
      {2, 500, 670, 3}, {2, 371, 646, 3}, {2, 100, 690, 1},  {2, 369, 698, 1}, {2, 370, 670, 2},
      {2, 100, 645, 2}, {2, 500, 699, 2}, {2, 320, 620, 2},  {2, 320, 850, 0}, {2, 1, 701, 2, 1},
      {3, 500, 690, 4}, {3, 100, 690, 2}, {3, 370, 660, 3},  {3, 320, 850, 0}, {3, 639, 799, 3, 1},
      // The last page's previous band ends at 675; it has no next band.
      {4, 100, 690, 4}, {4, 100, 675, 4}, {4, 100, 674, 3},  {4, 100, 650, 3}, {4, 500, 670, 4},
      {4, 369, 646, 3}, {4, 370, 660, 4}, {4, 320, 850, 0},  {4, 320, 750, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    save(history(40));
    start();
    open_page(c.page);
    // Empties the recorded events, so the click count below starts with the press under test.
    events();
    session().press(c.x, c.y);
    // A press clicks once even where it hits no band, so the sound says nothing about whether a
    // page changed.
    EXPECT_EQ(clicks(), 1U);
    const Runtime& runtime = session().app().runtime();
    // Sharing shows as a newly created object of this name; the page itself stays, as those cases
    // expect the same page afterwards.
    EXPECT_EQ(runtime.count("Facebook_Init_record"), c.shares);
    if (c.page_after == 0) {
      EXPECT_EQ(runtime.scene(), Scene::Start);
      EXPECT_EQ(controllers(), (std::vector<std::string_view>{"start_control"}));
    } else {
      // Counting as well as naming the page catches a press that creates the new page twice.
      EXPECT_EQ(runtime.count(page_names.at(static_cast<std::size_t>(c.page_after))), 1U);
      EXPECT_EQ(controllers().front(), page_names.at(static_cast<std::size_t>(c.page_after)));
    }
  }
}

TEST_F(RecordPages, EachPageIgnoresItsBandsForFifteenTicks) {
  save(history(40));
  start();
  session().go_to(Scene::Record);  // page 1 comes just before this tick
  session().tick(guard_ticks - 3);
  events();
  session().press(320, 650);  // the 14th tick of page 1
  EXPECT_EQ(page_name(), "record_control");
  session().press(320, 650);  // the 15th: its guard is open
  EXPECT_EQ(page_name(), "record_control2");
  // A quick second press lands on the new page's guard: one page, two clicks.
  session().press(500, 670);
  EXPECT_EQ(page_name(), "record_control2");
  // The way back to the menu is guarded as well, so this press leaves the record scene open.
  session().press(320, 850);
  EXPECT_EQ(session().app().runtime().scene(), Scene::Record);
  EXPECT_EQ(clicks(), 4U);
  // The two presses above were ticks 1 and 2 of page two. With guard_ticks - 3 more the count
  // reaches 14, so the next press falls on the 15th tick and is the first one to work.
  session().tick(guard_ticks - 3);
  session().press(500, 670);
  EXPECT_EQ(page_name(), "record_control3");
}

TEST_F(RecordPages, BackOnPageOneTheTotalsAreReadAgain) {
  save(history(3));
  start();
  open_page(2);
  // Changes the file while page two is open. Returning creates page one anew, and that is when the
  // totals in the globals have to be loaded again, from 3 days to 4.
  save(history(4));
  session().press(100, 670);
  ASSERT_EQ(page_name(), "record_control");
  EXPECT_EQ(globals().daysfollowed, 4);
  EXPECT_EQ(log_rows(session().draw(), 1), rows_of({3, 2, 1, 0}, 5));
}

}  // namespace
}  // namespace armcoach::testing
