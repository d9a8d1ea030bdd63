// The page's JSON writer: separators wherever values fall, in objects and arrays nested in each other, and texts
// that always parse: escaped where JSON needs it, UTF-8 kept as it is, and each byte that is no UTF-8 made U+FFFD.
#include "platform/web/page_json.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace armcoach {
namespace {

TEST(JsonWriter, PutsEachSeparatorBetweenValuesWhereverTheyAreNested) {
  JsonWriter out;
  out.open_object().key("empty").open_array().close_array().key("calls").open_array();
  out.open_object().key("x").whole(-3).mark("animated").close_object();
  out.open_object().close_object().text("a").whole(0).open_array().whole(1).whole(2).close_array();
  out.close_array().key("after").number(0.5).mark("destructive").key("big").whole(9007199254740993);
  EXPECT_EQ(out.close_object().take(),
            R"({"empty":[],"calls":[{"x":-3,"animated":true},{},"a",0,[1,2]],"after":0.5,"destructive":true,)"
            R"("big":9007199254740993})");
}

TEST(JsonWriter, WritesNumbersInTheShortestFormThatReadsBack) {
  struct Case {
    double number;
    std::string_view text;
  };
  constexpr Case cases[] = {{1.0 / 30, "0.03333333333333333"}, {2189.0 / 2048, "1.06884765625"},
                            {-2.0, "-2"},                      {1e21, "1e+21"},
                            {0.1 + 0.2, "0.30000000000000004"}};
  for (const Case& c : cases) EXPECT_EQ(JsonWriter().number(c.number).take(), c.text) << c.text;
}

TEST(JsonWriter, EscapesTextsAndReplacesEachByteThatIsNoUtf8) {
  struct Case {
    std::string_view given;
    std::string_view written;
  };
  constexpr Case cases[] = {
      {"Now Rest For", R"("Now Rest For")"},
      {R"(say "go"\now)", R"("say \"go\"\\now")"},
      {"two\nlines\ttab\x01\x1f", R"("two\nlines\u0009tab\u0001\u001f")"},
      // Two, three and four bytes, and the highest code point.
      {"Düz Ağırlık – ✓ 💪 \xF4\x8F\xBF\xBF", "\"Düz Ağırlık – ✓ 💪 \xF4\x8F\xBF\xBF\""},
      // A lone continuation, an overlong slash, a surrogate, beyond U+10FFFF, a lead byte no UTF-8 has.
      {"a\x80z", "\"a\xEF\xBF\xBDz\""},
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xFF!", "\"\xEF\xBF\xBD!\""},
      // A sequence cut short, by the end or by a quote it must not swallow.
      {"\xE2\x9C", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xC3\"", "\"\xEF\xBF\xBD\\\"\""},
      {std::string_view("nul\0!", 5), R"("nul\u0000!")"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonWriter().text(c.given).take(), c.written) << c.given;
  EXPECT_EQ(JsonWriter().open_object().key("a\"b").text("").close_object().take(), R"({"a\"b":""})");
}

}  // namespace
}  // namespace armcoach
