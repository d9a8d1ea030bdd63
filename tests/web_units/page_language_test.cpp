// The page's language: which of the app's languages a browser's list asks for, and a fetched catalogue taken
// or, when its bytes are damaged, refused with the page left in English.
#include "platform/web/page_language.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/mo_file.h"
#include "tests/recorded_log.h"

namespace armcoach {
namespace {

TEST(PageLanguage, TheFirstLanguageOfTheListThatTheAppSpeaks) {
  struct Case {
    std::string_view wanted;
    std::string_view code;
  };
  constexpr Case cases[] = {
      {"de-AT,en-US", "de"},    {"en-US,de", "en"},   {"xx,pt", "pt_BR"}, {"pt-PT", "pt_BR"},
      {"ja,zh-CN", "en"},       {"", "en"},           {",pl-PL", "pl"},   {"tr,de", "tr"},
      {"pl,de-DE,en", "pl"},    {"fr-CA", "fr"},
  };
  for (const Case& c : cases) EXPECT_EQ(page_language(c.wanted), c.code) << c.wanted;
}

TEST(PageLanguage, SpeaksTheCatalogueItTookAndEnglishWithoutOne) {
  testing::RecordedLog log;
  PageLanguage page;
  EXPECT_EQ(page.text("Main Menu"), "Main Menu");
  EXPECT_EQ(page.count("Second", "Seconds", 2), "Seconds");
  const std::string polish = testing::mo_file({
      {"", "Language: pl\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && "
           "(n%100<10 || n%100>=20) ? 1 : 2);\n"},
      {"Main Menu", "Menu g\u0142\u00f3wne"},
      {std::string("Second\0Seconds", 14), std::string("Sekund\u0119\0Sekundy\0Sekund", 23)},
  });
  // A catalogue cut short is refused and leaves the page as it was.
  EXPECT_EQ(page.take(std::string_view(polish).substr(0, polish.size() / 2), log), Spoken::English);
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_NE(log.lines[0].find("speaks English"), std::string::npos) << log.lines[0];
  EXPECT_EQ(page.text("Main Menu"), "Main Menu");

  EXPECT_EQ(page.take(polish, log), Spoken::Catalogue);
  EXPECT_EQ(page.text("Main Menu"), "Menu g\u0142\u00f3wne");
  EXPECT_EQ(page.text("Cancel"), "Cancel");
  EXPECT_EQ(page.count("Second", "Seconds", 24), "Sekundy");
  EXPECT_EQ(page.count("Second", "Seconds", 25), "Sekund");
}

TEST(PageLanguage, TheMenusListNamesEachLanguageInItselfEnglishFirst) {
  const std::string list = languages_json();
  EXPECT_EQ(list.rfind(R"([{"code":"en","name":"English"},{"code":"de","name":"Deutsch"},)", 0), 0U) << list;
  EXPECT_NE(list.find("{\"code\":\"pt_BR\",\"name\":\"Portugu\u00eas (Brasil)\"}"), std::string::npos) << list;
  EXPECT_EQ(list.back(), ']');
}

}  // namespace
}  // namespace armcoach
