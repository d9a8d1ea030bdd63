// The advertising controller: the ad units it hands the SDK on each system, the banner, and the one
// interstitial of a run of the app.
#include "tests/script_support.h"

namespace armcoach::testing {
namespace {

// Drives the whole app with a fake ads SDK and checks the recorded calls as well as the `inter`
// flag, which is 0 until the interstitial has been shown.
class Advertising : public AppTest {
 protected:
  void ready() { session().fakes().set_ad(AdLoaded::Ready); }
  // The kinds of the ads SDK calls since the last look.
  std::vector<std::string> ad_calls() {
    std::vector<std::string> kinds;
    for (const Json& e : events()) {
      const std::string kind = e.at("kind");
      if (kind.rfind("ad_", 0) == 0) kinds.push_back(kind);
    }
    return kinds;
  }
};

// The order in which `AdControl::on_create` makes its calls; the comparisons below are exact, so a
// reordered or repeated call fails them.
const std::vector<std::string> creation{"ad_init", "ad_banner", "ad_load_interstitial"};

TEST_F(Advertising, TheSystemChoosesTheAdUnitsHandedToTheSdk) {
  struct Case {
    Os os;
    const char* first;
    const char* second;
  };
  // Linux expects the Android units because the controller tells only iOS apart from the rest.
  const std::vector<Case> cases{
      {Os::Ios, "korvel-roz-ivereru-ios-banner", "korvel-roz-ivereru-ios-interstitial"},
      {Os::Android, "korvel-roz-ivereru-android-banner", "korvel-roz-ivereru-android-interstitial"},
      {Os::Linux, "korvel-roz-ivereru-android-banner", "korvel-roz-ivereru-android-interstitial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.os));
    HeadlessOptions o = options();
    o.os = c.os;
    start(o);
    const Json all = events();
    const auto inits = of_kind(all, "ad_init");
    // Stops here unless there is exactly one call, since the next lines read the first element.
    ASSERT_EQ(inits.size(), 1U);
    EXPECT_EQ(inits[0].at("first"), c.first);
    EXPECT_EQ(inits[0].at("second"), c.second);
  }
}

TEST_F(Advertising, TheInterstitialShowsOnTheFirstReadyTickAndOnceOnly) {
  start();
  EXPECT_EQ(ad_calls(), creation);
  EXPECT_EQ(globals().inter, 0);
  // Forty ticks without a ready ad must ask the SDK for nothing; the creation calls were already
  // taken by the look above.
  session().tick(40);
  EXPECT_TRUE(ad_calls().empty());

  ready();
  session().tick();
  EXPECT_EQ(ad_calls(), std::vector<std::string>{"ad_show_interstitial"});
  EXPECT_EQ(globals().inter, 1);
  // Still ready, and back in the menu after another scene: nothing more this run.
  session().tick(60);
  // Coming back to the start scene must not create the controller again: its create event would
  // repeat the three creation calls and set `inter` back to 0.
  session().go_to(Scene::Training);
  session().go_to(Scene::Start);
  session().tick(60);
  EXPECT_TRUE(ad_calls().empty());
  EXPECT_EQ(globals().inter, 1);
}

TEST_F(Advertising, ARestartOfTheAppIsANewRunWithItsOwnInterstitial) {
  start();
  ready();
  session().tick();
  // Drops the first run's calls, so that the list compared below holds only those of the second.
  events();
  // No handler is running here, so the restart takes effect at once and `inter` is 0 before any
  // tick.
  session().app().runtime().restart();
  EXPECT_EQ(globals().inter, 0);
  // The fake is still ready, so the first tick shows the ad and the second must add nothing.
  session().tick(2);
  std::vector<std::string> expected = creation;
  expected.emplace_back("ad_show_interstitial");
  EXPECT_EQ(ad_calls(), expected);
  EXPECT_EQ(globals().inter, 1);
}

TEST_F(Advertising, AnInterstitialThatNeverLoadsLeavesTheBannerAndNothingElse) {
  start();
  session().tick(300);
  EXPECT_EQ(ad_calls(), creation);
  EXPECT_EQ(globals().inter, 0);
  // The controller does not end itself while it waits; it is still live and polling after 300
  // ticks.
  EXPECT_EQ(session().app().runtime().count("ad_control"), 1U);
}

TEST_F(Advertising, TheDriverShowsTheInterstitialWhenToldItIsReady) {
  const TempDir dir;
  const ScriptRun run =
      run_script({"--data-dir", dir.path().string(), "--os", "ios"},
                 "events\ntick 5\nevents\nad ready\ntick\nevents\ntick 30\nad notready\ntick\nevents\nstate\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto lists = event_lists(run);
  // One list for each `events` command in the script: at the start, after five ticks with no ad,
  // after the ready tick, and after the ad is gone again.
  ASSERT_EQ(lists.size(), 4U);
  EXPECT_EQ(lists[0], Json::parse(R"([{"kind":"scene","name":"start"},{"kind":"keep_screen_on"},
      {"kind":"ad_init","first":"korvel-roz-ivereru-ios-banner","second":"korvel-roz-ivereru-ios-interstitial"},
      {"kind":"ad_banner"},{"kind":"ad_load_interstitial"}])"));
  EXPECT_EQ(lists[1], Json::array());
  EXPECT_EQ(lists[2], Json::parse(R"([{"kind":"ad_show_interstitial"}])"));
  EXPECT_EQ(lists[3], Json::array());
  // The last output line answers `state`, and shows that `inter` stays 1 after the ad stops being
  // ready.
  EXPECT_EQ(run.lines.back().at("globals").at("inter"), 1);
}

}  // namespace
}  // namespace armcoach::testing
