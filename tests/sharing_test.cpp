// The share controllers up close: the completion screens' share band, the permission list's life, the
// login flag they share, and what a post reads and writes.
#include <filesystem>

#include "services/share_controller.h"
#include "training_day/training_control_6.h"
#include "training_day/training_control_7.h"
#include "tests/script_support.h"

namespace armcoach::testing {
namespace {

class Sharing : public AppTest {
 protected:
  // Starts the app and plays a day that completes level 1, up to the level-completed screen.
  void reach_level_completed() {
    save(before_level_completed);
    start();
    play_day_rated_too_easy(session());
    ASSERT_EQ(controllers(), std::vector<std::string_view>{"training_control_6"});
    events();
  }
  void status(LoginStatus s) { session().fakes().set_facebook_status(s); }
  std::size_t shares() { return session().app().runtime().count(facebook_init.controller); }
};

TEST_F(Sharing, TheShareBandActsInsideItsStrictBoundsOnceTheGuardIsOpenAndClicksOnce) {
  struct Case {
    int y;
    std::size_t shares;
  };
  const std::vector<Case> cases{{701, 1}, {750, 1}, {799, 1}, {700, 0}, {800, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    reach_level_completed();
    status(LoginStatus::InProgress);
    session().press(320, c.y);
    EXPECT_EQ(shares(), c.shares);
    EXPECT_EQ(clicks(), 1U);
  }
  // A share controller takes no presses: the screen's click is the only one, however many are alive.
  session().press(320, 750);
  session().press(320, 750);
  EXPECT_EQ(shares(), 2U);
  events();
  session().press(320, 500);
  EXPECT_EQ(clicks(), 1U);
}

TEST_F(Sharing, TheShareBandWaitsForTheCompletionScreensGuard) {
  for (const bool programme_completed : {false, true}) {
    SCOPED_TRACE(programme_completed);
    start();
    session().go_to(Scene::Training);
    App& app = session().app();
    if (programme_completed) {
      app.runtime().create<TrainingControl7>(app);
    } else {
      app.runtime().create<TrainingControl6>(app);
    }
    status(LoginStatus::InProgress);
    session().tick(13);
    session().press(320, 750);  // 14 ticks after the screen came
    EXPECT_EQ(shares(), 0U);
    session().press(320, 750);
    EXPECT_EQ(shares(), 1U);
  }
}

// A Facebook_Init that notes what it holds when it starts and when it ends.
struct Seen {
  std::optional<std::vector<std::string>> at_start;
  int ends = 0;
  bool released_at_end = false;
};

class WatchedShare : public ShareController {
 public:
  WatchedShare(App& app, Seen& seen) : ShareController(app, facebook_init), seen_(seen) {}
  void on_create() override {
    ShareController::on_create();
    seen_.at_start = permissions();
  }
  void on_destroy() override {
    ShareController::on_destroy();
    ++seen_.ends;
    seen_.released_at_end = !permissions().has_value();
  }

 private:
  Seen& seen_;
};

TEST_F(Sharing, ThePermissionListLivesFromCreationUntilTheControllerEndsWhicheverWayItEnds) {
  struct Case {
    const char* way;
    void (*end)(HeadlessSession&);
  };
  const std::vector<Case> cases{
      {"posted",
       [](HeadlessSession& s) {
         s.fakes().set_facebook_status(LoginStatus::Authorised);
         s.tick(2);
       }},
      {"post failed",
       [](HeadlessSession& s) {
         s.fakes().set_facebook_status(LoginStatus::Authorised);
         s.fakes().set_graph_result(Outcome::Failed);
         s.tick(2);
       }},
      {"denied after its login",
       [](HeadlessSession& s) {
         s.fakes().set_facebook_status(LoginStatus::Idle);
         s.tick();
         s.fakes().set_facebook_status(LoginStatus::Denied);
         s.tick(30);
       }},
      {"continue band",
       [](HeadlessSession& s) {
         s.fakes().set_facebook_status(LoginStatus::InProgress);
         s.tick(20);
         s.press(320, 850);
       }},
      {"app restart", [](HeadlessSession& s) { s.app().runtime().restart(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    reach_level_completed();
    Seen seen;
    session().app().runtime().create<WatchedShare>(session().app(), seen);
    EXPECT_EQ(seen.at_start, std::vector<std::string>{"publish_stream"});
    c.end(session());
    EXPECT_EQ(seen.ends, 1);
    EXPECT_TRUE(seen.released_at_end);
    EXPECT_EQ(shares(), 0U);
  }
}

TEST_F(Sharing, EveryNewShareControllerResetsTheLoginFlagTheyShare) {
  reach_level_completed();
  status(LoginStatus::Idle);
  session().press(320, 750);  // the first controller, created in this tick
  session().tick();           // its first poll asks for a login
  EXPECT_EQ(globals().AskedForLogin, 1);
  status(LoginStatus::Denied);
  session().tick(28);
  // The second controller comes one tick before the first one's next poll, and clears the flag.
  session().press(320, 750);
  EXPECT_EQ(globals().AskedForLogin, 0);
  EXPECT_EQ(of_kind(events(), "fb_login").size(), 1U);

  // So the first answers the denial with one more login; the second then finds the flag set and gives up.
  session().tick();
  EXPECT_EQ(of_kind(events(), "fb_login").size(), 1U);
  EXPECT_EQ(shares(), 1U);
  session().tick(30);
  EXPECT_EQ(shares(), 0U);
  const Json rest = events();
  EXPECT_TRUE(of_kind(rest, "fb_request").empty());
  EXPECT_TRUE(of_kind(rest, "message").empty());
}

TEST_F(Sharing, OnceThePostIsSentTheControllerOnlyWaitsForItsAnswer) {
  reach_level_completed();
  // An SDK that never answers: the request stays under way.
  session().fakes().set_answer_sink([](const AsyncAnswer&) {});
  status(LoginStatus::Authorised);
  session().press(320, 750);
  session().tick(150);
  const Json all = events();
  EXPECT_EQ(of_kind(all, "fb_request").size(), 1U);
  EXPECT_EQ(of_kind(all, "log").size(), 1U);
  EXPECT_TRUE(of_kind(all, "message").empty());
  EXPECT_EQ(shares(), 1U);
}

TEST_F(Sharing, APostWritesNothingAndSaysNothingButItsStatusLinesAndItsMessage) {
  reach_level_completed();
  const std::string file_before = read_file(save_path());
  const auto stamp_before = std::filesystem::last_write_time(save_path());
  status(LoginStatus::Idle);
  session().press(320, 750);
  session().tick();
  status(LoginStatus::InProgress);
  session().tick(30);
  status(LoginStatus::Failed);
  session().tick(30);
  status(LoginStatus::Authorised);
  session().tick(31);

  const Json all = events();
  std::vector<std::string> lines;
  for (const Json& e : of_kind(all, "log")) lines.push_back(e.at("text"));
  EXPECT_EQ(lines, (std::vector<std::string>{"facebook status: idle", "facebook status: pending",
                                             "facebook status: failed", "facebook status: authorised"}));
  const auto messages = of_kind(all, "message");
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].at("text"), "Your Record Have Been Posted To Facebook!");
  const auto requests = of_kind(all, "fb_request");
  ASSERT_EQ(requests.size(), 1U);
  std::vector<std::string> fields;
  for (const auto& [key, value] : requests[0].at("params").items()) fields.push_back(key);
  EXPECT_EQ(fields, (std::vector<std::string>{"caption", "description", "link", "message", "name", "picture"}));
  EXPECT_EQ(read_file(save_path()), file_before);
  EXPECT_EQ(std::filesystem::last_write_time(save_path()), stamp_before);
}

TEST_F(Sharing, TheRecordPostIsComposedFromTheFileAsItIsWhenThePostIsSent) {
  save("[save1]\nTotal = 40\nDay = 2\n");
  start();
  session().go_to(Scene::Record);
  status(LoginStatus::InProgress);
  session().app().runtime().create<ShareController>(session().app(), facebook_init_record);
  session().tick(10);
  save("[save1]\nTotal = 1250\nDay = 37\n");
  status(LoginStatus::Authorised);
  session().tick(30);
  const auto requests = of_kind(events(), "fb_request");
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_EQ(requests[0].at("params").at("message"),
            "I have done a total of 1250 reps of arms workout in 37 training days.");
}

}  // namespace
}  // namespace armcoach::testing
