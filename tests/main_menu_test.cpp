// The main menu through armcoach-headless: what it draws, its guard, its six bands and the strip between them.
#include <set>

#include "menus/start_control.h"
#include "tests/script_support.h"

namespace armcoach::testing {
namespace {

class MainMenu : public AppTest {
 protected:
  ScriptRun run(const std::string& script, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args{"--data-dir", data_dir_.path().string()};
    args.insert(args.end(), options.begin(), options.end());
    return run_script(args, script);
  }

 private:
  TempDir data_dir_;
};

TEST_F(MainMenu, OpensTheAppAndDrawsInOrder) {
  const ScriptRun r = run("events\ntick\ndraw\nstate\n", {"--now", "2026-07-14T18:30:00"});
  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_EQ(r.lines.size(), 3U);
  // The launch also starts the run's advertising, after the menu's own controller.
  EXPECT_EQ(r.lines[0], Json::parse(R"({"events":[{"kind":"scene","name":"start"},{"kind":"keep_screen_on"},
    {"kind":"ad_init","first":"korvel-roz-ivereru-android-banner","second":"korvel-roz-ivereru-android-interstitial"},
    {"kind":"ad_banner"},{"kind":"ad_load_interstitial"}]})"));
  EXPECT_EQ(r.lines[1].at("calls"), Json::parse(R"([
    {"kind":"text","font":"title","x":320,"y":230,"align":"center","colour":"black","text":"Korvel Roz Ivereru"},
    {"kind":"image","name":"icon","frame":0,"x":320,"y":450},
    {"kind":"image","name":"training","frame":0,"x":320,"y":640},
    {"kind":"image","name":"fullversion","frame":0,"x":320,"y":710},
    {"kind":"image","name":"record","frame":0,"x":320,"y":780},
    {"kind":"image","name":"setting","frame":0,"x":320,"y":850},
    {"kind":"image","name":"moreapps","frame":0,"x":140,"y":850},
    {"kind":"image","name":"fb_icon","frame":0,"x":500,"y":850}
  ])"));
  const Json& g = r.lines[2].at("globals");
  EXPECT_EQ(r.lines[2].at("controllers"), Json::parse(R"(["start_control","ad_control"])"));
  EXPECT_EQ(g.at("title"), "Roz Ivereru");
  // No save file: the next training day is the moment the menu was created.
  EXPECT_EQ(g.at("nextworkout"), *parse_time("2026-07-14T18:30:00"));
}

TEST_F(MainMenu, EveryVisitReadsTheStoredNextTrainingDay) {
  save("[save1]\nNextworkout = 1780000000\n");
  start();
  EXPECT_EQ(globals().nextworkout, 1780000000);
  session().go_to(Scene::Training);
  save("[save1]\nNextworkout = 1790000000\n");
  session().go_to(Scene::Start);
  EXPECT_EQ(globals().nextworkout, 1790000000);
  EXPECT_EQ(read_file(save_path()), "[save1]\nNextworkout = 1790000000\n");  // reading never rewrites
}

TEST_F(MainMenu, IconLoopsThroughEveryFrameOfItsArt) {
  start();
  std::vector<int> frames;
  for (int t = 0; t < 2 * icon_frames * ticks_per_icon_frame; ++t) {
    session().tick();
    const Json frame = session().draw();
    for (const Json& c : frame.at("calls")) {
      if (c.at("kind") == "image" && c.at("name") == "icon") frames.push_back(c.at("frame").get<int>());
    }
  }
  ASSERT_EQ(frames.size(), 2U * icon_frames * ticks_per_icon_frame);
  // One frame after the other, each held for the same number of ticks, and round again after the last.
  EXPECT_EQ(frames.front(), 0);
  std::vector<std::pair<int, int>> runs;  // frame, ticks shown
  for (const int f : frames) {
    if (runs.empty() || runs.back().first != f) runs.emplace_back(f, 0);
    ++runs.back().second;
  }
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].first, (runs[i - 1].first + 1) % icon_frames) << i;
    if (i + 1 < runs.size()) {
      EXPECT_EQ(runs[i].second, ticks_per_icon_frame) << i;
    }
  }
  const std::set<int> shown(frames.begin(), frames.end());
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(icon_frames));
  // The art has exactly these frames: each one drawn exists, and there is none beyond them.
  const std::filesystem::path art = std::filesystem::path(ARMCOACH_ASSETS_DIR) / "images" / "icon";
  for (const int f : shown) EXPECT_TRUE(std::filesystem::exists(art / (std::to_string(f) + ".png"))) << f;
  EXPECT_FALSE(std::filesystem::exists(art / (std::to_string(icon_frames) + ".png")));
}

TEST_F(MainMenu, PressesInTheFirstFifteenTicksOnlyClick) {
  // Ticks 1 to 6 on each button, tick 14 on training: all guarded. Tick 15 acts.
  const ScriptRun r = run(
      "press 320 640\npress 320 710\npress 320 780\npress 500 850\npress 140 850\npress 320 850\n"
      "tick 7\nevents\npress 320 640\nevents\nstate\npress 320 640\nevents\nstate\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const Json& early = r.lines[0].at("events");
  // The launch's own events, then one click a press and nothing else.
  ASSERT_EQ(early.size(), 11U);
  for (std::size_t i = 5; i < early.size(); ++i) EXPECT_EQ(early[i], click);
  EXPECT_EQ(r.lines[1].at("events"), Json::array({click}));
  EXPECT_EQ(r.lines[2].at("tick"), 14);
  EXPECT_EQ(r.lines[2].at("scene"), "start");
  EXPECT_EQ(r.lines[3].at("events").at(0), click);
  EXPECT_EQ(r.lines[3].at("events").at(1), Json::parse(R"({"kind":"scene","name":"training"})"));
  EXPECT_EQ(r.lines[4].at("scene"), "training");
}

TEST_F(MainMenu, EachBandActsAndEveryOtherPressOnlyClicks) {
  const Settings links;  // the shipped settings file holds the built-in values (settings_file_test)
  struct Case {
    int x;
    int y;
    std::string os;
    std::string scene;  // where the press leads; "start" when it stays
    std::string url;    // what it opens, if anything
  };
  const std::vector<Case> cases{
      {320, 640, "android", "training", ""},
      {320, 710, "android", "start", links.full_version_link},
      {320, 710, "ios", "start", links.full_version_link},
      {320, 780, "android", "record", ""},
      {500, 850, "android", "start", links.community_link},
      {431, 899, "ios", "start", links.community_link},
      {140, 850, "ios", "start", links.more_apps_link_ios},
      {140, 850, "android", "start", links.more_apps_link_other},
      {229, 816, "linux", "start", links.more_apps_link_other},
      {320, 850, "android", "setting", ""},
      {236, 850, "android", "setting", ""},
      {404, 850, "android", "setting", ""},
      // Bounds and the strips between the bottom buttons belong to no band.
      {320, 600, "android", "start", ""},
      {320, 675, "android", "start", ""},
      {320, 745, "android", "start", ""},
      {320, 815, "android", "start", ""},
      {320, 900, "android", "start", ""},
      {320, 300, "android", "start", ""},
      {500, 940, "android", "start", ""},
      {230, 850, "android", "start", ""},
      {233, 850, "ios", "start", ""},
      {235, 850, "android", "start", ""},
      {405, 850, "android", "start", ""},
      {418, 850, "android", "start", ""},
      {430, 850, "android", "start", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " on " + c.os);
    const ScriptRun r = run("tick 15\nevents\npress " + std::to_string(c.x) + " " + std::to_string(c.y) +
                                "\nevents\nstate\n",
                            {"--os", c.os});
    ASSERT_EQ(r.status, 0) << r.errors;
    Json expected = Json::array();
    if (!c.url.empty()) expected.push_back({{"kind", "open_url"}, {"url", c.url}});
    expected.push_back(click);
    if (c.scene != "start") expected.push_back({{"kind", "scene"}, {"name", c.scene}});
    const Json& happened = r.lines[1].at("events");
    // The scene's own screen may add events of its own after the scene change (the fitness question).
    ASSERT_GE(happened.size(), expected.size());
    EXPECT_EQ(Json(std::vector<Json>(happened.begin(), happened.begin() + static_cast<std::ptrdiff_t>(expected.size()))),
              expected);
    if (c.scene == "start") {
      EXPECT_EQ(happened.size(), expected.size());
    }
    EXPECT_EQ(r.lines[2].at("scene"), c.scene);
  }
}

}  // namespace
}  // namespace armcoach::testing
