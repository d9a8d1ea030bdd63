// The desktop app's command line: what each option sets, what goes only with --script, and its --help.
#include "platform/sdl/desktop_options.h"

#include <gtest/gtest.h>

namespace armcoach {
namespace {

// One command line and what reading it must give. The script and data_dir fields stay nullopt when
// their option is absent, while session_data always names a directory because the session has a
// default one.
struct ReadCase {
  std::vector<std::string> args;
  Ask ask;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> data_dir;
  std::filesystem::path session_data;  // where a script run keeps its save file
};

// Each row is read from fresh defaults, so no option leaks into the next row. The session follows
// --data-dir with or without a script: "mine" ends up in both fields. In the last row --version is
// asked for, and there "d" is still recorded in data_dir while the session keeps armcoach-data.
TEST(DesktopArguments, EachOptionSetsItsOwn) {
  const std::vector<ReadCase> cases{
      {{}, Ask::Run, std::nullopt, std::nullopt, "armcoach-data"},
      {{"--data-dir", "mine"}, Ask::Run, std::nullopt, "mine", "mine"},
      {{"--script", "s.txt", "--os", "ios", "--seed", "4"}, Ask::Run, "s.txt", std::nullopt, "armcoach-data"},
      {{"--script", "s.txt", "--data-dir", "d"}, Ask::Run, "s.txt", "d", "d"},
      {{"-h"}, Ask::Help, std::nullopt, std::nullopt, "armcoach-data"},
      {{"--data-dir", "d", "--version"}, Ask::Version, std::nullopt, "d", "armcoach-data"},
  };
  for (const ReadCase& c : cases) {
    // The row without arguments needs a label of its own, since front() and back() on an empty
    // vector are undefined.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front() + " … " + c.args.back());
    DesktopArguments defaults;
    // No row gives --assets, so finding this value again at the end shows that reading starts from
    // the caller's defaults and leaves alone what no option names.
    defaults.session.assets = "found-assets";
    const auto read = read_desktop_arguments(c.args, defaults);
    // The message is built only when the check fails, so std::get<Fault> does not throw after a
    // good read. ASSERT leaves the test here, before the next line would take a Request that is
    // not there.
    ASSERT_TRUE(std::holds_alternative<Request<DesktopArguments>>(read)) << std::get<Fault>(read).what;
    const auto& [ask, a] = std::get<Request<DesktopArguments>>(read);
    EXPECT_EQ(ask, c.ask);
    EXPECT_EQ(a.script, c.script);
    EXPECT_EQ(a.data_dir, c.data_dir);
    EXPECT_EQ(a.session.data_dir, c.session_data);
    EXPECT_EQ(a.session.assets, "found-assets");
  }
}

// Each row must end in a Fault instead of a partly filled request. Options that are readable by
// themselves can still fail together or alone: --seed 2 is a whole number, yet without --script it
// is refused, and --backup is refused with one. Every row needs at least one argument, because the
// failure message prints args.front().
TEST(DesktopArguments, AnOptionItCannotReadIsTheFault) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--now", "2027-01-01T00:00:00"}, "--now, --os and --seed go with --script"},
      {{"--seed", "2", "--data-dir", "d"}, "--now, --os and --seed go with --script"},
      {{"--script", "s.txt", "--seed", "x"}, "--seed takes a whole number"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--data-dir"}, "--data-dir needs a value, DIR"},
      {{"--script", "s.txt", "--backup", "b.ini"},
       "--backup, --restore, --export-csv, --chart and --calendar do not go with --script"},
      {{"--chart", "progress.pdf"}, "--chart writes SVG: name a file that ends in .svg"},
      {{"--lang", "ja"}, "--lang takes one of en, de, es, fr, pt_BR, it, pl, tr"},
      {{"--theme", "sepia"}, "--theme takes dark or light"},
      {{"--calendar", "reminder.txt"}, "--calendar writes iCalendar: name a file that ends in .ics"},
      {{"--sound", "loud"}, "--sound takes on or off"},
  };
  for (const auto& [args, what] : cases) {
    const auto read = read_desktop_arguments(args, {});
    ASSERT_TRUE(std::holds_alternative<Fault>(read)) << args.front();
    // The whole text is compared, so rewording a message or adding a language to the list means
    // changing the row here too.
    EXPECT_EQ(std::get<Fault>(read).what, what);
  }
}

// Gives the options a script run accepts, each with a value that can be recognised in the session
// afterwards.
TEST(DesktopArguments, ScriptOptionsReachTheSession) {
  const auto read = read_desktop_arguments(
      {"--script", "s.txt", "--now", "2027-01-01T08:00:00", "--os", "linux", "--seed", "9", "--assets", "a", "--sound",
       "off"},
      {});
  ASSERT_TRUE(std::holds_alternative<Request<DesktopArguments>>(read));
  const HeadlessOptions& session = std::get<Request<DesktopArguments>>(read).settings.session;
  EXPECT_EQ(session.switches.sound, Switch::Off);
  // A switch that was not given stays nullopt, which is different from Off: the session can tell
  // "not mentioned" from "turned off".
  EXPECT_EQ(session.switches.vibration, std::nullopt);
  // Turning the parsed time back into text checks it against the very string that was passed in.
  EXPECT_EQ(format_time(session.start), "2027-01-01T08:00:00");
  EXPECT_EQ(session.os, Os::Linux);
  EXPECT_EQ(session.seed, 9U);
  EXPECT_EQ(session.assets, "a");
}

// The same two options are read once without and once with --script, and must land in the same
// place both times. The language is given as pt-BR with a hyphen and comes out under its code
// pt_BR, so both spellings have to lead to one language.
TEST(DesktopArguments, LanguageAndThemeReachTheWindowAndAScriptAlike) {
  for (const bool script : {false, true}) {
    std::vector<std::string> args{"--lang", "pt-BR", "--theme", "dark"};
    if (script) args.insert(args.end(), {"--script", "s.txt"});
    const auto read = read_desktop_arguments(args, {});
    ASSERT_TRUE(std::holds_alternative<Request<DesktopArguments>>(read));
    const DesktopArguments& a = std::get<Request<DesktopArguments>>(read).settings;
    EXPECT_TRUE(a.language_given);
    EXPECT_EQ(a.session.appearance.language.code, "pt_BR");
    EXPECT_EQ(a.session.appearance.theme, Theme::Dark);
  }
  // The counterpart without options: language_given must be false, so that a language in the
  // settings can be told from one the user asked for, and the theme is Light. Should the read
  // fail, std::get throws and the test fails with it.
  const auto plain = read_desktop_arguments({}, {});
  const DesktopArguments& a = std::get<Request<DesktopArguments>>(plain).settings;
  EXPECT_FALSE(a.language_given);
  EXPECT_EQ(a.session.appearance.theme, Theme::Light);
}

// The order on the command line is neither alphabetical nor grouped, so a reader that sorted the
// actions or collected them by kind would fail. --data-dir stands between two of them to show that
// it goes to its own field and leaves no entry in the list.
TEST(DesktopArguments, TheRecordsOptionsAreKeptInTheOrderGiven) {
  const auto read = read_desktop_arguments(
      {"--export-csv", "log.csv", "--data-dir", "d", "--backup", "keep", "--chart", "p.svg", "--restore", "b.ini",
       "--calendar", "r.ics"},
      {});
  ASSERT_TRUE(std::holds_alternative<Request<DesktopArguments>>(read));
  const DesktopArguments& a = std::get<Request<DesktopArguments>>(read).settings;
  const std::vector<std::pair<RecordAction, std::filesystem::path>> want{{RecordAction::ExportCsv, "log.csv"},
                                                                         {RecordAction::Backup, "keep"},
                                                                         {RecordAction::Chart, "p.svg"},
                                                                         {RecordAction::Restore, "b.ini"},
                                                                         {RecordAction::Calendar, "r.ics"}};
  // Copied into pairs so that a single comparison covers the number of requests, their order, and
  // the action and file of each.
  std::vector<std::pair<RecordAction, std::filesystem::path>> got;
  got.reserve(a.record.size());
  for (const RecordRequest& r : a.record) got.emplace_back(r.action, r.file);
  EXPECT_EQ(got, want);
  EXPECT_EQ(a.data_dir, "d");
}

// Looks for pieces of the text, not the whole, so wording and layout may change freely as long as
// each option and default listed here still appears somewhere.
TEST(DesktopArguments, HelpListsEveryOptionWithItsDefault) {
  const std::string usage = desktop_usage();
  for (const char* part : {"--data-dir DIR", "~/.local/share/Korvel/armcoach/", "--assets DIR", "--script FILE",
                           "--now YYYY-MM-DDTHH:MM:SS", "2026-03-05T09:00:00", "--os ios|android|linux",
                           "(default: android)", "--seed N", "-h, --help", "--version", "--backup FILE",
                           "--restore FILE", "--export-csv FILE", "--chart FILE.svg", "--lang CODE", "--theme dark|light"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace armcoach
