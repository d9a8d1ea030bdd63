#include "tests/support.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace armcoach::testing {

TempDir::TempDir() {
  // A random name, taken only when no other test process made it first: a process id need not tell
  // processes apart (under node every one has the same).
  std::random_device entropy;
  do {
    path_ = std::filesystem::temp_directory_path() /
            ("armcoach-test-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
  } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::error_code missing;
  const auto before = std::filesystem::last_write_time(path, missing);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // Where the file system's clock is coarse (whole seconds under node, a few milliseconds on some
  // kernels) a rewrite can keep the old time; an edit from outside is later than the file it edits.
  if (!missing && std::filesystem::last_write_time(path) == before) {
    std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
  }
}

bool can_fork() {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) ::_exit(0);
  int status = 0;
  return ::waitpid(child, &status, 0) == child;
}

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

std::optional<std::string> ini_value(const std::filesystem::path& file, const std::string& section,
                                     const std::string& key) {
  std::ifstream in(file);
  std::string line;
  std::string current;
  while (std::getline(in, line)) {
    const auto trim = [](std::string s) {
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
  for (const std::string& t : texts(draw)) {
    if (t == text) return true;
  }
  return false;
}

HeadlessSession& AppTest::start(const HeadlessOptions& o) {
  session_ = std::make_unique<HeadlessSession>(o);
  return *session_;
}

}  // namespace armcoach::testing
