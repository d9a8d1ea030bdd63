// Reading savedata.ini's text: which texts read whole, what a damaged one reads as, and a written text that
// keeps every line it did not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "programme/save_file.h"
#include "programme/save_text.h"

namespace armcoach::testing {
namespace {

using namespace std::string_literals;

TEST(CheckSaveText, TellsWholeTextsFromDamagedOnesAndNamesTheFirstFault) {
  struct Case {
    std::string text;
    std::string problem;  // empty: reads whole
  };
  const std::vector<Case> cases{
      {"", ""},
      {"[save1]\nProgress = 111\nTotal = 1040\nDay = 1\n[Date]\n0 = 5/3/2026\n[Dailytotal]\n0 = 31\n", ""},
      {"\xEF\xBB\xBF[save1]\r\nTotal=7\r\n", ""},
      {"; notes\n# more notes\n\n  [ save1 ]  ; the main section\nDay = 30\n", ""},
      {"[save1]\nTotal = 7.0\nDay = 1e3\nProgress = 111.5\nFirsttime = -3\nNextworkout = +5\n", ""},
      {"[save1]\nTotal = 9007199254740993\nDay = 1\n[Date]\n0 = not a number, and that is fine\n", ""},
      {"[save1]\nDay = 1000000\n[Dailytotal]\n999999 = 5\n12345678 = 5\n", ""},
      {"[Other]\nTotal = abc\n", ""},
      {"[save1]\nNote = \xC3\xA9t\xC3\xA9\n", ""},
      {"[save1]\nDay = 30\n\0[Date]\n"s, "Line 3 holds a NUL byte."},
      {"[save1]\nTotal = 5\njunk\n", "Line 3 is not a setting or a section header."},
      {"[save1]\n= 5\n", "Line 2 is not a setting or a section header."},
      {"[]\n", "Line 1 is not a setting or a section header."},
      {"[save1]\n[Dailytotal\n0 = 5\n", "Line 2 is a section header without its closing bracket."},
      {"[save1] Total = 5\n", "Line 1 holds more than a section header."},
      {"[save1]\nTotal = 1040 ; note\n", "Line 2 has more than a number after Total."},
      {"[save1]\nTotal = \"1040\"\n", "Line 2 gives Total a value that is not a number."},
      {"[Dailytotal]\n3 = nan\n", "Line 2 gives 3 a value that is not a number."},
      {"[save1]\nProgress = 0x10\n", "Line 2 gives Progress a value that is not a number."},
      {"[save1]\nDay = 1\nday = 2\n", "Line 3 gives day a second time."},
      {"[save1]\nDay = 1\n[Date]\n[save1]\nDay = 2\n", "Line 5 gives Day a second time."},
      {"[save1]\nNote = caf\xE9\n", "Line 2 is not UTF-8 text."},
      {"[save1]\nNote = \xED\xA0\x80\n", "Line 2 is not UTF-8 text."},
      {"\xFF\xFE[\0s\0a\0v\0e\0001\0]\0\n\0"s, "The file is UTF-16 text, not UTF-8."},
      {"[save1]\njunk\nDay = x\n", "Line 2 is not a setting or a section header."},
      {"[save1]\n\xEF\xBB\xBF" "Day = 3\n", "Line 2 begins with a byte order mark."},
      {"\xEF\xBB\xBF\xEF\xBB\xBF[save1]\n", "Line 1 begins with a byte order mark."},
      // What the app could never have written.
      {"Day = 3\n[Date]\n0 = 5/3/2026\n", "Line 1 is a setting before any section header."},
      {"; mine\n\nTotal = 5\n", "Line 3 is a setting before any section header."},
      {"[save1]\nDay = 0\n[Dailytotal]\n0 = 31\n", "Day, the number of training days, is below the days the log holds."},
      {"[save1]\nDay = 4\n[Date]\n0 = 5/3/2026\n4 = 9/3/2026\n",
       "Day, the number of training days, is below the days the log holds."},
      {"[save1]\n[Date]\n0 = 5/3/2026\n", "Day, the number of training days, is below the days the log holds."},
      {"[save1]\nDay = 1e18\n", "Day, the number of training days, is not a whole number from 0 to 1000000."},
      {"[save1]\nDay = 1000001\n", "Day, the number of training days, is not a whole number from 0 to 1000000."},
      {"[save1]\nDay = -1\n", "Day, the number of training days, is not a whole number from 0 to 1000000."},
      {"[save1]\nDay = 2.5\n", "Day, the number of training days, is not a whole number from 0 to 1000000."},
      {"[save1]\nTotal = -5\n", "Total, the repetitions of every day, is below zero."},
      {std::string(most_save_lines + 1, '\n'), "The file holds more than 100000 lines, far more than any armcoach record."},
  };
  for (const Case& c : cases) {
    const SaveTextCheck check = check_save_text(c.text);
    EXPECT_EQ(check.whole, c.problem.empty()) << c.text;
    EXPECT_EQ(check.problem.english(), c.problem) << c.text;
  }
}

// Names the values that SaveText must hold to be numbers. Anything else, dates included, may be
// any text.
bool numeric_total(std::string_view section, std::string_view key) {
  return section == "save1" && (key == "Total" || key == "Day");
}

std::size_t settings_in(const SaveText& text, std::string_view section) {
  std::size_t count = 0;
  text.each_setting(section, [&count](std::string_view /*key*/, std::string_view /*value*/) { ++count; });
  return count;
}

TEST(SaveText, AWholeTextIsWrittenBackByteForByteWithOnlyTheValuesSetChanged) {
  const std::string text =
      "\xEF\xBB\xBF; kept as written\r\n[save1]\r\nTotal=5   \r\nOther = x\r\n\r\n[Date]\r\n0 = 5/3/2026\r\n";
  SaveText read(text, numeric_total);
  ASSERT_TRUE(read.problem().empty());
  EXPECT_EQ(read.text(), text);
  read.set("SAVE1", "total", "12");
  read.set("save1", "Day", "1");
  read.set("Date", "1", "6/3/2026");
  read.set("Dailytotal", "0", "31");
  EXPECT_EQ(read.text(),
            "\xEF\xBB\xBF; kept as written\r\n[save1]\r\nTotal=12\r\nOther = x\r\nDay = 1\r\n\r\n[Date]\r\n"
            "0 = 5/3/2026\r\n1 = 6/3/2026\r\n\r\n[Dailytotal]\r\n0 = 31\r\n");
  EXPECT_EQ(*read.value("save1", "TOTAL"), "12");
  EXPECT_TRUE(SaveText(read.text(), numeric_total).problem().empty());
}

// Day keys far more than a section's first table holds, some a million days apart (where the day numbers' own
// order gives way to mixing), some that only look like days, all found by any case after the table has grown.
TEST(SaveText, EveryKeyOfALongLogIsFoundAndASecondOneReplacesTheFirst) {
  std::vector<std::string> keys;
  keys.reserve(3013);
  for (int day = 0; day < 3000; ++day) keys.push_back(std::to_string(day));
  for (long long far = 1; far <= 8; ++far) keys.push_back(std::to_string(far << 20U));
  for (const char* other : {"007", "1e3", "-4", "Total", "TOTAL2"}) keys.emplace_back(other);
  std::string text = "[Date]\n";
  for (std::size_t i = 0; i < keys.size(); ++i) text += keys[i] + " = " + std::to_string(i) + "\n";
  text += "[DATE]\n2999 = last\n";
  SaveText read(text, numeric_total);
  EXPECT_EQ(read.problem().english(), "Line " + std::to_string(keys.size() + 3) + " gives 2999 a second time.");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    const std::optional<std::string_view> value = read.value("date", keys[i] == "Total" ? "tOTAL" : keys[i]);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, keys[i] == "2999" ? "last" : std::to_string(i));
  }
  EXPECT_EQ(read.value("Date", "3000"), std::nullopt);
  EXPECT_EQ(read.value("Dailytotal", "0"), std::nullopt);
  EXPECT_EQ(settings_in(read, "Date"), keys.size());
  read.set("Date", "3000", "new");
  EXPECT_EQ(*read.value("DATE", "3000"), "new");
  EXPECT_EQ(settings_in(read, "Date"), keys.size() + 1);
}

TEST(SaveText, ADamagedTextReadsAsACarefulReaderWouldAndIsWrittenBackWhole) {
  struct Read {
    std::string section;
    std::string key;
    std::optional<std::string> value;
  };
  struct Case {
    std::string text;
    std::vector<Read> reads;
    std::string written;
  };
  const std::vector<Case> cases{
      {"[save1]\nDay = 30\0\n[Date]\n0 = 1/1/2026\n"s,
       {{"save1", "Day", "30"}, {"Date", "0", "1/1/2026"}},
       "[save1]\nDay = 30\n[Date]\n0 = 1/1/2026\n"},
      {"[Date]\n0 = 1/1/2026\n[Dailytotal\n0 = 31\n",
       {{"Date", "0", "1/1/2026"}, {"Dailytotal", "0", "31"}},
       "[Date]\n0 = 1/1/2026\n[Dailytotal]\n0 = 31\n"},
      {"[save1]\nTotal = 1040 ; note\nDay = \"3\"\nnoise\n",
       {{"save1", "Total", "1040"}, {"save1", "Day", std::nullopt}},
       "[save1]\nTotal = 1040\n"},
      {"[save1]\nTotal = 1\nTotal = 2\n", {{"save1", "Total", "2"}}, "[save1]\nTotal = 2\n"},
      {"\xFF\xFE[\0s\0a\0v\0e\0001\0]\0\n\0D\0a\0y\0=\0004\0\n\0"s, {{"save1", "Day", "4"}}, "[save1]\nDay=4\n"},
      {"[save1]\nNote = caf\xE9\n", {{"save1", "Note", "caf\xC3\xA9"}}, "[save1]\nNote = caf\xC3\xA9\n"},
      // Without its NUL the first line begins with a byte order mark, which is no part of a key.
      {"\xEF\xBB\0\xBF= x\n[save1]\nDay = 3\n"s, {{"save1", "Day", "3"}}, "\xEF\xBB\xBF[save1]\nDay = 3\n"},
  };
  for (const Case& c : cases) {
    const SaveText read(c.text, numeric_total);
    EXPECT_FALSE(read.problem().empty()) << c.text;
    for (const Read& r : c.reads) {
      const std::optional<std::string_view> value = read.value(r.section, r.key);
      EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, r.value) << c.text;
    }
    EXPECT_EQ(read.text(), c.written) << c.text;
    EXPECT_TRUE(SaveText(read.text(), numeric_total).problem().empty()) << c.written;
  }
}

// The text holds each value once, where its line is: a value set from a view of the text itself, longer or
// shorter than the one it replaces, and set again and again (so that the lines move and are written anew),
// reads back as set, and the text written holds exactly the values set, in their lines' places.
TEST(SaveText, ValuesSetFromTheTextItselfReadBackAsSetHoweverOftenTheyChange) {
  // A long note keeps the lines set from being written anew together too soon: they pile up, and move as they do.
  const std::string note = "; " + std::string(3000, '.') + "\n";
  SaveText read("[save1]\nNote = 5\r\nOther = 12\n" + note + "[Date]\n0 = 5/3/2026\n", numeric_total);
  std::vector<std::pair<std::string, std::string>> model{{"Note", "5"}, {"Other", "12"}, {"0", "5/3/2026"}, {"1", ""}};
  const auto section_of = [](const std::string& key) { return key == "0" || key == "1" ? "Date" : "save1"; };
  for (int round = 0; round < 300; ++round) {
    // Each key in turn takes the value of the one before it, as a view of the text, or a new value whose length
    // goes up and down.
    auto& [key, value] = model[static_cast<std::size_t>(round) % model.size()];
    const auto& [from, from_value] = model[(static_cast<std::size_t>(round) + 3) % model.size()];
    if (round % 3 == 0 && !from_value.empty()) {
      read.set(section_of(key), key, *read.value(section_of(from), from));
      value = from_value;
    } else {
      value = std::string(static_cast<std::size_t>(round * 7 % 23), static_cast<char>('a' + round % 26));
      read.set(section_of(key), key, value);
    }
    for (const auto& [k, v] : model) {
      const auto held = read.value(section_of(k), k);
      if (k == "1" && v.empty() && !held) continue;
      ASSERT_TRUE(held) << round << " " << k;
      EXPECT_EQ(*held, v) << round << " " << k;
    }
  }
  const auto value_of = [&](const std::string& key) {
    return std::find_if(model.begin(), model.end(), [&](const auto& kv) { return kv.first == key; })->second;
  };
  const auto line = [&](std::string_view written, const std::string& key) {
    const std::string value = value_of(key);
    return std::string(written) + (value.empty() ? "" : value);
  };
  EXPECT_EQ(read.text(), line("[save1]\nNote = ", "Note") + "\r\n" + line("Other = ", "Other") + "\n" + note + "[Date]\n" +
                             line("0 = ", "0") + "\n" + line("1 = ", "1") + "\n");
  const SaveText again(read.text(), numeric_total);
  for (const auto& [key, value] : model) EXPECT_EQ(again.value(section_of(key), key).value_or("none"), value) << key;
}

// New entries whose key and value are views of the text: each goes into its section after its last entry.
TEST(SaveText, EntriesAddedFromTheTextItselfGoAfterTheLastEntryOfTheirSection) {
  SaveText read("[Date]\n0 = 5/3/2026\n1 = 6/3/2026\n\n[save1]\nDay = 2\n", numeric_total);
  // Each set may move the text the views are of, so each view is taken anew before it is used.
  for (const std::string_view day : {"0", "1"}) {
    read.set("Dailytotal", *read.value("Date", day), *read.value("Date", day));
    read.set("Date", std::string(day) + "0", *read.value("Dailytotal", *read.value("Date", day)));
  }
  EXPECT_EQ(read.text(),
            "[Date]\n0 = 5/3/2026\n1 = 6/3/2026\n00 = 5/3/2026\n10 = 6/3/2026\n\n[save1]\nDay = 2\n\n"
            "[Dailytotal]\n5/3/2026 = 5/3/2026\n6/3/2026 = 6/3/2026\n");
}

}  // namespace
}  // namespace armcoach::testing
