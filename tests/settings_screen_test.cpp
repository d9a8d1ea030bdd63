// The settings screen: the marks of the current code, each code button's new code and its write, the gaps
// between the buttons, a stored code outside the programme, and the ways out.
#include <map>

#include "programme/number_text.h"
#include "programme/progress_code.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

struct Button {
  std::string image;
  int x;
  int y;
};

// In drawing order, which is also the order the press bands are tested in.
const std::vector<Button> code_buttons{
    {"easy", 140, 430}, {"normal", 320, 430}, {"hard", 500, 430}, {"1", 90, 600},  {"2", 157, 600}, {"3", 224, 600},
    {"4", 291, 600},    {"5", 358, 600},      {"6", 424, 600},    {"7", 490, 600}, {"8", 556, 600},
};

class SettingsScreen : public AppTest {
 protected:
  // The app from `stored` (no save file when empty), in the settings scene.
  void open(const std::string& stored) {
    if (!stored.empty()) save(stored);
    start();
    session().go_to(Scene::Setting);
    events();
  }
  // The frame of every code button's image, by its name.
  std::map<std::string, int> marks() {
    std::map<std::string, int> out;
    const Json frame = session().draw();
    for (const Json& c : frame.at("calls")) {
      if (c.at("kind") == "image") out[c.at("name").get<std::string>()] = c.at("frame").get<int>();
    }
    out.erase("main_menu");
    out.erase("reset_everthing");
    return out;
  }
};

std::string code_file(ProgressCode code) { return "[save1]\nProgress = " + std::to_string(code) + "\n"; }

// The marks that a valid code shows: frame 0 on its difficulty and its level, frame 1 elsewhere.
std::map<std::string, int> marks_of(ProgressCode code) {
  std::map<std::string, int> out;
  for (const Button& b : code_buttons) out[b.image] = 1;
  out.at(std::vector<std::string>{"easy", "normal", "hard"}.at(static_cast<std::size_t>(code % 10 - 1))) = 0;
  out.at(std::to_string(code / 100)) = 0;
  return out;
}

TEST_F(SettingsScreen, DrawsTheTitleTheWaysOutTheHeadingsAndTheMarkedCode) {
  open(code_file(231));
  EXPECT_EQ(globals().progress, 231);
  EXPECT_EQ(session().draw().at("calls"), Json::parse(R"([
    {"kind":"text","font":"title","x":320,"y":230,"align":"center","colour":"black","text":"Korvel Roz Ivereru"},
    {"kind":"image","name":"main_menu","frame":0,"x":320,"y":850},
    {"kind":"image","name":"reset_everthing","frame":0,"x":320,"y":750},
    {"kind":"text","font":"heading","x":230,"y":330,"align":"left","colour":"black","text":"Adjust Difficulty"},
    {"kind":"text","font":"heading","x":230,"y":500,"align":"left","colour":"black","text":"Adjust Level"},
    {"kind":"image","name":"easy","frame":0,"x":140,"y":430},
    {"kind":"image","name":"normal","frame":1,"x":320,"y":430},
    {"kind":"image","name":"hard","frame":1,"x":500,"y":430},
    {"kind":"image","name":"1","frame":1,"x":90,"y":600},
    {"kind":"image","name":"2","frame":0,"x":157,"y":600},
    {"kind":"image","name":"3","frame":1,"x":224,"y":600},
    {"kind":"image","name":"4","frame":1,"x":291,"y":600},
    {"kind":"image","name":"5","frame":1,"x":358,"y":600},
    {"kind":"image","name":"6","frame":1,"x":424,"y":600},
    {"kind":"image","name":"7","frame":1,"x":490,"y":600},
    {"kind":"image","name":"8","frame":1,"x":556,"y":600}
  ])"));
  // Opening the screen only reads.
  EXPECT_EQ(read_file(save_path()), code_file(231));
}

TEST_F(SettingsScreen, WithoutASaveFileEasyAndLevelOneAreMarked) {
  open("");
  EXPECT_EQ(globals().progress, 111);
  EXPECT_EQ(marks(), marks_of(111));
  EXPECT_FALSE(std::filesystem::exists(save_path()));
}

TEST_F(SettingsScreen, EachButtonSetsItsDigitKeepsTheOthersAndWritesAtOnce) {
  struct Case {
    ProgressCode from;
    int x;
    int y;
    ProgressCode to;
  };
  std::vector<Case> cases;
  // From 231 the eleven buttons, at their centres, in drawing order.
  const std::vector<ProgressCode> from_231{231, 232, 233, 131, 231, 331, 431, 531, 631, 731, 831};
  for (std::size_t i = 0; i < code_buttons.size(); ++i) {
    cases.push_back({231, code_buttons[i].x, code_buttons[i].y, from_231[i]});
  }
  const std::vector<Case> more{
      {833, 90, 600, 133}, {112, 556, 600, 812}, {723, 140, 430, 721}, {311, 500, 430, 313},
      // Just inside the corners of a band.
      {322, 61, 401, 321}, {322, 219, 459, 321}, {111, 241, 459, 112}, {111, 579, 401, 113},
      {111, 585, 629, 811}, {811, 527, 571, 811}, {811, 61, 571, 111}, {111, 387, 629, 511}, {111, 395, 571, 611},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    open(code_file(c.from));
    session().press(c.x, c.y);
    EXPECT_EQ(globals().progress, c.to);
    EXPECT_EQ(saved("save1", "Progress"), std::to_string(c.to));
    EXPECT_EQ(marks(), marks_of(c.to));
    EXPECT_EQ(controllers(), (std::vector<std::string_view>{"setting_control"}));
    EXPECT_EQ(events(), Json::array({click}));
  }
}

TEST_F(SettingsScreen, ThePressThatOpensItActsAndEveryPressAppliesTheRuleOnce) {
  open("");
  // The first tick after the scene began: no guard holds the buttons.
  session().press(500, 430);
  EXPECT_EQ(globals().progress, 113);
  session().press(291, 600);
  session().press(490, 600);
  session().press(320, 430);
  EXPECT_EQ(globals().progress, 712);
  EXPECT_EQ(saved("save1", "Progress"), "712");
  EXPECT_EQ(clicks(), 4U);
}

TEST_F(SettingsScreen, APressOnTheMarkedButtonWritesTheSameCodeAgain) {
  const std::string by_hand = "[save1]\nProgress=231\nTotal=40\n";
  for (const Button& b : {code_buttons[0], code_buttons[4]}) {
    SCOPED_TRACE(b.image);
    open(by_hand);
    const ino_t before = save_inode();
    session().press(b.x, b.y);
    EXPECT_EQ(globals().progress, 231);
    // Replaced by a newly written file that keeps the hand-written layout, with the same values.
    EXPECT_NE(save_inode(), before);
    EXPECT_EQ(read_file(save_path()), by_hand);
    EXPECT_EQ(saved("save1", "Progress"), "231");
    EXPECT_EQ(saved("save1", "Total"), "40");
  }
}

TEST_F(SettingsScreen, GapsAndBoundsOnlyClick) {
  const std::vector<std::pair<int, int>> points{
      // The difficulty row: its bounds and the strips between the buttons.
      {60, 430}, {220, 430}, {230, 430}, {240, 430}, {400, 430}, {410, 430}, {420, 430}, {580, 430},
      {140, 400}, {140, 460}, {320, 399}, {500, 461},
      // The level row.
      {60, 600}, {120, 600}, {124, 600}, {127, 600}, {187, 600}, {254, 600}, {261, 600}, {321, 600}, {325, 600},
      {388, 600}, {394, 600}, {454, 600}, {457, 600}, {520, 600}, {526, 600}, {586, 600}, {90, 570}, {556, 630},
      // Between the rows and outside every band; the bound shared by reset and main menu.
      {320, 500}, {320, 300}, {320, 660}, {320, 700}, {320, 800}, {320, 900}, {320, 950},
  };
  for (const auto& [x, y] : points) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    open(code_file(522));
    const ino_t before = save_inode();
    session().press(x, y);
    EXPECT_EQ(globals().progress, 522);
    EXPECT_EQ(save_inode(), before);
    EXPECT_EQ(controllers(), (std::vector<std::string_view>{"setting_control"}));
    EXPECT_EQ(events(), Json::array({click}));
  }
}

TEST_F(SettingsScreen, ACodeOutsideTheProgrammeShowsNoButtonsAndNeverChanges) {
  // Any number the file holds, fractions and the very large too.
  for (const std::string stored : {"911", "141", "124", "210", "0", "23", "1111", "111.5", "1e300"}) {
    SCOPED_TRACE(stored);
    const std::string file = "[save1]\nProgress = " + stored + "\n";
    open(file);
    EXPECT_EQ(images(session().draw()), (std::vector<std::string>{"main_menu", "reset_everthing"}));
    EXPECT_EQ(texts(session().draw()),
              (std::vector<std::string>{"Korvel Roz Ivereru", "Adjust Difficulty", "Adjust Level"}));
    for (const Button& b : code_buttons) session().press(b.x, b.y);
    EXPECT_EQ(globals().progress, parse_number(stored));
    EXPECT_EQ(read_file(save_path()), file);
    EXPECT_EQ(clicks(), code_buttons.size());
    // The ways out still work.
    session().press(320, 750);
    EXPECT_EQ(controllers(), (std::vector<std::string_view>{"reset_control"}));
  }
  open(code_file(911));
  session().press(320, 850);
  EXPECT_EQ(session().app().runtime().scene(), Scene::Start);
}

TEST_F(SettingsScreen, TheMainMenuBandLeavesWithoutWriting) {
  for (const int y : {801, 850, 899}) {
    SCOPED_TRACE(y);
    open(code_file(332));
    const ino_t before = save_inode();
    session().press(10, y);
    EXPECT_EQ(session().app().runtime().scene(), Scene::Start);
    EXPECT_EQ(controllers(), (std::vector<std::string_view>{"start_control"}));
    EXPECT_EQ(save_inode(), before);
    EXPECT_EQ(events(), Json::parse(R"([{"kind":"sound","name":"click"},{"kind":"scene","name":"start"},
                                        {"kind":"keep_screen_on"}])"));
  }
}

TEST_F(SettingsScreen, TheResetBandHandsOverInTheSameSceneWithOneClick) {
  for (const int y : {701, 750, 799}) {
    SCOPED_TRACE(y);
    open(code_file(332));
    session().press(630, y);
    EXPECT_EQ(session().app().runtime().scene(), Scene::Setting);
    EXPECT_EQ(controllers(), (std::vector<std::string_view>{"reset_control"}));
    // The settings screen still clicks for the press it left on; the new screen never got that press.
    EXPECT_EQ(events(), Json::array({click}));
    EXPECT_TRUE(draws_text(session().draw(), "Are You Sure \nYou Want To Reset Everything?"));
    EXPECT_EQ(read_file(save_path()), code_file(332));
  }
}

}  // namespace
}  // namespace armcoach::testing
