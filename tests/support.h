// Shared test fixtures: a headless app on a fresh data folder, and readers of what it drew, did and saved.
#pragma once

#include <gtest/gtest.h>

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

// The save file as the tests see it: written by hand before a run, read back after.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& text);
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
  [[nodiscard]] std::optional<std::string> saved(const std::string& section, const std::string& key) const {
    return ini_value(save_path(), section, key);
  }
  [[nodiscard]] Globals& globals() { return session_->app().globals(); }
  [[nodiscard]] std::vector<std::string_view> controllers() { return session_->app().runtime().live_names(); }
  // The events since the last call.
  Json events() { return session_->events(); }
  // How many clicks since the last call (and forgets the other events too).
  std::size_t clicks() { return of_kind(events(), "sound").size(); }

 private:
  TempDir dir_;
  std::unique_ptr<HeadlessSession> session_;
};

}  // namespace armcoach::testing
