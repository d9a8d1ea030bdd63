// The record read out of the save file as one value, and what is made of it: the CSV rows, the chart's
// geometry and the backup's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>

#include "platform/posix/directory_storage.h"
#include "record/backup.h"
#include "record/csv_export.h"
#include "record/history.h"
#include "record/iso_day.h"
#include "record/progress_chart.h"
#include "tests/recorded_log.h"
#include "tests/save_on_disk.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

// Reads a saved training record from disk into a History value, then checks what is derived from
// such a value: the CSV text, the chart's geometry and SVG, and a backup's file name. The two
// HistoryFromFile tests go through a real file, while the CSV and chart tests build their History
// in memory, by hand or through consecutive(), and hand it straight to the function under test.
// The helpers csv_lines, labels, colours and contrast turn that output into plain values to
// compare. A History lists its days in rising index order, counted from 0, and the output numbers
// them from 1.
class HistoryFromFile : public SaveOnDisk {};

TEST_F(HistoryFromFile, EveryDayOfTheLogInIndexOrderWithWhatIsMissingLeftEmpty) {
  // The entries are out of order on purpose: 10 stands before 0 in the dates and before 2 in the
  // totals. Sorting the keys as text would put 10 ahead of 2, so the expected order holds only if
  // the keys are compared as numbers.
  write_file(path(),
             "[save1]\nTotal = 200\nDay = 11\n"
             "[Date]\n10 = 9/3/2026\n0 = 5/3/2026\n1 = sometime\n007 = 1/1/2026\n-1 = 2/2/2026\nx = 3/3/2026\n"
             "[Dailytotal]\n0 = 40\n10 = 55\n2 = 61\n1 = lots\n");
  const History history = read_history(file);
  EXPECT_EQ(history.total_reps, 200);
  EXPECT_EQ(history.training_days, 11);
  // An ASSERT, since the lines below index days[0] to days[3] and would read past the end of a
  // shorter list.
  ASSERT_EQ(history.days.size(), 4U);
  const std::vector<DayIndex> days = {history.days[0].day, history.days[1].day, history.days[2].day,
                                      history.days[3].day};
  // The days are the union of both sections: 2 has a total and no date, yet it is listed. The keys
  // 007, -1 and x are dropped, so 007 does not become day 7.
  EXPECT_EQ(days, (std::vector<DayIndex>{0, 1, 2, 10}));
  EXPECT_EQ(history.days[0].date, "5/3/2026");
  EXPECT_EQ(history.days[0].repetitions, 40);
  // A date is kept as the text in the file even when it is no date, whereas a total has to be a
  // number.
  EXPECT_EQ(history.days[1].date, "sometime");
  EXPECT_EQ(history.days[1].repetitions, std::nullopt) << "a total that is no number is no total";
  EXPECT_EQ(history.days[2].date, std::nullopt);
  EXPECT_EQ(history.days[2].repetitions, 61);
  EXPECT_EQ(history.days[3].repetitions, 55);
}

TEST_F(HistoryFromFile, NoFileIsAnEmptyRecordAndReadingNeverWritesTheFile) {
  EXPECT_TRUE(read_history(file).days.empty());
  EXPECT_FALSE(std::filesystem::exists(path()));
  write_file(path(), "[save1]\nDay = 1\n[Date]\n0 = 5/3/2026\n[Dailytotal]\n0 = 30\n");
  // The bytes alone would not show a file rewritten with the same content, so the time of the last
  // write is compared as well.
  const auto before = std::filesystem::last_write_time(path());
  EXPECT_EQ(read_history(file).days.size(), 1U);
  EXPECT_EQ(std::filesystem::last_write_time(path()), before);
  EXPECT_EQ(read_file(path()), "[save1]\nDay = 1\n[Date]\n0 = 5/3/2026\n[Dailytotal]\n0 = 30\n");
}

// A day passes when it exists in the calendar and is written without padding, signs, spaces or
// anything after the year. So 29/2/2000 passes because 2000 divides by 400, while 29/2/1900 fails
// because 1900 divides by 100 but not by 400. Years run from 1 to 9999, and 05/03/2026 is refused
// for its leading zeros.
TEST(IsoDate, OnlyARealDayWrittenAsTheLogWritesItBecomesIso) {
  const std::vector<std::pair<std::string_view, std::optional<std::string>>> cases = {
      {"5/3/2026", "2026-03-05"},  {"31/12/1999", "1999-12-31"}, {"29/2/2024", "2024-02-29"},
      {"29/2/2000", "2000-02-29"}, {"1/1/1", "0001-01-01"},      {"31/1/9999", "9999-01-31"},
      {"29/2/2023", std::nullopt}, {"29/2/1900", std::nullopt},  {"31/4/2026", std::nullopt},
      {"0/3/2026", std::nullopt},  {"5/0/2026", std::nullopt},   {"5/13/2026", std::nullopt},
      {"05/03/2026", std::nullopt}, {"5/3/02026", std::nullopt}, {"5/3/10000", std::nullopt},
      {"5/3/-2026", std::nullopt}, {"+5/3/2026", std::nullopt},  {" 5/3/2026", std::nullopt},
      {"5/3/2026/", std::nullopt}, {"5/3", std::nullopt},        {"5-3-2026", std::nullopt},
      {"", std::nullopt},          {"None", std::nullopt},       {"2026-03-05", std::nullopt},
  };
  for (const auto& [text, iso] : cases) {
    const std::optional<CalendarDate> day = logged_day(text);
    // iso_day is called only when the text gave a day, as an empty optional must not be
    // dereferenced. A refused text compares as nullopt.
    EXPECT_EQ(day ? std::optional(iso_day(*day)) : std::nullopt, iso) << text;
  }
}

// Splits a CSV of unquoted lines into its lines, dropping the line ends it checks.
std::vector<std::string> csv_lines(const std::string& csv) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < csv.size()) {
    const std::size_t end = csv.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends with CRLF";
    // EXPECT_NE lets the test go on, so the loop has to stop here itself. Otherwise npos + 2 would
    // wrap round to 1 and the loop would start over from there without end.
    if (end == std::string::npos) break;
    lines.push_back(csv.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(Csv, HeaderDaysAndTotalsWithIsoWhereTheDateIsRealAndTheTextElsewhere) {
  // The day column is the index plus one, so index 4 is written as 5. A missing total leaves its
  // field empty while a total of 0 is written as 0. The last row takes 3 and 1040 from the
  // record's own totals, not from the rows, whose repetitions add up to 30.
  const History history{1040, 3, {{0, "5/3/2026", 30}, {1, "just after lunch", std::nullopt}, {4, std::nullopt, 0}}};
  EXPECT_EQ(csv_lines(csv_of(history)), (std::vector<std::string>{"day,date,repetitions", "1,2026-03-05,30",
                                                                   "2,just after lunch,", "5,,0", "3,total,1040"}));
  // An empty record still gives a header and a total row, so a reader of the CSV finds both in
  // either case.
  EXPECT_EQ(csv_lines(csv_of(History{})), (std::vector<std::string>{"day,date,repetitions", "0,total,0"}));
}

TEST(Csv, DateTextsThatWouldBreakAFieldOrRunAsAFormulaAreQuotedOrKeptAsText) {
  // Two rules can meet in one field: a comma or quote makes it quoted with inner quotes doubled,
  // and a leading =, +, - or @ gets an apostrophe in front. In the last case both apply, and the
  // apostrophe goes inside the quotes. That expected text contains a bracket followed by a quote,
  // which would end a plain raw string, hence the named delimiter.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"5,3,2026", R"("5,3,2026")"},
      {R"(the "big" day)", R"("the ""big"" day")"},
      {"=1+2", "'=1+2"},
      {"+5/3/2026", "'+5/3/2026"},
      {"-5/3/2026", "'-5/3/2026"},
      {"@sum", "'@sum"},
      {R"cell(=HYPERLINK("x","y"))cell", R"cell("'=HYPERLINK(""x"",""y"")")cell"},
  };
  for (const auto& [text, field] : cases) {
    const std::string csv = csv_of(History{0, 1, {{0, text, 10}}});
    // The line end and day number before the field, and the count and line end after it, pin the
    // field down whole. A stray quote or apostrophe on either side would make the search fail.
    EXPECT_NE(csv.find("\r\n1," + field + ",10\r\n"), std::string::npos) << text << "\n" << csv;
  }
}

// A history of `days` consecutive days whose repetitions are given by `reps`.
template <typename Reps>
History consecutive(std::int64_t days, Reps reps) {
  History history;
  history.training_days = static_cast<double>(days);
  history.days.reserve(static_cast<std::size_t>(days));
  for (std::int64_t i = 0; i < days; ++i) {
    history.days.push_back({static_cast<DayIndex>(i), "1/1/2026", reps(i)});
    // reps is called twice for each day, so it has to give the same answer for the same i, or the
    // total would not be the sum of the days.
    history.total_reps += reps(i);
  }
  return history;
}

std::vector<std::string> labels(const std::vector<AxisTick>& ticks) {
  std::vector<std::string> out;
  out.reserve(ticks.size());
  for (const AxisTick& tick : ticks) out.push_back(tick.label);
  return out;
}

// The plot's edges, shared by the geometry tests. plot_top is the smaller number because y grows
// downwards, so a higher count has a smaller y.
constexpr ChartLayout box = chart_layout;

TEST(ChartGeometry, AxesRunFromTheFirstDayToTheLastAndFromZeroToARoundNumberAboveTheMost) {
  struct Case {
    std::int64_t days;
    std::int64_t most;
    std::vector<std::string> day_labels;
    std::vector<std::string> rep_labels;
  };
  // The top label is the first multiple of the step that reaches the highest count: 137 with a
  // step of 50 gives 150, and 5 with a step of 1 stays at 5. The day labels need not reach the
  // last day, as 35 days end at the label 30.
  const std::vector<Case> cases = {
      {1, 31, {"1"}, {"0", "10", "20", "30", "40"}},
      {2, 5, {"1", "2"}, {"0", "1", "2", "3", "4", "5"}},
      {35, 137, {"1", "10", "20", "30"}, {"0", "50", "100", "150"}},
      {10000, 1049, {"1", "2000", "4000", "6000", "8000", "10000"}, {"0", "500", "1000", "1500"}},
  };
  for (const Case& c : cases) {
    const ChartGeometry chart = chart_geometry(consecutive(c.days, [&](std::int64_t i) {
      // The middle day holds the peak and the others stay near half of it: with 137 they lie
      // between 68 and 70. The peak is therefore the one value that sets the top of the axis.
      return i == c.days / 2 ? c.most : c.most / 2 + i % 3;
    }));
    EXPECT_EQ(labels(chart.day_ticks), c.day_labels) << c.days;
    EXPECT_EQ(labels(chart.rep_ticks), c.rep_labels) << c.days;
    EXPECT_DOUBLE_EQ(chart.rep_ticks.front().at, box.plot_bottom);
    EXPECT_DOUBLE_EQ(chart.rep_ticks.back().at, box.plot_top);
    ASSERT_EQ(chart.runs.size(), 1U);
    EXPECT_EQ(chart.runs[0].size(), static_cast<std::size_t>(c.days));
    // A single day has no span to spread over, since days - 1 is 0 and cannot divide, so its point
    // is expected in the middle of the plot.
    if (c.days > 1) {
      EXPECT_DOUBLE_EQ(chart.runs[0].front().x, box.plot_left);
      EXPECT_DOUBLE_EQ(chart.runs[0].back().x, box.plot_right);
      // A label is a day number from 1, so one is taken off to get the index. With 35 days the
      // label 30 sits at 29/34 of the plot's width.
      EXPECT_DOUBLE_EQ(chart.day_ticks.back().at,
                       box.plot_left + (std::stod(c.day_labels.back()) - 1) / static_cast<double>(c.days - 1) *
                                           (box.plot_right - box.plot_left));
    } else {
      EXPECT_DOUBLE_EQ(chart.runs[0][0].x, (box.plot_left + box.plot_right) / 2);
    }
    // No day is missing here, so a day's index is also its place in the single run.
    const ChartPoint peak = chart.runs[0][static_cast<std::size_t>(c.days / 2)];
    const double top_value = std::stod(c.rep_labels.back());
    // The height is the count's share of the top label: 137 of 150 puts the peak about 91% of the
    // way up.
    EXPECT_NEAR(peak.y, box.plot_bottom - static_cast<double>(c.most) / top_value * (box.plot_bottom - box.plot_top),
                1e-9);
    EXPECT_EQ(chart.dots, c.days <= 60) << c.days;
  }
}

TEST(ChartGeometry, EveryPointStaysInsideThePlotAndTheDaysGoLeftToRight) {
  // Multiplying by 7919 makes the counts jump about between 0 and 999, as in 0, 919, 838, so
  // neighbouring days differ widely but repeat from run to run.
  const ChartGeometry chart = chart_geometry(consecutive(10000, [](std::int64_t i) { return (i * 7919) % 1000; }));
  ASSERT_EQ(chart.runs.size(), 1U);
  // Starts one unit left of the plot, so that the first point, which may sit exactly on the left
  // edge, passes the strict comparison.
  double x = box.plot_left - 1;
  for (const ChartPoint& p : chart.runs[0]) {
    EXPECT_GT(p.x, x);
    EXPECT_GE(p.y, box.plot_top);
    EXPECT_LE(p.y, box.plot_bottom);
    x = p.x;
  }
}

TEST(ChartGeometry, ALineBreaksWhereADayIsMissingOrHasNoTotal) {
  History history;
  for (const DayIndex day : {0, 1, 2, 4, 5, 7}) history.days.push_back({day, std::nullopt, 10 * day});
  // Position 5 is where day 7 stands, so day 6 goes in before it and the list stays in index
  // order. Day 3 is absent and day 6 has no total, which leaves the runs 0 to 2, 4 to 5, and 7
  // alone.
  history.days.insert(history.days.begin() + 5, {6, "6/3/2026", std::nullopt});
  const ChartGeometry chart = chart_geometry(history);
  std::vector<std::size_t> sizes;
  for (const auto& run : chart.runs) sizes.push_back(run.size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 2, 1}));
  EXPECT_DOUBLE_EQ(chart.runs[2][0].x, box.plot_right) << "the last day with a total sits at the right edge";
}

TEST(ChartGeometry, CountsFromADamagedFileStayOnTheChartOrAreLeftOutLikeMissingOnes) {
  const ChartGeometry chart = chart_geometry(History{0, 5,
                                                     {{0, std::nullopt, -40},
                                                      {1, std::nullopt, 12.5},
                                                      {2, std::nullopt, 1e300},
                                                      {3, std::nullopt, 60},
                                                      {4, std::nullopt, -1e20}}});
  // The axis spans -40 to 60, so 1e300 and -1e20 did not stretch it, and it reaches below zero for
  // the negative count that was kept.
  EXPECT_EQ(labels(chart.rep_ticks), (std::vector<std::string>{"-40", "-20", "0", "20", "40", "60"}));
  ASSERT_EQ(chart.runs.size(), 2U);
  ASSERT_EQ(chart.runs[0].size(), 2U);
  // 12.5 lies 52.5 above the axis's lower end of -40, on a span of 100. Day 2 is left out, which
  // ends this run after two points.
  EXPECT_NEAR(chart.runs[0][1].y, box.plot_bottom - 52.5 / 100 * (box.plot_bottom - box.plot_top), 1e-9);
  ASSERT_EQ(chart.runs[1].size(), 1U);
  EXPECT_DOUBLE_EQ(chart.runs[1][0].x, box.plot_right) << "the last day drawn sits at the right edge";
  EXPECT_DOUBLE_EQ(chart.runs[1][0].y, box.plot_top);
}

TEST(ChartGeometry, NoDayWithATotalDrawsNoLineAndNoTicks) {
  // The record's total of 50 is not enough for a chart: a line needs a day that has a count of its
  // own.
  const ChartGeometry chart = chart_geometry(History{50, 1, {{0, "5/3/2026", std::nullopt}}});
  EXPECT_TRUE(chart.runs.empty());
  EXPECT_TRUE(chart.day_ticks.empty());
  EXPECT_TRUE(chart.rep_ticks.empty());
  EXPECT_NE(chart_svg(History{}).find("No training days logged yet"), std::string::npos);
}

// A language whose words a user edited into markup.
struct MarkupWords final : Messages {
  [[nodiscard]] std::string_view text(std::string_view english) const override {
    if (english == "My progress") return "Mein Fortschritt";
    // The placeholder comes first here and last in the English text, so the number has to be put
    // where the translation says, not added at the end.
    if (english == "Total Number of Reps Done: {reps}") return "{reps} Wiederholungen";
    if (english == "No training days logged yet") return "<b>Nichts</b> & so";
    return english;
  }
  [[nodiscard]] std::string_view count(std::string_view one, std::string_view other,
                                       std::uint64_t n) const override {
    return n == 1 ? one : other;
  }
};

TEST(ChartSvg, SpeaksTheLanguageItIsGivenAndWritesItsWordsAsText) {
  const MarkupWords words;
  // Totals without any listed days bring out both the summary lines and the sentence for an empty
  // log in one drawing.
  const std::string svg = chart_svg(History{62, 2, {}}, words);
  EXPECT_NE(svg.find("<title id=\"chart-title\">Mein Fortschritt</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">62 Wiederholungen</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">&lt;b&gt;Nichts&lt;/b&gt; &amp; so</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">Total Number of Training Days: 2</text>"), std::string::npos) << "a text it lacks stays English";
  EXPECT_EQ(chart_svg(History{62, 2, {}}).find("Wiederholungen"), std::string::npos);
}

// WCAG's contrast ratio of two #rrggbb colours.
double contrast(const std::string& a, const std::string& b) {
  const auto luminance = [](const std::string& hex) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      // Skips the # and takes two hex digits for each channel: for i = 1 these are characters 3
      // and 4.
      const double c = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
      sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double x = luminance(a);
  const double y = luminance(b);
  // The lighter colour goes on top whichever argument it came from, so the order of the two does
  // not matter. White on black gives 1.05 / 0.05 = 21.
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Every colour an attribute of `svg` gives, by attribute name.
std::set<std::string> colours(const std::string& svg, const std::string& attribute) {
  std::set<std::string> found;
  // The space before the name and the equals sign after it keep longer names such as stroke-width
  // from matching. Values that are not six lower-case hex digits, such as none, are passed over.
  const std::regex given(" " + attribute + "=\"(#[0-9a-f]{6})\"");
  // The iterator keeps pointers to the expression and the text, so the expression is a named
  // variable that outlives the loop.
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), given); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

// The chart on the dark page is drawn on the dark panel, not white, with its words at AA's 4.5:1 and its line
// and axes at the 3:1 of a picture's parts; the guides across stay faint. The light chart holds the same.
TEST(ChartSvg, EachThemesChartKeepsItsWordsAndLinesReadableOnItsOwnPage) {
  History history{62, 2, {{0, "4/3/2026", 29}, {1, "5/3/2026", 33}}};
  const English english;
  for (const Theme theme : {Theme::Light, Theme::Dark}) {
    SCOPED_TRACE(theme == Theme::Dark ? "dark" : "light");
    const std::string svg = chart_svg(history, english, theme);
    const std::set<std::string> fills = colours(svg, "fill");
    std::smatch page;
    // The first rect with a fill is taken as the page's ground, and the other colours are measured
    // against it. The match refers into svg, which therefore has to stay alive and unchanged.
    ASSERT_TRUE(std::regex_search(svg, page, std::regex("<rect [^>]* fill=\"(#[0-9a-f]{6})\"")));
    EXPECT_EQ(page[1] == "#ffffff", theme == Theme::Light);
    std::smatch ink;
    // The fill on the svg element itself is inherited by the texts that set none, so it is held to
    // the stricter 4.5.
    ASSERT_TRUE(std::regex_search(svg, ink, std::regex("<svg [^>]* fill=\"(#[0-9a-f]{6})\"")));
    EXPECT_GE(contrast(ink[1], page[1]), 4.5);
    std::set<std::string> strokes = colours(svg, "stroke");
    EXPECT_EQ(strokes.size(), 3U) << "the line, the axes and the guides";
    int readable = 0;
    for (const std::string& stroke : strokes) readable += contrast(stroke, page[1]) >= 3 ? 1 : 0;
    EXPECT_EQ(readable, 2) << "the line and the axes, not the guides";
    for (const std::string& fill : fills) {
      // The ground is among the fills too, and its contrast with itself is 1, which would fail the
      // check.
      if (fill != page[1]) {
        EXPECT_GE(contrast(fill, page[1]), 3) << fill;
      }
    }
  }
  EXPECT_EQ(chart_svg(history, english), chart_svg(history)) << "light unless the page is dark";
}

TEST(BackupName, TheDateWithEveryPartAtItsFullWidth) {
  EXPECT_EQ(backup_name({5, 3, 2026}), "armcoach-record-2026-03-05.ini");
  // The parts are given as day, month, year and written the other way round. A year of three
  // digits is padded to four, so the names sort by date as plain text.
  EXPECT_EQ(backup_name({31, 12, 999}), "armcoach-record-0999-12-31.ini");
}

}  // namespace
}  // namespace armcoach::testing
