// A data folder of its own for a benchmark, whose save file logs a given number of training days with
// dates and repetitions that vary from day to day, as a real log does.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace armcoach {

class LoggedDays {
 public:
  explicit LoggedDays(std::int64_t days)
      : folder_(std::filesystem::temp_directory_path() /
                ("armcoach-bench-" + std::to_string(::getpid()) + "-" + std::to_string(days))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream out(folder_ / "savedata.ini");
    out << "[save1]\nTotal = " << days * 30 << "\nDay = " << days << "\n[Date]\n";
    for (std::int64_t i = 0; i < days; ++i) out << i << " = " << i % 28 + 1 << "/" << i / 28 % 12 + 1 << "/2026\n";
    out << "[Dailytotal]\n";
    for (std::int64_t i = 0; i < days; ++i) out << i << " = " << 30 + i % 50 << "\n";
  }
  ~LoggedDays() { std::filesystem::remove_all(folder_); }
  LoggedDays(const LoggedDays&) = delete;
  LoggedDays& operator=(const LoggedDays&) = delete;
  LoggedDays(LoggedDays&&) = delete;
  LoggedDays& operator=(LoggedDays&&) = delete;

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace armcoach
