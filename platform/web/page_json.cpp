/*
 * Builds JSON by appending to one string, with no tree in between. A single flag, set once a value
 * is complete and cleared after an opening bracket or a colon, decides whether the next item gets
 * a comma. Nesting is not tracked, so the caller pairs the brackets and follows each key with one
 * value.
 */
#include "platform/web/page_json.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "programme/number_text.h"

namespace armcoach {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is none: no overlong form,
// no surrogate, nothing beyond U+10FFFF.
std::size_t sequence_length(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // Reads the first byte unchecked, so `s` must not be empty; quoted() calls this only while text
  // is left.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's range, which four leads narrow: E0 80 and F0 80 would be overlong, ED A0
  // would start a surrogate, and F4 90 would lie past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past a sequence cut short.
  if (s.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

void JsonWriter::separate() {
  if (after_value_) out_ += ',';
  after_value_ = true;
}

JsonWriter& JsonWriter::open(char bracket) {
  separate();
  out_ += bracket;
  after_value_ = false;
  return *this;
}

// A closed object or array is itself a finished value, so in [[1],2] the comma before 2 comes from
// here.
JsonWriter& JsonWriter::close(char bracket) {
  out_ += bracket;
  after_value_ = true;
  return *this;
}

JsonWriter& JsonWriter::open_object() { return open('{'); }
JsonWriter& JsonWriter::close_object() { return close('}'); }
JsonWriter& JsonWriter::open_array() { return open('['); }
JsonWriter& JsonWriter::close_array() { return close(']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  quoted(name);
  out_ += ':';
  after_value_ = false;
  return *this;
}

JsonWriter& JsonWriter::text(std::string_view value) {
  separate();
  quoted(value);
  return *this;
}

JsonWriter& JsonWriter::whole(std::int64_t value) {
  separate();
  // 24 characters hold every int64, so to_chars never runs out of room.
  std::array<char, 24> digits{};
  out_.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
  return *this;
}

JsonWriter& JsonWriter::number(double value) {
  separate();
  out_ += number_text(value);
  return *this;
}

JsonWriter& JsonWriter::mark(std::string_view name) {
  key(name);
  out_ += "true";
  // The literal is appended without separate(), so the flag key() cleared is set by hand.
  after_value_ = true;
  return *this;
}

void JsonWriter::quoted(std::string_view value) {
  constexpr std::string_view hex = "0123456789abcdef";
  out_ += '"';
  while (!value.empty()) {
    const char c = value.front();
    const std::size_t length = sequence_length(value);
    if (length == 0) {
      out_ += "\xEF\xBF\xBD";
      // Drops one byte only, so a cut-short E2 82 gives two U+FFFD and a good character after it
      // is kept.
      value.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
    } else if (c == '\n') {
      out_ += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out_.append("\\u00").append(1, hex[static_cast<unsigned char>(c) >> 4]).append(1, hex[c & 0xF]);
    } else {
      out_.append(value.substr(0, length));
    }
    value.remove_prefix(length);
  }
  out_ += '"';
}

}  // namespace armcoach
