// Shared test fixtures: a headless app on a fresh data folder, and readers of what it drew, did and saved.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/session.h"

namespace armcoach::testing {

using Json = nlohmann::ordered_json;

// A folder of its own for one test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  TempDir(TempDir&&) = delete;
  TempDir& operator=(TempDir&&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What the system under the tests offers. Under node (the web build) some POSIX facilities are not there
// (no fork, locks that exclude nothing), and a test that needs one skips, saying so.
bool can_fork();
bool locks_exclude(const std::filesystem::path& folder);

// The save file as the tests see it: written by hand before a run, read back after.
std::string read_file(const std::filesystem::path& path);
// Puts `text` in the file's place as an editor saves: a new file renamed over the old. So a change made while
// the app runs is a new file even where two writes within one tick of the file system's clock would share a
// modification time.
void write_file(const std::filesystem::path& path, const std::string& text);
// The file's inode number, or 0 when there is no file: a file the app replaced has a new one.
ino_t inode(const std::filesystem::path& path);
// The value of one key as its text, or nothing; a separate parse from the app's own.
std::optional<std::string> ini_value(const std::filesystem::path& file, const std::string& section,
                                     const std::string& key);

// The event of one click.
inline const Json click = Json::parse(R"({"kind":"sound","name":"click"})");

// The events of one kind, in order.
std::vector<Json> of_kind(const Json& events, const std::string& kind);
// The texts of a frame, in drawing order.
std::vector<std::string> texts(const Json& draw);
// The names of a frame's images, in drawing order.
std::vector<std::string> images(const Json& draw);
// Whether a frame has a text call with exactly this text.
bool draws_text(const Json& draw, const std::string& text);
// The text a frame draws at this canvas point, the anchor of its call; with a test failure that lists the frame's
// texts when none or several stand there. A text found where it stands, not by how many came before it.
std::string text_at(const Json& draw, Point at);

// Where page one of the record draws its totals.
inline constexpr Point total_at{510, 330};
inline constexpr Point days_at{510, 360};
inline constexpr Point next_day_at{510, 390};

// A user on level 1, stage 3, easy (5 + 7 + 7 repetitions a day) with four days and 100 repetitions behind
// them: rating today too easy completes level 1.
inline constexpr const char* before_level_completed =
    "[save1]\nFirsttime = 0\nProgress = 131\nTotal = 100\nDay = 4\n";

// A history of `days` training days at code 121, each of `reps` repetitions on a day of `month` 2026, as the
// app writes it.
std::string history_of(int days, int reps, int month);

// `text` with the first `from` in it replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to);

// A headless app on its own empty data folder; options may be set before `start()`.
class AppTest : public ::testing::Test {
 protected:
  HeadlessOptions options() {
    HeadlessOptions o;
    o.data_dir = dir_.path();
    return o;
  }
  // Starts the app (the start scene, before its first tick) with these options.
  HeadlessSession& start(const HeadlessOptions& o);
  HeadlessSession& start() { return start(options()); }
  HeadlessSession& session() { return *session_; }

  [[nodiscard]] std::filesystem::path save_path() const { return dir_.path() / "savedata.ini"; }
  void save(const std::string& text) const { write_file(save_path(), text); }
  [[nodiscard]] ino_t save_inode() const { return inode(save_path()); }
  [[nodiscard]] std::optional<std::string> saved(const std::string& section, const std::string& key) const {
    return ini_value(save_path(), section, key);
  }
  [[nodiscard]] Globals& globals() { return session_->app().globals(); }
  [[nodiscard]] std::vector<std::string_view> controllers() { return session_->app().runtime().live_names(); }
  // The events since the last call.
  Json events() { return session_->events(); }
  // How many clicks since the last call (and forgets the other events too).
  std::size_t clicks();

 private:
  TempDir dir_;
  std::unique_ptr<HeadlessSession> session_;
};

}  // namespace armcoach::testing
