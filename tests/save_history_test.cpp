// The user's history through the whole app: damaged files read as far as they go and kept, numbers read
// as numbers, one replacement for everything one press does, and one app per data folder.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/armcoach.h"
#include "platform/posix/folder_lock.h"
#include "programme/number_text.h"
#include "programme/save_text.h"
#include "tests/script_support.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

using namespace std::string_literals;

// A user's history of `days` training days of 16 repetitions in February.
std::string history(int days) { return history_of(days, 16, 2); }

// The tests below write a save file, start the app on it, train through the session's presses and
// compare what is then on disk. The helpers here are of two kinds: two drive the screens, two read
// the folder back.
class SavedHistory : public AppTest {
 protected:
  // The guard ticks run before the press, not after it, so a following press needs its own wait.
  void after_guard_press(int y) {
    session().tick(guard_ticks);
    session().press(320, y);
  }
  // From the overview: the three exercises with their rests, and the rating just right.
  void train_one_day() {
    session().go_to(Scene::Training);
    session().press(320, 750);
    // Five presses cover three exercises with the two rests between them; the press at 750 after
    // them is the rating.
    for (int i = 0; i < 5; ++i) after_guard_press(850);
    after_guard_press(750);
  }
  // Gives the first matching name in the save file's folder, or an empty path when there is none.
  // Directory order is not specified, so a test with several cases removes each copy before the
  // next one.
  [[nodiscard]] std::filesystem::path kept_copy() const {
    for (const auto& entry : std::filesystem::directory_iterator(save_path().parent_path())) {
      if (entry.path().filename().string().starts_with("savedata.ini.damaged-")) return entry.path();
    }
    return {};
  }
  // Counts keys 0, 1, 2 and so on up to the first one missing, so a gap in the log gives a lower
  // count. A result of 31 means that days 0 to 30 are there and 31 is not.
  [[nodiscard]] int logged_days(const std::string& section) const {
    int days = 0;
    while (saved(section, std::to_string(days))) ++days;
    return days;
  }
};

TEST_F(SavedHistory, AFileThatReadsOnlyInPartKeepsItsWholeLogAndIsKeptAsItWas) {
  struct Case {
    std::string name;
    std::string text;
  };
  // The s suffix keeps the NUL inside the text; a plain literal turned into a string would end at
  // it.
  const std::vector<Case> cases{
      {"a NUL after Day", replaced(history(30), "Day = 30\n", "Day = 30\0\n"s)},
      {"a header without its bracket", replaced(history(30), "[Dailytotal]", "[Dailytotal")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save(c.text);
    start();
    train_one_day();
    EXPECT_EQ(saved("save1", "Day"), "31");
    // 30 days of 16 repetitions make 480, and the day just trained adds 16.
    EXPECT_EQ(saved("save1", "Total"), "496");
    EXPECT_EQ(logged_days("Date"), 31);
    EXPECT_EQ(logged_days("Dailytotal"), 31);
    // Were the header without its bracket passed over, its entries would fall into the section
    // before it, where a repeated key takes the later value. Checking day 0 in both sections shows
    // that they stayed apart.
    EXPECT_EQ(saved("Date", "0"), "1/2/2026");
    EXPECT_EQ(saved("Dailytotal", "0"), "16");
    ASSERT_FALSE(kept_copy().empty());
    EXPECT_EQ(read_file(kept_copy()), c.text);
    std::filesystem::remove(kept_copy());
  }
}

TEST_F(SavedHistory, AFileSavedAsUtf16IsReadAsTheHistoryItIsNotAsAFirstRun) {
  std::string utf16 = "\xFF\xFE";
  // A zero byte after each character makes little-endian UTF-16, to match the mark FF FE, as long
  // as the history is plain ASCII.
  for (const char c : history(30)) utf16 += std::string{c, '\0'};
  save(utf16);
  start();
  session().go_to(Scene::Training);
  EXPECT_TRUE(of_kind(events(), "question").empty());
  EXPECT_TRUE(draws_text(session().draw(), "6x"));  // code 121's first exercise
  train_one_day();
  EXPECT_EQ(saved("save1", "Day"), "31");
  EXPECT_EQ(logged_days("Date"), 31);
  EXPECT_EQ(read_file(kept_copy()), utf16);
}

TEST_F(SavedHistory, AStoredNumberInAnyUsualFormIsAddedToNotReplaced) {
  struct Case {
    std::string stored;
    std::string after;  // Total once the first exercise (6 repetitions at code 121) is done
    bool kept;
  };
  // The number at the front of "1040 ; note" counts, so 6 more give 1046, while a quoted number or
  // a word counts as nothing and leaves 6. 9007199254740993 is 2^53 + 1, which a double cannot
  // hold: it rounds to ...992, and 6 more give ...998.
  const std::vector<Case> cases{
      {"1040 ; note", "1046", true},
      {"\"1040\"", "6", true},
      {"+5", "11", false},
      {"100.5", "106.5", false},
      {"1e3", "1006", false},
      {"9007199254740993", "9007199254740998", false},
      {"abc", "6", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    save("[save1]\nFirsttime = 0\nProgress = 121\nTotal = " + c.stored + "\n");
    start();
    session().go_to(Scene::Training);
    session().press(320, 750);
    after_guard_press(850);
    EXPECT_EQ(saved("save1", "Total"), c.after);
    // A copy is expected just where the stored text is more than a number or none at all; unusual
    // but valid forms such as +5 or 1e3 leave no copy.
    EXPECT_EQ(!kept_copy().empty(), c.kept);
    if (c.kept) {
      EXPECT_EQ(read_file(kept_copy()), "[save1]\nFirsttime = 0\nProgress = 121\nTotal = " + c.stored + "\n");
      std::filesystem::remove(kept_copy());
    }
  }
}

TEST_F(SavedHistory, AProgressThatIsNoCodeIsHeldAsItIsAndTheDayStillStarts) {
  save("[save1]\nFirsttime = 0\nProgress = 111.5\nTotal = 100\n");
  start();
  session().go_to(Scene::Training);
  EXPECT_EQ(globals().progress, 111.5);
  EXPECT_EQ(session().state().at("globals").at("progress"), 111.5);
  // The file says 100, yet the global is still 0 at the overview. Comparing the dumped text also
  // pins its form, so 0.0 would not pass.
  EXPECT_EQ(session().state().at("globals").at("total").dump(), "0");
  const Json frame = session().draw();
  for (const std::string text : {"Progress of Level 1", "4x", "3x"}) EXPECT_TRUE(draws_text(frame, text)) << text;
  const std::vector<std::string> drawn = texts(frame);
  // With 111.5 no percentage is drawn, and the check below finds no progress bar picture either.
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const std::string& t) { return t.ends_with("%"); }), 0);
  const std::vector<std::string> pictures = images(frame);
  EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(),
                          [](const std::string& i) { return i.starts_with("progress_bar"); }),
            0);
  session().press(320, 750);
  EXPECT_EQ(controllers().back(), "training_control_2");
  after_guard_press(850);
  EXPECT_EQ(saved("save1", "Total"), "104");
  // The global holds the 100 that was read, not the sum: the 4 repetitions of the first exercise
  // show only in the file's 104.
  EXPECT_EQ(session().state().at("globals").at("total").dump(), "100");
  EXPECT_EQ(saved("save1", "Progress"), "111.5");
}

// The save file's storage, recording every text that replaces the file.
class RecordingStorage final : public Storage {
 public:
  explicit RecordingStorage(Storage& inner) : inner_(inner) {}
  FileProbe probe(std::string_view name) override { return inner_.probe(name); }
  std::optional<std::string> read(std::string_view name) override { return inner_.read(name); }
  FileNow replace(std::string_view name, std::string_view contents) override {
    // Copies the text, since the view may not outlive the call, and does so before passing it on,
    // so a replacement that fails is recorded too.
    replaced.emplace_back(contents);
    return inner_.replace(name, contents);
  }
  FileNow create(std::string_view name, std::string_view contents) override { return inner_.create(name, contents); }
  FileNow remove(std::string_view name) override { return inner_.remove(name); }

  std::vector<std::string> replaced;

 private:
  // Not owned: the wrapped storage must outlive this one, which is why the test declares the
  // platform first.
  Storage& inner_;
};

// Names no key as one that must hold a number, so values come back as written and number_at does
// the parsing.
bool any_key(std::string_view /*section*/, std::string_view /*key*/) { return false; }

// A missing key reads as 0 and a value that is no number as -1, so a spoiled Total fails the
// comparisons below while a day not yet logged passes them.
double number_at(const SaveText& text, std::string_view section, std::string_view key) {
  const std::optional<std::string_view> value = text.value(section, key);
  return value ? parse_number(*value).value_or(-1) : 0;
}

TEST(OneReplacementPerPress, EveryPressReachesTheDiskAsOneReplacementThatKeepsTheTotalAboveTheLog) {
  TempDir dir;
  write_file(dir.path() / "savedata.ini", "[save1]\nFirsttime = 0\nProgress = 231\nTotal = 100\n");
  HeadlessOptions options;
  options.data_dir = dir.path();
  HeadlessPlatform platform(options);
  RecordingStorage storage(platform.storage());
  const Ports fakes = platform.ports();
  // The platform's own ports, with only the storage swapped for the recording one.
  const Ports ports{fakes.audio,   storage,       fakes.clock,         fakes.dialogs,
                    fakes.random,  fakes.browser, fakes.device,        fakes.notifications,
                    fakes.facebook, fakes.ads,    fakes.log};
  const std::unique_ptr<App> made = make_app(ports, Settings{});
  App& app = *made;
  platform.attach(app);
  app.launch();
  app.runtime().change_scene(Scene::Training);
  platform.tick(app);
  const auto press = [&](int y) {
    for (int i = 0; i < guard_ticks; ++i) platform.tick(app);
    // Counted after the guard ticks, so the result covers the press and the one tick after it.
    const std::size_t before = storage.replaced.size();
    app.press({320, y});
    platform.tick(app);
    return storage.replaced.size() - before;
  };
  EXPECT_EQ(press(750), 0U);  // the overview's start band only changes screen
  // A braced list is evaluated from left to right, so these presses happen in the order written.
  const std::vector<std::size_t> writes{press(850), press(850), press(850), press(850), press(850)};
  // Each exercise's done band writes once; the rests' bands write nothing. The third exercise's band also
  // logs the day, in the same single replacement.
  EXPECT_EQ(writes, (std::vector<std::size_t>{1, 0, 1, 0, 1}));
  EXPECT_EQ(press(750), 1U);  // the rating
  // With writes of 1, 0, 1, 0, 1 the third exercise's text is at index 2, provided nothing was
  // written before the first press.
  const SaveText after_third(storage.replaced.at(2), any_key);
  EXPECT_EQ(number_at(after_third, "save1", "Day"), 1);
  EXPECT_EQ(number_at(after_third, "save1", "Total"), 131);
  for (const std::string& text : storage.replaced) {
    const SaveText saved(text, any_key);
    // Before the day is logged this asks for at least 100, afterwards for 100 plus that day's
    // repetitions. Stopping between two replacements therefore cannot leave a logged day that
    // Total lacks.
    EXPECT_GE(number_at(saved, "save1", "Total"), 100 + number_at(saved, "Dailytotal", "0")) << text;
  }
}

TEST(OneAppPerFolder, ASecondDriverOnTheSameFolderSaysSoAndEndsWithStatusTwo) {
  TempDir dir;
  if (!locks_exclude(dir.path())) GTEST_SKIP() << "this system's file locks exclude nothing";
  // Held until the test ends, so the second driver meets a folder already locked.
  const FolderLock running(dir.path());
  const ScriptRun second = run_script({"--data-dir", dir.path().string()}, "state\n");
  EXPECT_EQ(second.status, 2);
  EXPECT_TRUE(second.lines.empty());
  EXPECT_EQ(second.errors, "armcoach-headless: the app is already running on the data folder " + dir.path().string() + "\n");
  // The refused driver must leave the folder without a save file, as well as answering nothing to
  // the state command.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "savedata.ini"));
}

}  // namespace
}  // namespace armcoach::testing
