// armcoach-headless as a program sees it: options, commands, one JSON line per print, errors by line.
#include <filesystem>
#include <ios>
#include <new>
#include <sstream>
#include <streambuf>

#include "platform/headless/driver.h"
#include "tests/script_support.h"

namespace armcoach::testing {
namespace {

// Runs whole scripts through the headless driver and checks what a calling program gets back: the
// exit status, the JSON lines, the error text and the save left in the data folder. The tests go
// through run_script, except that those of help and of a failing stream call run_driver with
// streams of their own. Each test has its own fixture, hence its own folder, and args() names that
// folder ahead of the options under test. The tests of refused options leave args() out, since the
// run must end before a folder matters.
class Driver : public ::testing::Test {
 protected:
  TempDir dir;
  std::vector<std::string> args(std::vector<std::string> more = {}) {
    std::vector<std::string> a{"--data-dir", dir.path().string()};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
};

// goto prints nothing, so the two lines come from draw and events. It does take a tick: draw
// reports 1 here, and 0 where it comes first.
TEST_F(Driver, OverviewScriptPrintsTheDrawListAndTheQuestion) {
  const ScriptRun run = run_script(args(), "goto training\ndraw\nevents\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2U);
  const Json& draw = run.lines[0];
  EXPECT_EQ(draw.at("tick"), 1);
  EXPECT_EQ(draw.at("calls").size(), 13U);
  EXPECT_EQ(draw.at("calls")[3].dump(),
            R"({"kind":"text","font":"heading","x":320,"y":430,"align":"center","colour":"white","text":"0 %"})");
  const auto questions = of_kind(run.lines[1].at("events"), "question");
  ASSERT_EQ(questions.size(), 1U);
  EXPECT_EQ(questions[0].at("default"), 10);
}

// The comment and the blank line are passed over, and only state prints. The answer 21 is kept as
// progress 113, where 12 gives 112 in the last test, so the global is a code and not the number
// typed.
TEST_F(Driver, AnswersStoreTheCodeAndStateShowsTheGlobals) {
  const ScriptRun run = run_script(args(), "# first visit\n\ngoto training\nanswer ok 21\nstate\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const Json& state = run.lines.at(0);
  EXPECT_EQ(state.at("scene"), "training");
  EXPECT_EQ(state.at("controllers"), Json::array({"training_control"}));
  EXPECT_EQ(state.at("globals").at("progress"), 113);
  EXPECT_EQ(state.at("globals").at("set1"), 14);
  EXPECT_TRUE(state.at("globals").at("title").is_string());
  EXPECT_EQ(ini_value(dir.path() / "savedata.ini", "save1", "Progress"), "113");
}

// clock overrides --now: the day is logged as 1/2/2027, day before month, and not in December
// 2026. The reminder falls two days and two seconds after the time that clock set.
TEST_F(Driver, ClockAndOptionsSetTheDateOfTheLoggedDay) {
  write_file(dir.path() / "savedata.ini", "[save1]\nFirsttime = 0\n");
  std::string script = "goto training\npress 320 750\n";
  for (int i = 0; i < 5; ++i) script += "tick 15\npress 320 850\n";
  const ScriptRun run = run_script(args({"--now", "2026-12-31T23:00:00", "--os", "ios", "--seed", "7"}),
                        "clock 2027-02-01T08:00:00\n" + script + "events\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ini_value(dir.path() / "savedata.ini", "Date", "0"), "1/2/2027");
  const auto reminders = of_kind(run.lines.at(0).at("events"), "notification");
  ASSERT_EQ(reminders.size(), 1U);
  EXPECT_EQ(reminders[0].at("at"), "2027-02-03T08:00:02");
}

// Status 0 means that no line was refused. The three lines are those of draw, events and the first
// state; a state run after quit would make four. answer and clock are left to other tests.
TEST_F(Driver, EveryCommandParses) {
  const ScriptRun run = run_script(args(), "tick\ntick 3\npress 1 2\ngoto setting\ngoto record\ngoto start\n"
                                "fb status authorised\nfb status idle\nfb status failed\nfb status denied\n"
                                "fb status pending\nfb result ok\nfb result error\nad ready\nad notready\n"
                                "draw\nevents\nstate\nquit\nstate\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines.size(), 3U);  // nothing after quit
}

TEST_F(Driver, ABadLineEndsTheRunWithStatusTwoAndItsNumber) {
  // The bad line's number within each script; a draw goes first, so the run names the line after it.
  const std::vector<std::pair<std::string, int>> cases{
      {"tick\nfly away\n", 2},        {"press 1\n", 1},   {"tick -1\n", 1},  {"goto nowhere\n", 1},
      {"clock 2026-02-30T00:00:00\n", 1}, {"fb status happy\n", 1}, {"ad maybe\n", 1}, {"draw now\n", 1},
      {"\n# no question open\nanswer ok 3\n", 3}, {"answer ok x\n", 1},
  };
  for (const auto& [script, bad_line] : cases) {
    SCOPED_TRACE(script);
    const ScriptRun run = run_script(args(), "draw\n" + script);
    EXPECT_EQ(run.status, 2);
    const std::string expected = "line " + std::to_string(bad_line + 1) + ": ";
    EXPECT_EQ(run.errors.rfind(expected, 0), 0U) << run.errors;
    EXPECT_EQ(run.lines.size(), 1U);  // the draw before it, and nothing half-done
  }
}

// These runs get no --data-dir, so one that went ahead would use the default folder. The empty
// output shows that not even the draw was reached.
TEST_F(Driver, ABadOptionIsRefusedBeforeAnythingRuns) {
  for (const auto& bad : std::vector<std::vector<std::string>>{{"--os", "windows"}, {"--now", "yesterday"},
                                                               {"--seed", "-1"}, {"--colour", "red"}, {"--seed"}}) {
    const ScriptRun run = run_script(bad, "draw\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find("usage"), std::string::npos);
  }
}

TEST_F(Driver, HelpAndVersionPrintAndEndBeforeAnythingRuns) {
  const std::string usage = driver_usage();
  // Every option with its value and default, and the ones every program has.
  for (const char* part : {"--data-dir DIR", "./armcoach-data", "--now YYYY-MM-DDTHH:MM:SS", "2026-03-05T09:00:00",
                           "--os ios|android|linux", "(default: android)", "--seed N", "--assets DIR", "-h, --help",
                           "--version", "--backup FILE", "--restore FILE", "--export-csv FILE", "--chart FILE.svg"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const std::vector<Case> cases{
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--seed", "3", "--help", "--os", "windows"}, usage},  // what follows it is not read
      {{"--version"}, "armcoach-headless 0.1.0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::istringstream in("goto training\ndraw\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_driver(args(c.args), in, out, err), 0);
    // The script's draw would add a JSON line, so equality also shows that no command ran.
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "savedata.ini"));
  }
}

TEST_F(Driver, AnOptionItCannotReadIsNamedInOneLineThatPointsToHelp) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--colour", "red"}, "unknown option --colour"},
      {{"-x"}, "unknown option -x"},
      {{"script.txt"}, "unexpected argument script.txt"},
      {{"--seed"}, "--seed needs a value, N"},
      {{"--os", "windows"}, "--os takes ios, android or linux"},
      {{"--backup"}, "--backup needs a value, FILE"},
      {{"--restore", ""}, "--restore needs a file name"},
      {{"--export-csv", "log.csv", "--chart", "progress.png"}, "--chart writes SVG: name a file that ends in .svg"},
  };
  for (const auto& [bad, what] : cases) {
    const ScriptRun run = run_script(bad, "draw\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "armcoach-headless: " + what + " (armcoach-headless --help shows the usage)\n");
    EXPECT_TRUE(run.lines.empty());
  }
}

// A script that fails to read on after `text`, as a stream does when memory or the file gives out mid-line.
class FailingScript final : public std::streambuf {
 public:
  using Fail = void (*)();
  FailingScript(std::string text, Fail fail) : text_(std::move(text)), fail_(fail) {
    // The get area covers the member text_, because the parameter has been moved from by now. The
    // stream reads from it without calling underflow until every character is taken.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    fail_();
    return traits_type::eof();
  }

 private:
  std::string text_;
  Fail fail_;
};

TEST_F(Driver, AScriptWhoseReadingFailsIsNotTakenAsWhole) {
  // The draw runs; the next line fails halfway. Running out of memory goes on to main, which says so in its one
  // line; any other failure of the stream ends the run as a line it cannot read.
  struct Case {
    FailingScript::Fail fail;
    bool thrown;
    std::string errors;
  };
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, true, ""},
      {[] { throw std::ios_base::failure("read error"); }, false,
       "line 2: the script cannot be read from here on\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors);
    // "tick 1" has no line end and would pass for a whole command, so a driver that took the
    // failure for the end of the script would run it and report success.
    FailingScript script("draw\ntick 1", c.fail);
    std::istream in(&script);
    std::ostringstream out;
    std::ostringstream err;
    // An istream catches what its buffer throws and only sets badbit, unless its exception mask
    // asks for more, so bad_alloc gets through a read of the stream only if the mask holds badbit.
    if (c.thrown) {
      EXPECT_THROW(run_driver(args(), in, out, err), std::bad_alloc);
    } else {
      EXPECT_EQ(run_driver(args(), in, out, err), 2);
    }
    EXPECT_EQ(err.str(), c.errors);
    // parse refuses anything after the first value, so this also proves that draw's line is the
    // only one.
    EXPECT_EQ(Json::parse(out.str()).at("tick"), 0);
    // The stream's own exceptions are as the caller left them.
    EXPECT_EQ(in.exceptions(), std::ios_base::goodbit);
  }
}

TEST_F(Driver, NamedAnswerGoesToThatQuestion) {
  const ScriptRun run = run_script(args(), "goto training\nanswer 1 ok 12\nstate\nanswer 1 cancel\n");
  EXPECT_EQ(run.status, 2);  // the question was answered already
  EXPECT_EQ(run.lines.at(0).at("globals").at("progress"), 112);
  EXPECT_EQ(run.errors, "line 4: no such open question\n");
}

}  // namespace
}  // namespace armcoach::testing
