// Posting the record end to end through armcoach-headless: the completion screens' share band, the
// login status as the SDK reports it, and what the user is told.
#include <algorithm>

#include "tests/script_support.h"

namespace armcoach::testing {
namespace {

const std::string share = "press 320 750\n";
const std::string continue_band = "press 320 850\n";

// Every test gets a fresh fixture and so its own data folder. Within one test the folder stays the
// same, so a loop over cases saves again before each run.
class SharingScript : public ::testing::Test {
 protected:
  void save(const std::string& text) const { write_file(dir_.path() / "savedata.ini", text); }
  // Runs the script on this test's data folder and expects it to run to its end.
  std::vector<Json> run(const std::string& script) {
    run_ = run_script({"--data-dir", dir_.path().string()}, script);
    // A non-fatal check, because a function that returns a value cannot use ASSERT. The callers'
    // ASSERT on the number of lists stops the test before it indexes too far.
    EXPECT_EQ(run_.status, 0) << run_.errors;
    // An index into the result counts `events` commands only; `draw` and `state` lines are left
    // out.
    return event_lists(run_);
  }
  // The controllers of the last `state` line.
  [[nodiscard]] Json controllers() const {
    // Searches from the end, so the newest state is found even when `events` lines were printed
    // after it.
    const auto state = std::find_if(run_.lines.rbegin(), run_.lines.rend(),
                                    [](const Json& line) { return line.contains("controllers"); });
    if (state != run_.lines.rend()) return state->at("controllers");
    ADD_FAILURE() << "the script printed no state";
    return Json::array();
  }
  // Valid only when the script's last printing command is `state`: this is simply the last line,
  // and there must be one.
  [[nodiscard]] const Json& last_state() const { return run_.lines.back(); }
  // Indexed over all printed lines together, so positions here differ from those in the lists that
  // run() returns.
  [[nodiscard]] const std::vector<Json>& printed() const { return run_.lines; }

 private:
  TempDir dir_;
  ScriptRun run_;
};

// For lists where only the number of events of a kind matters, not their order or their other
// fields.
std::size_t count_kind(const Json& events, const std::string& kind) { return of_kind(events, kind).size(); }

Json fb_request(const std::string& message) {
  Json request = {{"kind", "fb_request"}, {"path", "me/feed"}, {"method", "POST"}};
  // The shipped settings.ini, in key order as the SDK receives them.
  request["params"] = Json{{"caption", "Korvel"},
                           {"description", "A daily arm workout that adapts to you."},
                           {"link", "https://www.korvel.example/roz-ivereru"},
                           {"message", message},
                           {"name", "Roz Ivereru"},
                           {"picture", "https://www.korvel.example/roz-ivereru/icon.png"}};
  return request;
}

// Each poll of the login status logs one such line, so these lines also show when a poll ran.
Json status_line(const std::string& status) { return {{"kind", "log"}, {"text", "facebook status: " + status}}; }

TEST_F(SharingScript, AuthorisedAtTheFirstPollPostsOnceOneTickAfterThePressWithoutALogin) {
  save(before_level_completed);
  // Printing the events also empties them. The first `events` therefore takes away the day's own,
  // and lists[1] holds just what the share press caused.
  const auto lists = run("fb status authorised\n" + day_rated_too_easy() + "events\n" + share + "events\n" +
                         "tick\nevents\ntick\nevents\ntick 90\nevents\nstate\n");
  ASSERT_EQ(lists.size(), 5U);
  EXPECT_EQ(lists[1], Json::parse(R"([{"kind":"fb_init"},{"kind":"sound","name":"click"}])"));
  // The first poll comes one tick after the press. It finds the user authorised and sends the
  // request in the same tick; the answer's message follows a tick later.
  EXPECT_EQ(lists[2],
            Json::array({status_line("authorised"),
                         fb_request("I have finished level 1. I have done a total of 119 reps of arms workout in 5 "
                                    "training days.")}));
  EXPECT_EQ(lists[3], Json::parse(R"([{"kind":"message","text":"Your Record Have Been Posted To Facebook!"}])"));
  // Polls are 30 ticks apart, so 90 quiet ticks cover three further polls that would have shown up
  // here.
  EXPECT_EQ(lists[4], Json::array());
  EXPECT_EQ(controllers(), Json::parse(R"(["training_control_6"])"));
}

TEST_F(SharingScript, ThePostNamesTheLevelJustCompletedAndCountsThatDay) {
  struct Case {
    const char* save;
    const char* message;
  };
  // In the second case the save has no totals, so the day alone counts: 3 exercises of 100 make
  // 300 reps in 1 day. The level is the code's first digit, 833 / 100 = 8.
  const std::vector<Case> cases{
      {before_level_completed,
       "I have finished level 1. I have done a total of 119 reps of arms workout in 5 training days."},
      // The last level's hard day: 100 repetitions of each exercise, and the programme is completed.
      {"[save1]\nFirsttime = 0\nProgress = 833\n",
       "I have finished level 8. I have done a total of 300 reps of arms workout in 1 training days."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    save(c.save);
    // Two ticks cover both the poll and the answer, so the list mixes several kinds and the
    // request is picked out by its kind.
    const auto lists = run("fb status authorised\n" + day_rated_too_easy() + "events\n" + share + "tick 2\nevents\n");
    ASSERT_EQ(lists.size(), 2U);
    const auto requests = of_kind(lists[1], "fb_request");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].at("params").at("message"), c.message);
  }
}

// The driver is told the answer before the day begins. Success and failure both end the share, and
// differ only in the text of the message.
TEST_F(SharingScript, TheMessageFollowsTheGraphRequestsAnswer) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"ok", "Your Record Have Been Posted To Facebook!"},
      {"error", "Your Record Could Not Be Posted To Facebook."},
  };
  for (const auto& [result, message] : cases) {
    SCOPED_TRACE(result);
    save(before_level_completed);
    const auto lists = run("fb status authorised\nfb result " + result + "\n" + day_rated_too_easy() + "events\n" +
                           share + "tick\nevents\ntick\nevents\ntick 60\nevents\nstate\n");
    ASSERT_EQ(lists.size(), 4U);
    // Nothing is said while the request is under way.
    EXPECT_EQ(count_kind(lists[1], "fb_request"), 1U);
    EXPECT_EQ(count_kind(lists[1], "message"), 0U);
    EXPECT_EQ(lists[2], Json::array({{{"kind", "message"}, {"text", message}}}));
    EXPECT_EQ(lists[3], Json::array());
    EXPECT_EQ(controllers(), Json::parse(R"(["training_control_6"])"));
  }
}

TEST_F(SharingScript, DeniedAfterItsOwnLoginEndsWithoutAPostOrAMessage) {
  save(before_level_completed);
  // The polls fall on ticks 1, 31 and 61 after the press. They see idle, pending and denied in
  // turn, and only the idle one asks for a login.
  const auto lists = run("fb status idle\n" + day_rated_too_easy() + "events\n" + share + "tick\nevents\n" +
                         "fb status pending\ntick 30\nfb status denied\ntick 30\nevents\ntick 90\nevents\nstate\n");
  ASSERT_EQ(lists.size(), 4U);
  EXPECT_EQ(lists[1], Json::parse(R"([{"kind":"fb_init"},{"kind":"sound","name":"click"},
      {"kind":"log","text":"facebook status: idle"},{"kind":"fb_login","permissions":["publish_stream"]}])"));
  EXPECT_EQ(lists[2], Json::array({status_line("pending"), status_line("denied")}));
  EXPECT_EQ(lists[3], Json::array());
  EXPECT_EQ(controllers(), Json::parse(R"(["training_control_6"])"));
  // The mark that a login was asked for stays set after the share has ended.
  EXPECT_EQ(last_state().at("globals").at("AskedForLogin"), 1);
}

TEST_F(SharingScript, FailedAtEveryPollAsksForALoginOnceASecondUntilTheStatusChanges) {
  save(before_level_completed);
  const Json failed_poll = Json::array({status_line("failed"), {{"kind", "fb_login"}, {"permissions", {"publish_stream"}}}});
  // Polls fall on ticks 1, 31, 61 and 91 after the press. The `tick 29` step ends on tick 30, just
  // before the second poll, so its list is empty; the single tick after it brings that poll.
  const auto lists = run("fb status failed\n" + day_rated_too_easy() + share + "events\n" +
                         "tick\nevents\ntick 29\nevents\ntick\nevents\ntick 30\nevents\n" +
                         "fb status authorised\ntick 30\nevents\n");
  ASSERT_EQ(lists.size(), 6U);
  // The press alone asks for nothing; the login waits for the first poll.
  EXPECT_EQ(count_kind(lists[0], "fb_login"), 0U);
  EXPECT_EQ(lists[1], failed_poll);
  EXPECT_EQ(lists[2], Json::array());
  EXPECT_EQ(lists[3], failed_poll);
  EXPECT_EQ(lists[4], failed_poll);
  EXPECT_EQ(lists[5].at(0), status_line("authorised"));
  // The request goes out on tick 91, the last one run, so the list ends before any answer to it.
  EXPECT_EQ(count_kind(lists[5], "fb_request"), 1U);
  EXPECT_EQ(count_kind(lists[5], "fb_login"), 0U);
}

TEST_F(SharingScript, TwoPressesOnTheShareBandGiveTwoPostsAndTwoMessages) {
  save(before_level_completed);
  // The second press comes before the first share has finished, so both are under way at once.
  // Three ticks are enough for both to poll, post and get their answers.
  const auto lists = run("fb status authorised\n" + day_rated_too_easy() + "events\n" + share + share +
                         "tick 3\nevents\nstate\n");
  ASSERT_EQ(lists.size(), 2U);
  EXPECT_EQ(count_kind(lists[1], "fb_init"), 2U);
  EXPECT_EQ(count_kind(lists[1], "fb_request"), 2U);
  const auto messages = of_kind(lists[1], "message");
  ASSERT_EQ(messages.size(), 2U);
  for (const Json& m : messages) EXPECT_EQ(m.at("text"), "Your Record Have Been Posted To Facebook!");
  EXPECT_EQ(controllers(), Json::parse(R"(["training_control_6"])"));
}

TEST_F(SharingScript, TheContinueBandWhileALoginIsPendingEndsTheShareAndNothingIsPostedLater) {
  save(before_level_completed);
  // The login is asked for at the first poll. The continue press comes before the second, and the
  // user is authorised only after that press, when a share still alive would post.
  const auto lists = run("fb status idle\n" + day_rated_too_easy() + share + "tick\nfb status pending\nevents\n" +
                         continue_band + "state\nfb status authorised\ntick 120\nevents\n");
  ASSERT_EQ(lists.size(), 2U);
  EXPECT_EQ(count_kind(lists[0], "fb_login"), 1U);
  // The script prints events, state, events, so the state is at index 1.
  EXPECT_EQ(printed().at(1).at("scene"), "record");
  for (const Json& name : controllers()) EXPECT_NE(name, "Facebook_Init");
  EXPECT_EQ(count_kind(lists[1], "fb_request"), 0U);
  EXPECT_EQ(count_kind(lists[1], "message"), 0U);
  // Having no log line proves more than having no post: not one poll ran in 120 ticks, which is
  // room for four.
  EXPECT_EQ(count_kind(lists[1], "log"), 0U);
}

TEST_F(SharingScript, TheRecordPagePostGivesTheTotalsPageOneShows) {
  save("[save1]\nTotal = 1234\nDay = 56\n");
  // The 15 ticks let the page's input guard open before the press. `draw` is the first line
  // printed, so the page's texts are at index 0.
  const auto lists = run("fb status authorised\ngoto record\ntick 15\ndraw\nevents\n" + share + "tick\nevents\n");
  ASSERT_EQ(lists.size(), 2U);
  const std::vector<std::string> shown = texts(printed().at(0));
  EXPECT_NE(std::find(shown.begin(), shown.end(), "1234"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "56"), shown.end());
  EXPECT_EQ(of_kind(lists[1], "fb_request"),
            std::vector<Json>{fb_request("I have done a total of 1234 reps of arms workout in 56 training days.")});
}

TEST_F(SharingScript, ARecordShareOutlivesPagingAndEndsWithTheContinueBand) {
  const std::string next_page = "press 320 650\ntick 15\n";
  // Paging ends well before the second poll, 30 ticks after the first, so only one login is
  // counted in the first list.
  const auto lists = run("fb status idle\ngoto record\ntick 15\n" + share + "tick\n" + next_page + "state\n" +
                         "events\n" + continue_band + "state\nfb status authorised\ntick 120\nevents\n");
  ASSERT_EQ(lists.size(), 2U);
  EXPECT_EQ(count_kind(lists[0], "fb_login"), 1U);
  // The share's controller is still there beside that of page two, so changing pages does not end
  // it.
  EXPECT_EQ(printed().at(0).at("controllers"), Json::parse(R"(["Facebook_Init_record","record_control2"])"));
  // This is the second state, printed after the continue band: the share's controller has gone
  // along with the page's.
  EXPECT_EQ(controllers(), Json::parse(R"(["start_control"])"));
  EXPECT_EQ(count_kind(lists[1], "fb_request"), 0U);
  EXPECT_EQ(count_kind(lists[1], "message"), 0U);
}

}  // namespace
}  // namespace armcoach::testing
