// The language layer: plural rules as catalogues write them, the .mo reader on whole and damaged files, which
// language a locale asks for, and the filling of a text's named places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "language/catalogue.h"
#include "language/languages.h"
#include "language/plural_rule.h"
#include "platform/posix/directory_storage.h"
#include "platform/posix/program_files.h"
#include "tests/mo_file.h"

namespace armcoach::testing {
namespace {

// Form 0 is for exactly 1, form 1 for counts ending in 2 to 4 except 12 to 14, and form 2 for the
// rest. So 22 gives 1 (22%10 is 2, 22%100 is at least 20), while 12 gives 2. The small catalogue's
// header carries the same rule.
constexpr std::string_view polish =
    "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

struct FormCase {
  std::string_view rule;
  std::uint64_t n;
  std::size_t form;
};

TEST(PluralRule, PicksEachLanguagesFormForACount) {
  // The precedence rows are chosen so that a wrong grouping changes the result: 1 + 2 * 2 is 5,
  // the last of six forms, where (1 + 2) * 2 would be 6 and past them. Likewise n==0 || n==1 && 0
  // at 0 is 1, but would be 0 if || bound tighter.
  const FormCase cases[] = {
      {"nplurals=2; plural=(n != 1);", 0, 1},  {"nplurals=2; plural=(n != 1);", 1, 0},
      {"nplurals=2; plural=(n != 1);", 2, 1},  {"nplurals=2; plural=(n > 1);", 0, 0},
      {"nplurals=2; plural=(n > 1);", 1, 0},   {"nplurals=2; plural=(n > 1);", 2, 1},
      {polish, 0, 2},   {polish, 1, 0},   {polish, 2, 1},   {polish, 4, 1},    {polish, 5, 2},
      {polish, 12, 2},  {polish, 14, 2},  {polish, 21, 2},  {polish, 22, 1},   {polish, 25, 2},
      {polish, 102, 1}, {polish, 112, 2}, {polish, 1001, 2}, {polish, 1002, 1},
      {"nplurals=1; plural=0;", 7, 0},
      // C's precedence: * before +, && before ||, a ? b : c ? d : e to the right.
      {"nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;", 2, 1},
      {"nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;", 3, 2},
      {"nplurals=6; plural=1 + 2 * 2;", 0, 5},
      {"nplurals=2; plural=n==0 || n==1 && 0;", 0, 1},
      {"nplurals=2; plural=!(n%10);", 20, 1},
      // An index past the forms, and division by zero, pick the first form rather than fail.
      {"nplurals=2; plural=n;", 5, 0},
      {"nplurals=2; plural=n/0 + n%0;", 3, 0},
  };
  for (const FormCase& c : cases) {
    const auto rule = PluralRule::read(c.rule);
    // Must be an ASSERT, since the next line dereferences the rule; the first rule that does not
    // read ends the whole test.
    ASSERT_TRUE(rule) << c.rule;
    EXPECT_EQ(rule->form_of(c.n), c.form) << c.rule << " n=" << c.n;
  }
}

TEST(PluralRule, RefusesWhatIsNoRule) {
  std::string deep = "nplurals=2; plural=";
  // The 500 parentheses balance and the rule ends in its semicolon, so the depth of nesting is the
  // only ground for refusing it.
  deep.append(500, '(').append("n").append(500, ')').append(";");
  std::string long_chain = "nplurals=2; plural=n";
  for (int i = 0; i < 5000; ++i) long_chain.append("+n");
  for (const std::string& field : {std::string("nplurals=2;"), std::string("plural=n != 1;"),
                                   std::string("nplurals=0; plural=0;"), std::string("nplurals=two; plural=0;"),
                                   std::string("nplurals=2; plural=n = 1;"), std::string("nplurals=2; plural=(n != 1;"),
                                   std::string("nplurals=2; plural=n ? 1;"), std::string("nplurals=2; plural=m;"),
                                   std::string("nplurals=2; plural=n & 1;"), deep, long_chain}) {
    // Only the first 60 characters are printed, because the two generated rules run to about 1,000
    // and 10,000.
    EXPECT_FALSE(PluralRule::read(field)) << field.substr(0, 60);
  }
}

// Pairs of original and translation. The empty original is the header holding the plural rule, and
// it must stay first because the damage test rewrites entry 0. A NUL parts singular from plural
// and one form from the next, so those strings need an explicit length: without it, construction
// would stop at the first NUL. The plural key is 11 + 1 + 11 = 23 bytes.
const std::vector<std::pair<std::string, std::string>> small_catalogue{
    {"", "Language: pl\nPlural-Forms: " + std::string(polish) + "\n"},
    {"Main Menu", "Menu g\u0142\u00f3wne"},
    {"Untranslated", ""},
    {std::string("{days} days\0{days} days", 23), std::string("{days} dzie\u0144\0{days} dni\0{days} dni", 34)},
};

// Returns a value, so it cannot use ASSERT, which needs a void function. On a refused file it
// records the reader's sentence, then std::get throws and the calling test goes no further.
Catalogue read_ok(const std::string& bytes) {
  auto read = Catalogue::read(bytes);
  if (const auto* wrong = std::get_if<std::string>(&read)) ADD_FAILURE() << *wrong;
  return std::get<Catalogue>(std::move(read));
}

TEST(Catalogue, LooksUpTextsAndPluralFormsInEitherByteOrder) {
  for (const ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
    const Catalogue c = read_ok(mo_file(small_catalogue, order));
    EXPECT_EQ(c.text("Main Menu"), "Menu g\u0142\u00f3wne");
    EXPECT_EQ(c.count("{days} days", "{days} days", 1), "{days} dzie\u0144");
    // 3 ends in 3 and lies outside 12 to 14, so the header's rule picks form 1, the second of the
    // NUL-separated translations.
    EXPECT_EQ(c.count("{days} days", "{days} days", 3), "{days} dni");
    EXPECT_EQ(c.rule().forms(), 3U);
    // What the catalogue lacks, or leaves empty, stays English; the header is no text of the app.
    EXPECT_EQ(c.text("Settings"), "Settings");
    EXPECT_EQ(c.text("Untranslated"), "Untranslated");
    // The header is stored under the empty original, so a plain lookup of "" would hand its text
    // to the app.
    EXPECT_EQ(c.text(""), "");
    EXPECT_EQ(c.count("{n} reps", "{n} repetitions", 1), "{n} reps");
    EXPECT_EQ(c.count("{n} reps", "{n} repetitions", 2), "{n} repetitions");
  }
}

TEST(Catalogue, ADamagedFileIsRefusedWithWhatIsWrongAtAnyLengthAndAnyOffset) {
  const std::string whole = mo_file(small_catalogue);
  // Cut short anywhere: refused with a sentence, never a read outside the bytes (the sanitizers watch).
  // (The closing NUL of the last string is no part of it, so the cut starts before that string's last byte.)
  for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
    const auto read = Catalogue::read(std::string_view(whole).substr(0, length));
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << length;
    EXPECT_FALSE(std::get<std::string>(read).empty());
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(Catalogue::read("")));
  // This is the text source of a catalogue, not the compiled form, so it does not start with the
  // .mo magic number.
  EXPECT_TRUE(std::holds_alternative<std::string>(Catalogue::read("msgid \"Main Menu\"\nmsgstr \"Hauptmen\u00fc\"\n")));
  // A string offset far outside the file; a count of entries the tables cannot hold.
  std::string outside = whole;
  // Past the 28-byte header and the first table entry's 4-byte length, byte 3 is the top byte of a
  // little-endian offset, which becomes at least 0x7f000000. The index relies on mo_file writing
  // little-endian by default with a table right after the header.
  outside[28 + 4 + 3] = '\x7f';
  EXPECT_TRUE(std::holds_alternative<std::string>(Catalogue::read(outside)));
  std::string too_many = whole;
  // The entry count sits at byte 8 of the header. Setting its top byte claims over two billion
  // entries, and at 8 bytes each the table size no longer fits in 32 bits.
  too_many[8 + 3] = '\x7f';
  EXPECT_TRUE(std::holds_alternative<std::string>(Catalogue::read(too_many)));
  // A plural rule that does not read.
  auto broken = small_catalogue;
  broken[0].second = "Plural-Forms: nplurals=3; plural=(n==1 ? 0;\n";
  EXPECT_TRUE(std::holds_alternative<std::string>(Catalogue::read(mo_file(broken))));
}

TEST(Catalogue, TheBuiltCataloguesReadWithTheirLanguagesPluralForms) {
  const auto read = [](std::string_view code) {
    const auto bytes = file_contents(built_locale() / (std::string(code) + ".mo"));
    EXPECT_TRUE(bytes) << code;
    // A missing file is read as empty bytes, which the reader refuses, so the test stops here
    // instead of going on with no catalogue.
    return read_ok(bytes.value_or(""));
  };
  const Catalogue de = read("de");
  EXPECT_EQ(de.text("Main Menu"), "Hauptmen\u00fc");
  // Singular and plural share one English key, so the count alone decides which form comes back.
  EXPECT_EQ(de.count("Seconds", "Seconds", 1), "Sekunde");
  EXPECT_EQ(de.count("Seconds", "Seconds", 60), "Sekunden");
  const Catalogue pl = read("pl");
  EXPECT_EQ(pl.count("Seconds", "Seconds", 1), "Sekund\u0119");
  EXPECT_EQ(pl.count("Seconds", "Seconds", 3), "Sekundy");
  EXPECT_EQ(pl.count("Seconds", "Seconds", 15), "Sekund");
  EXPECT_EQ(pl.count("Seconds", "Seconds", 24), "Sekundy");
  const Catalogue fr = read("fr");
  // French puts 0 with the singular, unlike German and English.
  EXPECT_EQ(fr.count("Seconds", "Seconds", 0), "Seconde");
  EXPECT_EQ(fr.count("Seconds", "Seconds", 2), "Secondes");
  for (const Language& l : languages) {
    if (l.code != english_code) {
      EXPECT_GT(read(l.code).size(), 50U) << l.code;
    }
  }
}

TEST(Languages, ALocaleNameAsksForTheLanguageOfItsCodeOrItsLanguage) {
  // Case, the - or _ separator, the encoding after a dot and the modifier after @ make no
  // difference. A territory without its own catalogue falls back to its language, so pt_PT gets
  // pt_BR.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"de", "de"},      {"de_DE.UTF-8", "de"}, {"de-AT", "de"},  {"DE", "de"},     {"pt-BR", "pt_BR"},
      {"pt_PT", "pt_BR"}, {"pt", "pt_BR"},      {"pl_PL@euro", "pl"}, {"tr-TR", "tr"}, {"en_GB.UTF-8", "en"},
      {"fr_CA", "fr"},   {"es-419", "es"},      {"it_CH", "it"},
  };
  for (const auto& [locale, code] : cases) {
    const auto l = language_of(locale);
    ASSERT_TRUE(l) << locale;
    EXPECT_EQ(l->code, code) << locale;
  }
  // No match is an empty result here, not English; desktop_language is what turns it into English.
  for (const std::string_view none : {"", "C", "POSIX", "ja_JP.UTF-8", "nl", "_"}) EXPECT_FALSE(language_of(none)) << none;
}

TEST(Languages, TheDesktopFollowsLanguageThenTheLocaleAsGettextDoes) {
  struct Case {
    std::string_view language, lc_all, lc_messages, lang, code;
  };
  // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a colon-separated list tried in order
  // before them: ja:pl:de skips ja and gives pl, and ja alone falls through to the locale. With
  // all three locale values empty, LANGUAGE is ignored as under C.
  const Case cases[] = {
      {"", "", "", "", "en"},
      {"", "", "", "de_DE.UTF-8", "de"},
      {"", "", "it_IT.UTF-8", "de_DE.UTF-8", "it"},
      {"", "fr_FR.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8", "fr"},
      {"ja:pl:de", "", "", "en_US.UTF-8", "pl"},
      {"ja", "", "", "tr_TR.UTF-8", "tr"},
      // The C locale asks for the untranslated texts, whatever LANGUAGE says.
      {"de", "C", "", "", "en"},
      {"de", "", "", "", "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop_language(c.language, c.lc_all, c.lc_messages, c.lang).code, c.code)
        << c.language << "|" << c.lc_all << "|" << c.lc_messages << "|" << c.lang;
  }
}

TEST(Messages, FilledPutsEachValueInItsPlaceAndLeavesTheRestAsWritten) {
  EXPECT_EQ(filled("{days} days, {reps} reps", {{"reps", "30"}, {"days", "2"}}), "2 days, 30 reps");
  EXPECT_EQ(filled("Level {level} !", {{"level", "3"}}), "Level 3 !");
  EXPECT_EQ(filled("{unknown} and { and }", {{"level", "3"}}), "{unknown} and { and }");
  // A value put in is not searched for places again; otherwise this one, which contains its own
  // place, would never finish.
  EXPECT_EQ(filled("{a}{a}", {{"a", "{a}"}}), "{a}{a}");
  EXPECT_EQ(filled("no places", {}), "no places");
}

TEST(Messages, ANumberOfTheRecordCountsAsItsWholeValue) {
  EXPECT_EQ(count_of(1), 1U);
  EXPECT_EQ(count_of(22), 22U);
  // A fraction counts as 0 and is not cut down to 2; negative values and NaN also give 0.
  EXPECT_EQ(count_of(2.5), 0U);
  EXPECT_EQ(count_of(-3), 0U);
  EXPECT_EQ(count_of(std::nan("")), 0U);
  // Huge values stop at a cap just under 2^63, since converting a double beyond the integer's
  // range is undefined in C++.
  EXPECT_EQ(count_of(1e30), 9200000000000000000U);
  EXPECT_EQ(English().count("{n} day", "{n} days", 1), "{n} day");
  EXPECT_EQ(English().count("{n} day", "{n} days", 0), "{n} days");
}

}  // namespace
}  // namespace armcoach::testing
