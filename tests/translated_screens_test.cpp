// The app in each of its languages, through every screen of the tour: every text it draws, every band's label,
// every screen's title and every text it hands to the other ports comes from the catalogue (none left in
// English, none empty), and the frames are the English frames with other words.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "language/languages.h"
#include "tests/script_support.h"

namespace armcoach::testing {
namespace {

// The tour of every screen as the driver runs it: its screenshots as the platform calls since the last.
std::string tour() {
  std::ifstream in(ARMCOACH_TOUR_SCRIPT);
  std::stringstream text;
  text << in.rdbuf();
  return std::regex_replace(text.str(), std::regex("^screenshot .*$", std::regex::multiline), "events");
}

// A word: two letters in a row ("3x" and "0 %" are numbers, the same in every language).
bool has_word(const std::string& s) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  return std::adjacent_find(s.begin(), s.end(), [&](char a, char b) { return letter(a) && letter(b); }) != s.end();
}

// The keys whose values are words said to the user.
const std::set<std::string> said{"text", "label", "title", "texts", "prompt", "body", "message", "description"};

// Words a language writes as English does, and the app's name, which no language changes.
std::set<std::string> same_in(std::string_view code) {
  std::set<std::string> same{"Korvel Roz Ivereru", "Roz Ivereru"};
  if (code == "de") same.insert({"Training", "Community", "Normal"});
  if (code == "it") same.insert("Community");
  if (code == "es" || code == "fr" || code == "pt_BR" || code == "tr") same.insert("Normal");
  return same;
}

// Walks the English and the translated value side by side: the same shape, and every said word translated.
// NOLINTNEXTLINE(misc-no-recursion): a driver line is a few levels deep.
void compare(const Json& english, const Json& other, const std::string& key, std::string_view code,
             std::set<std::string>& untranslated, int& said_count) {
  ASSERT_EQ(english.type(), other.type()) << key;
  if (english.is_object()) {
    // The debug log is for a developer, in English whatever the user reads.
    if (english.value("kind", "") == "log") return;
    for (const auto& [k, v] : english.items()) {
      ASSERT_TRUE(other.contains(k)) << k;
      compare(v, other.at(k), k, code, untranslated, said_count);
    }
  } else if (english.is_array()) {
    ASSERT_EQ(english.size(), other.size()) << key;
    for (std::size_t i = 0; i < english.size(); ++i) compare(english[i], other[i], key, code, untranslated, said_count);
  } else if (english.is_string() && said.contains(key)) {
    const auto e = english.get<std::string>();
    const auto o = other.get<std::string>();
    EXPECT_EQ(e.empty(), o.empty()) << code << ": " << e;
    if (!has_word(e)) return;
    ++said_count;
    // A marked button's label keeps its English word only where the button's word is the same.
    const std::string word = e.substr(0, e.find(", selected"));
    if (o == e && !same_in(code).contains(word)) untranslated.insert(e);
  } else if (!said.contains(key) && key != "name") {
    // What is not said (positions, fonts, numbers, the scene's name) is as in English; the colours too.
    EXPECT_EQ(english, other) << code << ": " << key;
  }
}

TEST(TranslatedScreens, EveryLanguageSaysEveryWordOfTheTourInItsOwnWords) {
  const std::string script = tour();
  TempDir english_dir;
  const ScriptRun english = run_script({"--data-dir", english_dir.path().string()}, script);
  ASSERT_EQ(english.status, 0) << english.errors;
  ASSERT_GT(english.lines.size(), 60U);
  for (const Language& l : languages) {
    if (l.code == english_code) continue;
    TempDir dir;
    const ScriptRun other = run_script({"--data-dir", dir.path().string(), "--lang", std::string(l.code)}, script);
    ASSERT_EQ(other.status, 0) << other.errors;
    ASSERT_EQ(other.lines.size(), english.lines.size()) << l.code;
    std::set<std::string> untranslated;
    int said_count = 0;
    for (std::size_t i = 0; i < english.lines.size(); ++i) {
      compare(english.lines[i], other.lines[i], "", l.code, untranslated, said_count);
    }
    EXPECT_TRUE(untranslated.empty()) << l.code << " still says: " << *untranslated.begin();
    EXPECT_GT(said_count, 200) << l.code;
  }
}

TEST(TranslatedScreens, TheGermanScreensSayWhatTheirCatalogueSays) {
  TempDir dir;
  const ScriptRun run = run_script({"--data-dir", dir.path().string(), "--lang", "de"},
                                   "tick 16\nbands\ngoto training\nanswer ok 5\nbands\ndraw\ngoto setting\nbands\ndraw\n"
                                   "goto record\ndraw\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 6U);
  EXPECT_EQ(run.lines[0].at("title"), "Hauptmen\u00fc");
  EXPECT_EQ(run.lines[0].at("bands")[0].at("label"), "Training");
  EXPECT_EQ(run.lines[0].at("bands")[1].at("label"), "Vollversion");
  EXPECT_EQ(run.lines[1].at("bands")[0].at("label"), "Heutiges Training starten");
  EXPECT_EQ(texts(run.lines[2])[1], "Fortschritt Stufe 1");
  EXPECT_EQ(run.lines[3].at("title"), "Optionen");
  std::vector<std::string> settings;
  for (const Json& band : run.lines[3].at("bands")) settings.push_back(band.at("label"));
  EXPECT_NE(std::find(settings.begin(), settings.end(), "Leicht, ausgew\u00e4hlt"), settings.end());
  EXPECT_NE(std::find(settings.begin(), settings.end(), "Alles zur\u00fccksetzen"), settings.end());
  EXPECT_EQ(texts(run.lines[4])[1], "Schwierigkeit anpassen");
  // The next training day in the language's own form (the save file keeps day/month/year).
  const std::vector<std::string> record = texts(run.lines[5]);
  EXPECT_NE(std::find(record.begin(), record.end(), "5.3.2026"), record.end());
}

TEST(TranslatedScreens, AScreenWithNoWayBackSaysSoInTheUsersLanguage) {
  TempDir dir;
  HeadlessOptions options;
  options.data_dir = dir.path();
  options.appearance.language = language_of("pl").value();
  HeadlessSession session(options);
  session.go_to(Scene::Training);
  session.answer(std::nullopt, Outcome::Ok, 5);
  session.tick(16);
  session.press(320, 750);
  session.tick(16);
  EXPECT_EQ(session.app().frame().title, "\u0106wiczenie");
  EXPECT_EQ(session.app().frame().way_out, "Podczas serii nie mo\u017cna wr\u00f3ci\u0107: naci\u015bnij Gotowe, gdy j\u0105 sko\u0144czysz.");
}

TEST(TranslatedScreens, TheDarkThemeDrawsTheScreensInkWhite) {
  TempDir light_dir;
  TempDir dark_dir;
  const std::string script = "goto training\nanswer ok 5\ndraw\n";
  const ScriptRun light = run_script({"--data-dir", light_dir.path().string()}, script);
  const ScriptRun dark = run_script({"--data-dir", dark_dir.path().string(), "--theme", "dark"}, script);
  ASSERT_EQ(dark.status, 0) << dark.errors;
  const Json& calls = dark.lines.at(0).at("calls");
  ASSERT_EQ(calls.size(), light.lines.at(0).at("calls").size());
  int texts_seen = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    Json lit = light.lines.at(0).at("calls")[i];
    if (calls[i].at("kind") != "text") continue;
    ++texts_seen;
    EXPECT_EQ(calls[i].at("colour"), "white") << calls[i].dump();
    lit["colour"] = "white";
    EXPECT_EQ(calls[i], lit);
  }
  EXPECT_GT(texts_seen, 5);
}

}  // namespace
}  // namespace armcoach::testing
