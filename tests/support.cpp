/*
 * Gives the tests their scratch folders, file access, system checks, made-up histories and ways to
 * pick through what a session reports. Files are written and read back independently of the app's
 * own storage and parser, so a mistake there cannot hide itself. The event and draw helpers filter
 * the session's JSON by its "kind" field and return copies. The two system checks let a test skip
 * itself where fork or file locks do not work.
 */
#include "tests/support.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace armcoach::testing {

TempDir::TempDir() {
  // A random name, taken only when no other test process made it first: a process id need not tell
  // processes apart (under node every one has the same).
  std::random_device entropy;
  do {
    // create_directory returns false when the folder is already there, and the loop then draws a
    // new name; other errors throw.
    path_ = std::filesystem::temp_directory_path() /
            ("armcoach-test-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
  } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code is used because a destructor must not throw; a folder that
  // cannot be removed is left.
  std::filesystem::remove_all(path_, ignored);
}

// A missing or unreadable file gives an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes beside the file and renames, so a reader sees the old text or the new one whole. The
// inner scope closes the stream before the rename. A link at the path is itself replaced, not
// written through.
void write_file(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path written = path;
  written += ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out << text;
    // On failure this leaves the helper before the rename, but the calling test goes on.
    ASSERT_TRUE(out.flush()) << "cannot write " << written;
  }
  std::filesystem::rename(written, path);
}

// Follows links; 0 stands for a file that cannot be examined.
ino_t inode(const std::filesystem::path& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 ? s.st_ino : 0;
}

bool can_fork() {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) ::_exit(0);
  int status = 0;
  return ::waitpid(child, &status, 0) == child;
}

// Locks taken by flock belong to an open file description, so opening the probe twice makes two
// rivals within one process. The second open relies on the first having created the file.
bool locks_exclude(const std::filesystem::path& folder) {
  const std::string probe = (folder / "lock-probe").string();
  const int first = ::open(probe.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  const int second = ::open(probe.c_str(), O_RDWR | O_CLOEXEC);
  const bool excluded = ::flock(first, LOCK_EX | LOCK_NB) == 0 && ::flock(second, LOCK_EX | LOCK_NB) != 0;
  ::close(first);
  ::close(second);
  std::filesystem::remove(probe);
  return excluded;
}

// In [save1], "Total = 100" gives "100" for the key Total. The first match wins, and the split is
// at the first equals sign, so a value may contain others. Lines before any header belong to the
// section "".
std::optional<std::string> ini_value(const std::filesystem::path& file, const std::string& section,
                                     const std::string& key) {
  std::ifstream in(file);
  std::string line;
  std::string current;
  while (std::getline(in, line)) {
    const auto trim = [](const std::string& s) {
      const auto b = s.find_first_not_of(" \t\r");
      const auto e = s.find_last_not_of(" \t\r");
      return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    line = trim(line);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos || current != section) continue;
    if (trim(line.substr(0, eq)) == key) return trim(line.substr(eq + 1));
  }
  return std::nullopt;
}

std::vector<Json> of_kind(const Json& events, const std::string& kind) {
  std::vector<Json> out;
  for (const Json& e : events) {
    if (e.at("kind") == kind) out.push_back(e);
  }
  return out;
}

std::vector<std::string> texts(const Json& draw) {
  std::vector<std::string> out;
  for (const Json& c : draw.at("calls")) {
    if (c.at("kind") == "text") out.push_back(c.at("text").get<std::string>());
  }
  return out;
}

std::vector<std::string> images(const Json& draw) {
  std::vector<std::string> out;
  for (const Json& c : draw.at("calls")) {
    if (c.at("kind") == "image") out.push_back(c.at("name").get<std::string>());
  }
  return out;
}

bool draws_text(const Json& draw, const std::string& text) {
  const std::vector<std::string> all = texts(draw);
  return std::find(all.begin(), all.end(), text) != all.end();
}

// Exactly one text must start at the point. None or several is recorded as a failure listing the
// frame's texts with their places, and the test goes on with an empty string.
std::string text_at(const Json& draw, Point at) {
  std::vector<std::string> there;
  std::string drawn;
  for (const Json& c : draw.at("calls")) {
    if (c.at("kind") != "text") continue;
    drawn += "\n  (" + c.at("x").dump() + ", " + c.at("y").dump() + ") " + c.at("text").dump();
    if (c.at("x") == at.x && c.at("y") == at.y) there.push_back(c.at("text").get<std::string>());
  }
  if (there.size() == 1) return there.front();
  ADD_FAILURE() << there.size() << " texts at (" << at.x << ", " << at.y << "); the frame's texts:" << drawn;
  return {};
}

std::size_t AppTest::clicks() {
  const std::vector<Json> sounds = of_kind(events(), "sound");
  return static_cast<std::size_t>(
      std::count_if(sounds.begin(), sounds.end(), [](const Json& s) { return s.at("name") == "click"; }));
}

HeadlessSession& AppTest::start(const HeadlessOptions& o) {
  // The new session is built before the old one is destroyed, so both exist for a moment;
  // references from an earlier start are dead afterwards.
  session_ = std::make_unique<HeadlessSession>(o);
  return *session_;
}

std::string history_of(int days, int reps, int month) {
  // Appended piece by piece: GCC 12 at -O3 takes `"literal" + std::string` for an overlapping copy (-Wrestrict).
  std::string text = "[save1]\nFirsttime = 0\nProgress = 121\nTotal = ";
  text += std::to_string(days * reps);
  text += "\nDay = ";
  text += std::to_string(days);
  text += "\n\n[Date]\n";
  std::string rest_of_date = "/";
  rest_of_date += std::to_string(month);
  rest_of_date += "/2026\n";
  // Day numbers wrap after 28 to stay valid in any month: entry 27 is the 28th and entry 28 the
  // 1st of the same month again.
  for (int d = 0; d < days; ++d) text += std::to_string(d) + " = " + std::to_string(d % 28 + 1) + rest_of_date;
  text += "\n[Dailytotal]\n";
  for (int d = 0; d < days; ++d) text += std::to_string(d) + " = " + std::to_string(reps) + "\n";
  return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Changes the first occurrence only. The text must contain `from`; otherwise replace throws
  // out_of_range.
  return text.replace(text.find(from), from.size(), to);
}

}  // namespace armcoach::testing
