// The settings file: the shipped one holds the built-in values, and whatever is missing or damaged keeps
// its built-in value and is named on the debug log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/settings.h"
#include "tests/recorded_log.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

// Every field by its place in the file, so that a failure names the field.
struct Field {
  std::string name;  // section/key
  std::string Settings::*value = nullptr;
  std::string AdUnits::*unit = nullptr;
  AdUnits Settings::*units = nullptr;

  [[nodiscard]] const std::string& of(const Settings& s) const { return value != nullptr ? s.*value : s.*units.*unit; }
  [[nodiscard]] std::string key() const { return name.substr(name.find('/') + 1); }
};

const std::vector<Field> fields{
    {"links/full_version_link", &Settings::full_version_link},
    {"links/community_link", &Settings::community_link},
    {"links/more_apps_link_ios", &Settings::more_apps_link_ios},
    {"links/more_apps_link_other", &Settings::more_apps_link_other},
    {"post/picture", &Settings::post_picture},
    {"post/link", &Settings::post_link},
    {"post/name", &Settings::post_name},
    {"post/caption", &Settings::post_caption},
    {"post/description", &Settings::post_description},
    {"ads_ios/first", nullptr, &AdUnits::first, &Settings::ads_ios},
    {"ads_ios/second", nullptr, &AdUnits::second, &Settings::ads_ios},
    {"ads_other/first", nullptr, &AdUnits::first, &Settings::ads_other},
    {"ads_other/second", nullptr, &AdUnits::second, &Settings::ads_other},
};

std::string missing(const std::string& name) {
  return "settings.ini has no " + name + "; using the built-in value";
}
std::string damaged(int line) { return "settings.ini is damaged at line " + std::to_string(line) + "; that line is skipped"; }

TEST(SettingsFile, TheShippedFileHoldsExactlyTheBuiltInValues) {
  const std::string text = read_file(std::filesystem::path(ARMCOACH_ASSETS_DIR) / "settings.ini");
  ASSERT_FALSE(text.empty());
  RecordedLog log;
  const Settings shipped = load_settings(text, log);
  // Nothing fell back: every value below was read from the file.
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  const Settings built_in;
  for (const Field& f : fields) EXPECT_EQ(f.of(shipped), f.of(built_in)) << f.name;
}

TEST(SettingsFile, WithoutAFileEveryValueIsBuiltInAndTheLogSaysSo) {
  RecordedLog log;
  const Settings settings = load_settings(std::nullopt, log);
  EXPECT_EQ(settings, Settings{});
  EXPECT_EQ(log.lines, std::vector<std::string>{"settings.ini not found; using the built-in settings"});
}

// A file whose every value differs from the built-in one, so that a fallback shows. Line 1 is its comment,
// the sections begin at lines 2, 7, 13 and 16.
std::string own_file() {
  std::string text = "; made for the test\n";
  std::string section;
  for (const Field& f : fields) {
    const std::string s = f.name.substr(0, f.name.find('/'));
    if (s != section) text += "[" + (section = s) + "]\n";
    text += f.key() + " = own " + f.name + "\n";
  }
  return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(SettingsFile, OnlyWhatIsMissingOrDamagedFallsBackEachNamedOnTheLog) {
  struct Case {
    std::string what;
    std::string text;
    std::vector<std::string> built_in;  // the fields that keep their built-in value
    std::vector<std::string> log;
  };
  const std::string own = own_file();
  const std::vector<Case> cases{
      {"whole", own, {}, {}},
      {"windows line ends and a byte order mark", "\xEF\xBB\xBF" + replaced(own, "\n", "\r\n"), {}, {}},
      {"a key left out", replaced(own, "community_link = own links/community_link\n", ""),
       {"links/community_link"}, {missing("links/community_link")}},
      {"an empty value", replaced(own, "= own post/caption", "="), {"post/caption"}, {missing("post/caption")}},
      {"a line without its equals sign",
       replaced(own, "more_apps_link_ios = own", "more_apps_link_ios own"),
       {"links/more_apps_link_ios"},
       {damaged(5), missing("links/more_apps_link_ios")}},
      {"a line without a key", replaced(own, "name = own", "= own"), {"post/name"}, {damaged(10), missing("post/name")}},
      // The library would stop reading at the NUL: the lines after it still count.
      {"a NUL inside a value", replaced(own, "own post/link", std::string("own po\0st/link", 14)),
       {"post/link"}, {damaged(9), missing("post/link")}},
      // Its entries would otherwise land in [ads_ios] and replace the values there.
      {"a damaged section header", replaced(own, "[ads_other]", "[ads_other"),
       {"ads_other/first", "ads_other/second"},
       {damaged(16), missing("ads_other/first"), missing("ads_other/second")}},
      {"a section's entries under the wrong name", replaced(own, "[post]", "[posts]"),
       {"post/picture", "post/link", "post/name", "post/caption", "post/description"},
       {missing("post/picture"), missing("post/link"), missing("post/name"), missing("post/caption"),
        missing("post/description")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedLog log;
    const Settings settings = load_settings(c.text, log);
    EXPECT_EQ(log.lines, c.log);
    const Settings built_in;
    for (const Field& f : fields) {
      const bool falls_back = std::find(c.built_in.begin(), c.built_in.end(), f.name) != c.built_in.end();
      EXPECT_EQ(f.of(settings), falls_back ? f.of(built_in) : "own " + f.name) << f.name;
    }
  }
}

TEST(SettingsFile, AFileOfNoSettingsAtAllKeepsEveryBuiltInValue) {
  for (const std::string& text : {std::string(), std::string("\x7f\x45LF\x02\x01\x01\0\0\0", 10)}) {
    SCOPED_TRACE(text.size());
    RecordedLog log;
    EXPECT_EQ(load_settings(text, log), Settings{});
    std::vector<std::string> expected;
    if (!text.empty()) expected.push_back(damaged(1));
    for (const Field& f : fields) expected.push_back(missing(f.name));
    EXPECT_EQ(log.lines, expected);
  }
}

}  // namespace
}  // namespace armcoach::testing
