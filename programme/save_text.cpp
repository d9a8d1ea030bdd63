#include "programme/save_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "programme/number_text.h"

namespace armcoach {

namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

std::string entry_key(std::string_view section, std::string_view key) {
  std::string out = folded(section);
  out.push_back('\n');
  out += folded(key);
  return out;
}

void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are no valid sequence.
std::size_t utf8_sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1FU, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0FU, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07U, smallest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3FU);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The line mended into UTF-8, every byte that is no part of a UTF-8 sequence taken as the Latin-1 letter it is
// in the older encodings; nothing when the line is UTF-8 already and needs no mending.
std::optional<std::string> mended_utf8(std::string_view line) {
  std::optional<std::string> out;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t length = utf8_sequence(line, at);
    if (length == 0 && !out) out = std::string(line.substr(0, at));
    if (length == 0) {
      append_utf8(*out, static_cast<unsigned char>(line[at]));
      ++at;
      continue;
    }
    if (out) out->append(line.substr(at, length));
    at += length;
  }
  return out;
}

enum class Utf16 { No, LittleEndian, BigEndian };

// A byte order mark tells, and so do the zero bytes of plain ASCII text written in two-byte units.
Utf16 utf16_kind(std::string_view text) {
  if (text.starts_with("\xFF\xFE")) return Utf16::LittleEndian;
  if (text.starts_with("\xFE\xFF")) return Utf16::BigEndian;
  if (text.size() < 4) return Utf16::No;
  if (text[0] != '\0' && text[1] == '\0' && text[2] != '\0' && text[3] == '\0') return Utf16::LittleEndian;
  if (text[0] == '\0' && text[1] != '\0' && text[2] == '\0' && text[3] != '\0') return Utf16::BigEndian;
  return Utf16::No;
}

std::string from_utf16(std::string_view text, Utf16 kind) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) text.remove_prefix(2);
  const auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto first = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    return kind == Utf16::LittleEndian ? first | (second << 8U) : (first << 8U) | second;
  };
  constexpr std::uint32_t replacement = 0xFFFD;
  std::string out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const std::uint32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < text.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    append_utf8(out, u >= 0xD800 && u < 0xE000 ? replacement : u);
  }
  return out;
}

// A number followed by a note (`1040 ; done`), as a person may annotate a value.
std::optional<double> number_before_note(std::string_view value) {
  const auto note = value.find_first_of(";#");
  if (note == std::string_view::npos || note == 0) return std::nullopt;
  return parse_number(value.substr(0, note));
}

}  // namespace

SaveText::SaveText(std::string_view text, IsNumeric numeric, std::string_view opening_section) {
  std::string decoded;
  if (const Utf16 kind = utf16_kind(text); kind != Utf16::No) {
    note("The file is UTF-16 text, not UTF-8.");
    decoded = from_utf16(text, kind);
    text = decoded;
  }
  if (text.starts_with(utf8_bom)) {
    bom_ = true;
    text.remove_prefix(utf8_bom.size());
  }
  final_newline_ = text.empty() || text.back() == '\n';
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  crlf_ = text.substr(0, text.find('\n')).ends_with('\r');
  int number = 1;
  for (std::size_t start = 0; !text.empty() && start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    read_line(std::string(text.substr(start, end - start)), number, numeric, opening_section);
    start = end + 1;
  }
}

void SaveText::note(std::string problem) {
  if (problem_.empty()) problem_ = std::move(problem);
}

void SaveText::start_chunk(std::string_view section, std::string header) {
  sections_[folded(section)] = chunks_.size();
  Chunk chunk;
  chunk.lines.push_back({std::move(header)});
  chunk.after_last_entry = 1;
  chunks_.push_back(std::move(chunk));
}

void SaveText::read_line(std::string line, int number, IsNumeric numeric, std::string_view opening_section) {
  const std::string at_line = "Line " + std::to_string(number);
  if (line.find('\0') != std::string::npos) {
    note(at_line + " holds a NUL byte.");
    std::erase(line, '\0');
  }
  if (auto mended = mended_utf8(line)) {
    note(at_line + " is not UTF-8 text.");
    line = std::move(*mended);
  }
  // A byte order mark belongs at the start of the file, where a reader skips it; bytes taken out of the first
  // line can leave one there. Anywhere else it is no part of the line, which would read otherwise once the
  // lines before it were left out.
  while (line.starts_with(utf8_bom)) {
    if (number != 1 || bom_) note(at_line + " begins with a byte order mark.");
    bom_ = bom_ || number == 1;
    line.erase(0, utf8_bom.size());
  }
  const bool carriage_return = line.ends_with('\r');
  const std::string_view body = trimmed(std::string_view(line).substr(0, line.size() - (carriage_return ? 1 : 0)));
  if (body.empty() || body.front() == ';' || body.front() == '#') {
    chunks_.back().lines.push_back({std::move(line)});
    return;
  }
  const std::string_view end = carriage_return ? "\r" : "";
  if (body.front() == '[') {
    const auto close = body.find(']');
    const std::string name(trimmed(body.substr(1, close == std::string_view::npos ? close : close - 1)));
    if (name.empty()) {
      note(at_line + " is not a setting or a section header.");
      return;
    }
    if (close == std::string_view::npos) {
      note(at_line + " is a section header without its closing bracket.");
      line = "[" + name + "]" + std::string(end);
    } else if (const auto rest = trimmed(body.substr(close + 1));
               !rest.empty() && rest.front() != ';' && rest.front() != '#') {
      note(at_line + " holds more than a section header.");
      line = "[" + name + "]" + std::string(end);
    }
    section_ = name;
    start_chunk(name, std::move(line));
    return;
  }
  const auto equals = body.find('=');
  const std::string key(equals == std::string_view::npos ? std::string_view{} : trimmed(body.substr(0, equals)));
  if (key.empty()) {
    note(at_line + " is not a setting or a section header.");
    return;
  }
  if (section_.empty()) {
    note(at_line + " is a setting before any section header.");
    if (!opening_section.empty()) {
      section_ = opening_section;
      start_chunk(section_, "[" + section_ + "]" + std::string(end));
    }
  }
  std::string value(trimmed(body.substr(equals + 1)));
  std::size_t value_at = static_cast<std::size_t>(body.data() - line.data()) + equals + 1;
  while (value_at < line.size() && (line[value_at] == ' ' || line[value_at] == '\t')) ++value_at;
  if (numeric(section_, key) && !parse_number(value)) {
    const auto annotated = number_before_note(value);
    if (!annotated) {
      note(at_line + " gives " + key + " a value that is not a number.");
      return;
    }
    note(at_line + " has more than a number after " + key + ".");
    value = number_text(*annotated);
    line = line.substr(0, value_at) + value + std::string(end);
  }
  const std::string where = entry_key(section_, key);
  if (const auto earlier = entries_.find(where); earlier != entries_.end()) {
    note(at_line + " gives " + key + " a second time.");
    chunks_[earlier->second.chunk].lines[earlier->second.line].kept = false;
  }
  Chunk& chunk = chunks_.back();
  chunk.lines.push_back({std::move(line)});
  chunk.after_last_entry = chunk.lines.size();
  entries_[where] = {chunks_.size() - 1, chunk.lines.size() - 1, value_at, std::move(value)};
}

const std::string* SaveText::value(std::string_view section, std::string_view key) const {
  const auto found = entries_.find(entry_key(section, key));
  return found == entries_.end() ? nullptr : &found->second.value;
}

std::vector<std::string> SaveText::keys(std::string_view section) const {
  const std::string prefix = entry_key(section, "");
  std::vector<std::string> found;
  for (const auto& [where, place] : entries_) {
    if (where.starts_with(prefix)) found.push_back(where.substr(prefix.size()));
  }
  return found;
}

void SaveText::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string where = entry_key(section, key);
  if (const auto found = entries_.find(where); found != entries_.end()) {
    Place& place = found->second;
    std::string& line = chunks_[place.chunk].lines[place.line].text;
    const bool carriage_return = line.ends_with('\r');
    line.replace(place.value_at, std::string::npos, value);
    if (carriage_return) line.push_back('\r');
    place.value = value;
    return;
  }
  auto section_chunk = sections_.find(folded(section));
  if (section_chunk == sections_.end()) {
    const bool first = std::all_of(chunks_.begin(), chunks_.end(), [](const Chunk& c) {
      return std::none_of(c.lines.begin(), c.lines.end(), [](const Line& l) { return l.kept; });
    });
    if (!first) chunks_.back().lines.push_back({ending()});
    start_chunk(section, "[" + std::string(section) + "]" + ending());
    section_chunk = sections_.find(folded(section));
  }
  Chunk& chunk = chunks_[section_chunk->second];
  const std::string line = std::string(key) + " = ";
  chunk.lines.insert(chunk.lines.begin() + static_cast<std::ptrdiff_t>(chunk.after_last_entry),
                     {line + std::string(value) + ending()});
  entries_[where] = {section_chunk->second, chunk.after_last_entry, line.size(), std::string(value)};
  ++chunk.after_last_entry;
  final_newline_ = true;
}

std::string SaveText::text() const {
  std::string out(bom_ ? utf8_bom : "");
  bool first = true;
  for (const Chunk& chunk : chunks_) {
    for (const Line& line : chunk.lines) {
      if (!line.kept) continue;
      if (!first) out.push_back('\n');
      out += line.text;
      first = false;
    }
  }
  if (!first && final_newline_) out.push_back('\n');
  return out;
}

}  // namespace armcoach
