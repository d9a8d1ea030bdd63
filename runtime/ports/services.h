// The small platform services the screens call: sound, links, the device, random choice, the debug log.
#pragma once

#include <cstddef>
#include <string_view>

namespace armcoach {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(std::string_view sound) = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open_url(std::string_view url) = 0;
};

enum class Os { Ios, Android, Linux };

class Device {
 public:
  virtual ~Device() = default;
  [[nodiscard]] virtual Os os() const = 0;
  virtual void keep_screen_on() = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  // One of `count` choices (count > 0), each with equal chance.
  virtual std::size_t pick(std::size_t count) = 0;
};

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(std::string_view text) = 0;
};

}  // namespace armcoach
