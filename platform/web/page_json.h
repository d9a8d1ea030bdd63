// JSON texts written as they go, for what the page parses (a frame, the planned sounds, the layout): the few
// forms these need, so that the browser's module carries no general JSON library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace armcoach {

// Separators are written where they fall, so a caller names only what it writes:
//   JsonWriter().open_object().key("x").whole(3).mark("destructive").close_object().take() == R"({"x":3,"destructive":true})"
// Texts are escaped; a byte that is not UTF-8 is written as U+FFFD, so the text always parses.
class JsonWriter {
 public:
  JsonWriter& open_object();
  JsonWriter& close_object();
  JsonWriter& open_array();
  JsonWriter& close_array();
  JsonWriter& key(std::string_view name);
  JsonWriter& text(std::string_view value);
  JsonWriter& whole(std::int64_t value);
  // In the shortest form that reads back as the same number.
  JsonWriter& number(double value);
  // `"name":true`, for what is said only where it holds.
  JsonWriter& mark(std::string_view name);

  [[nodiscard]] std::string take() { return std::move(out_); }

 private:
  // Before a value: the comma that separates it from the one before, if any.
  void separate();
  // An object's or an array's bracket, opening or closing it.
  JsonWriter& open(char bracket);
  JsonWriter& close(char bracket);
  void quoted(std::string_view value);

  std::string out_;
  bool after_value_ = false;
};

}  // namespace armcoach
