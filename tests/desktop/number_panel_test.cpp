/*
 * Tests the number entry panel at two levels: first its text field through type, erase and
 * confirm, then the on-screen keys that drive the same operations through press. The panel starts
 * with a default that the first accepted character replaces, while erasing edits it in place.
 * Confirming gives an answer carrying the request's id, or no answer and a problem that lasts
 * until the field changes. The key tests take positions from the panel's own layout, so they
 * follow it when keys are moved.
 */
#include "platform/sdl/number_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "tests/desktop/desktop_support.h"

namespace armcoach {
namespace {

constexpr RequestId id = 7;

// One step of typing: the text as typed, or "<" for the erase key.
void apply(NumberPanel& panel, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) {
    if (step == "<") {
      panel.erase();
    } else {
      panel.type(step);
    }
  }
}

// A panel whose field is emptied first, so `text` is what it holds.
NumberPanel holding(const std::string& text) {
  // The default 0 is a single character, so one erase empties the field; a longer default would
  // leave digits behind. Typing then passes through the panel's usual filter and cap, which is why
  // callers check the field before relying on it.
  NumberPanel panel(id, "How many?", 0);
  panel.erase();
  panel.type(text);
  return panel;
}

// The steps run in order on a new panel that starts with initial, and field is the text left at
// the end.
struct TypingCase {
  std::int64_t initial;
  std::vector<std::string> steps;
  std::string field;
};

TEST(NumberPanel, TypingEditsTheField) {
  const TypingCase cases[] = {
      {10, {}, "10"},
      {10, {"7"}, "7"},  // the first typing replaces the default
      {10, {"7", "5"}, "75"},
      {10, {"75"}, "75"},
      {10, {"<"}, "1"},  // erasing edits the default instead
      {10, {"<", "5"}, "15"},
      {10, {"<", "<", "<"}, ""},
      {-4, {"<"}, "-"},
      {10, {"-"}, "-"},
      {10, {"-5"}, "-5"},
      {10, {"5-"}, "5"},  // a minus only at the front
      {10, {"--5"}, "-5"},
      {10, {"-", "<", "3"}, "3"},
      {10, {"3", "-"}, "3"},
      {10, {"1a2 3.4"}, "1234"},
      {10, {"a"}, "10"},  // a key the field refuses is no typing: the default stays
      {10, {"x", "4"}, "4"},
      {10, {""}, "10"},
  };
  // The steps are joined in brackets for the failure message, so erase followed by 5 reads as
  // [<][5].
  for (const auto& c : cases) {
    NumberPanel panel(id, "How many?", c.initial);
    apply(panel, c.steps);
    std::string steps;
    for (const auto& s : c.steps) steps += "[" + s + "]";
    EXPECT_EQ(panel.field(), c.field) << "default " << c.initial << ", steps " << steps;
  }
}

TEST(NumberPanel, TheFieldTakesAtMostItsCapInOneGoOrOneByOne) {
  const std::string thirty(30, '9');
  NumberPanel at_once(id, "How many?", 10);
  at_once.type("-" + thirty);
  // The minus takes one of the places, so one fewer nine fits. What is over the cap is cut from
  // the end and the rest is kept; the text is not refused as a whole.
  EXPECT_EQ(at_once.field(), "-" + std::string(NumberPanel::most_characters - 1, '9'));

  NumberPanel one_by_one(id, "How many?", 10);
  for (int i = 0; i < 30; ++i) one_by_one.type(std::to_string(i % 10));
  EXPECT_EQ(one_by_one.field().size(), NumberPanel::most_characters);
  one_by_one.erase();
  // A full field must accept input again once a character is erased. The 5 has to land in the
  // freed last place and bring the length back to the cap.
  one_by_one.type("5");
  EXPECT_EQ(one_by_one.field().back(), '5');
  EXPECT_EQ(one_by_one.field().size(), NumberPanel::most_characters);
}

struct ConfirmCase {
  std::string field;
  // No value here means that confirm must give no answer, and problem then says why.
  std::optional<std::int64_t> value;
  Problem problem;
};

TEST(NumberPanel, ConfirmAnswersWithTheNumberOrNamesTheProblem) {
  // The lowest 64-bit value is one further from zero than the highest, so -9223372036854775808 is
  // valid while the same digits without the minus are too large. Reading the digits as a positive
  // number and negating them afterwards would fail on that case.
  constexpr auto most = std::numeric_limits<std::int64_t>::max();
  constexpr auto least = std::numeric_limits<std::int64_t>::min();
  const ConfirmCase cases[] = {
      {"", std::nullopt, Problem::Empty},
      {"-", std::nullopt, Problem::NotANumber},
      {"0", 0, Problem::None},
      {"-0", 0, Problem::None},
      {"007", 7, Problem::None},
      {"42", 42, Problem::None},
      {"-42", -42, Problem::None},
      {"9223372036854775807", most, Problem::None},
      {"-9223372036854775808", least, Problem::None},
      {"9223372036854775808", std::nullopt, Problem::TooLarge},
      {"-9223372036854775809", std::nullopt, Problem::TooSmall},
      {std::string(24, '9'), std::nullopt, Problem::TooLarge},
      {"-" + std::string(23, '9'), std::nullopt, Problem::TooSmall},
      {"00000000000000000000012", 12, Problem::None},
  };
  for (const auto& c : cases) {
    NumberPanel panel = holding(c.field);
    // Makes sure that the filter and the cap let the text through unchanged; otherwise the row
    // would test some other number. The longest rows have 24 characters. The row with 21 leading
    // zeros and 12 shows that size is judged by value, not by length.
    ASSERT_EQ(panel.field(), c.field);
    const auto answer = panel.confirm();
    if (c.value) {
      EXPECT_EQ(answer, (AsyncAnswer{id, Outcome::Ok, *c.value})) << "field " << c.field;
    } else {
      EXPECT_EQ(answer, std::nullopt) << "field " << c.field;
    }
    EXPECT_EQ(panel.problem(), c.problem) << "field " << c.field;
  }
}

TEST(NumberPanel, TheUntouchedDefaultIsTheAnswer) {
  // The values are spelled as std::int64_t because a braced list in a range-for needs one common
  // type. The lowest value also shows that a default of 20 characters fits the field.
  for (const std::int64_t initial : {std::int64_t{10}, std::int64_t{0}, std::int64_t{-3},
                                     std::numeric_limits<std::int64_t>::min()}) {
    NumberPanel panel(id, "How many?", initial);
    EXPECT_EQ(panel.confirm(), (AsyncAnswer{id, Outcome::Ok, initial}));
  }
}

TEST(NumberPanel, AProblemStaysUntilTheFieldChanges) {
  NumberPanel panel = holding("");
  EXPECT_EQ(panel.confirm(), std::nullopt);
  EXPECT_EQ(panel.confirm(), std::nullopt);
  EXPECT_EQ(panel.problem(), Problem::Empty);
  panel.type("9");
  EXPECT_EQ(panel.problem(), Problem::None);
  // The field now holds 21 nines, beyond the 19 digits of the highest value. After the erase, 20
  // nines are still too large, yet the problem is gone: a change clears it, and the number is
  // judged again at the next confirm.
  panel.type(std::string(20, '9'));
  EXPECT_EQ(panel.confirm(), std::nullopt);
  EXPECT_EQ(panel.problem(), Problem::TooLarge);
  panel.erase();
  EXPECT_EQ(panel.problem(), Problem::None);
}

TEST(NumberPanel, EachProblemHasItsOwnWords) {
  EXPECT_EQ(problem_text(Problem::None), "");
  std::set<std::string_view> seen;
  for (const Problem p : {Problem::Empty, Problem::NotANumber, Problem::TooLarge, Problem::TooSmall}) {
    const std::string_view text = problem_text(p);
    EXPECT_FALSE(text.empty()) << static_cast<int>(p);
    // Inserting into a set reports false for a text already there, which catches two problems with
    // the same words.
    EXPECT_TRUE(seen.insert(text).second) << "shared by two problems: " << text;
  }
}

using testing::key_box;
using testing::key_centre;

// Every key is found at every point of its box, the keys do not overlap and they all sit on the panel.
TEST(NumberPanelKeys, EachKeyIsFoundAllOverItsOwnBox) {
  for (const PanelKey& key : panel::keys) {
    const Rect b = key.box;
    // A box covers x up to b.x + b.w - 1, so the far corner is one less than the sum; the sum
    // itself is already outside. With b.x 10 and b.w 50, the last column is 59.
    for (const Point p : {Point{b.x, b.y}, Point{b.x + b.w - 1, b.y + b.h - 1}, Point{b.x + b.w / 2, b.y + b.h / 2}}) {
      const PanelKey* found = key_at(p);
      ASSERT_NE(found, nullptr) << key.label;
      EXPECT_EQ(found->label, key.label);
    }
    EXPECT_TRUE(panel::frame.contains({b.x, b.y}) && panel::frame.contains({b.x + b.w - 1, b.y + b.h - 1}))
        << key.label;
    EXPECT_FALSE(b.contains({panel::field.x, panel::field.y + panel::field.h - 1})) << key.label;
  }
  const std::set<std::string_view> labels{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "Del", "OK", "Cancel"};
  for (const auto label : labels) key_centre(label);
}

TEST(NumberPanelKeys, PressesTypeEraseConfirmAndCancel) {
  NumberPanel panel(id, "How many?", 10);
  // The field goes "-", "-4", "-42", "-4", "-40", "-405". The minus is the first typing, so it
  // replaces the default 10.
  for (const auto* const label : {"-", "4", "2", "Del", "0", "5"}) EXPECT_EQ(panel.press(key_centre(label)), std::nullopt);
  EXPECT_EQ(panel.field(), "-405");
  EXPECT_EQ(panel.press(key_centre("OK")), (AsyncAnswer{id, Outcome::Ok, -405}));

  NumberPanel cancelled(id, "How many?", 10);
  cancelled.press(key_centre("3"));
  // A cancelled answer carries 0, neither the typed 3 nor the default 10, so its outcome has to be
  // read before its value.
  EXPECT_EQ(cancelled.press(key_centre("Cancel")), (AsyncAnswer{id, Outcome::Cancelled, 0}));

  // Every digit key types its own digit.
  NumberPanel digits(id, "How many?", 10);
  for (const auto* const label : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}) digits.press(key_centre(label));
  EXPECT_EQ(digits.field(), "1234567890");
}

TEST(NumberPanelKeys, OkOnAnEmptyFieldGivesNoAnswerButAProblem) {
  NumberPanel panel(id, "How many?", 10);
  // Two presses are needed because Del takes the default 10 apart one digit at a time.
  panel.press(key_centre("Del"));
  panel.press(key_centre("Del"));
  EXPECT_EQ(panel.press(key_centre("OK")), std::nullopt);
  EXPECT_EQ(panel.problem(), Problem::Empty);
}

TEST(NumberPanelKeys, APressOutsideEveryKeyDoesNothing) {
  const Rect one = panel::keys[0].box;
  const Rect ok = key_box("OK");
  const Point outside[] = {
      {0, 0},
      {panel::frame.x + 1, panel::frame.y + 1},
      {one.x + one.w, one.y + 1},      // just right of the first key, before the next
      {one.x + 1, one.y + one.h},      // just below it
      {one.x - 1, one.y + 1},          // just left of it
      {ok.x - 1, ok.y + ok.h / 2},     // between Cancel and OK
      {panel::field.x + 5, panel::field.y + 5},
      {canvas_width - 1, canvas_height - 1},
  };
  for (const Point p : outside) {
    EXPECT_EQ(key_at(p), nullptr) << p.x << ", " << p.y;
    NumberPanel panel(id, "How many?", 10);
    EXPECT_EQ(panel.press(p), std::nullopt);
    EXPECT_EQ(panel.field(), "10");
    // If the press had counted as typing, the default would no longer be replaced and the field
    // would read "103".
    panel.type("3");
    EXPECT_EQ(panel.field(), "3") << "a press outside counted as typing";
  }
}

}  // namespace
}  // namespace armcoach
