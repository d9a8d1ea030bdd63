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

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

bool same_folded(std::string_view text, std::string_view folded_text) {
  return text.size() == folded_text.size() &&
         std::equal(text.begin(), text.end(), folded_text.begin(), [](char a, char b) { return lower(a) == b; });
}

// A key that is a day number, the way the writer forms it, is its own hash: a section's days then lie side by
// side in its table. Only the bits above a million days are mixed, so that keys many table sizes apart (which a
// hand-edited file may hold) cannot all fall on one slot. Other keys: FNV-1a over the folded key, mixed, since
// the table takes the low bits, where FNV differs little between keys that differ in their last letters.
std::uint64_t key_hash(std::string_view key) {
  const auto mixed = [](std::uint64_t hash) {
    hash ^= hash >> 33U;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33U;
    return hash;
  };
  constexpr std::size_t longest_day = 18;
  if (!key.empty() && key.size() <= longest_day && (key.size() == 1 || key.front() != '0') &&
      std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::uint64_t day = 0;
    for (const char c : key) day = day * 10 + static_cast<std::uint64_t>(c - '0');
    constexpr unsigned block = 20;
    return (day & ((1ULL << block) - 1)) ^ (mixed(day >> block) << block);
  }
  constexpr std::uint64_t basis = 14695981039346656037ULL;
  constexpr std::uint64_t prime = 1099511628211ULL;
  std::uint64_t hash = basis;
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(lower(c))) * prime;
  return mixed(hash);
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
    problem_.pattern = "The file is UTF-16 text, not UTF-8.";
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
  // An entry is a line with an equals sign: room for them all at once spares a long file's copies as it grows.
  entries_.reserve(std::min(std::count(text.begin(), text.end(), '='), std::count(text.begin(), text.end(), '\n')) + 1);
  section_ = section_id("");
  int number = 1;
  for (std::size_t start = 0; !text.empty() && start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    read_line(std::string(text.substr(start, end - start)), number, numeric, opening_section);
    start = end + 1;
  }
}

void SaveText::note(std::string_view pattern, int line, std::string_view key) {
  if (problem_.empty()) problem_ = {pattern, {}, static_cast<std::uint64_t>(line), std::string(key)};
}

std::string TextProblem::in(const Messages& words) const {
  const std::string said = std::to_string(number);
  return filled(plural.empty() ? words.text(pattern) : words.count(pattern, plural, number),
                {{"line", said}, {"lines", said}, {"key", key}});
}

std::string TextProblem::english() const {
  static const English english;
  return in(english);
}

std::size_t SaveText::section_id(std::string_view name) {
  std::string key = folded(name);
  const auto [found, added] = section_ids_.try_emplace(key, sections_.size());
  if (added) sections_.push_back({std::move(key)});
  return found->second;
}

void SaveText::start_chunk(std::string_view section, std::string header) {
  sections_[section_id(section)].last_chunk = chunks_.size();
  Chunk chunk;
  chunk.lines.push_back({std::move(header)});
  chunk.after_last_entry = 1;
  chunks_.push_back(std::move(chunk));
}

void SaveText::read_line(std::string line, int number, IsNumeric numeric, std::string_view opening_section) {
  if (line.find('\0') != std::string::npos) {
    note("Line {line} holds a NUL byte.", number);
    std::erase(line, '\0');
  }
  if (auto mended = mended_utf8(line)) {
    note("Line {line} is not UTF-8 text.", number);
    line = std::move(*mended);
  }
  // A byte order mark belongs at the start of the file, where a reader skips it; bytes taken out of the first
  // line can leave one there. Anywhere else it is no part of the line, which would read otherwise once the
  // lines before it were left out.
  while (line.starts_with(utf8_bom)) {
    if (number != 1 || bom_) note("Line {line} begins with a byte order mark.", number);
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
      note("Line {line} is not a setting or a section header.", number);
      return;
    }
    if (close == std::string_view::npos) {
      note("Line {line} is a section header without its closing bracket.", number);
      line = "[" + name + "]" + std::string(end);
    } else if (const auto rest = trimmed(body.substr(close + 1));
               !rest.empty() && rest.front() != ';' && rest.front() != '#') {
      note("Line {line} holds more than a section header.", number);
      line = "[" + name + "]" + std::string(end);
    }
    section_ = section_id(name);
    start_chunk(name, std::move(line));
    return;
  }
  const auto equals = body.find('=');
  const std::string key(equals == std::string_view::npos ? std::string_view{} : trimmed(body.substr(0, equals)));
  if (key.empty()) {
    note("Line {line} is not a setting or a section header.", number);
    return;
  }
  if (sections_[section_].name.empty()) {
    note("Line {line} is a setting before any section header.", number);
    if (!opening_section.empty()) {
      section_ = section_id(opening_section);
      start_chunk(opening_section, "[" + std::string(opening_section) + "]" + std::string(end));
    }
  }
  std::string value(trimmed(body.substr(equals + 1)));
  std::size_t value_at = static_cast<std::size_t>(body.data() - line.data()) + equals + 1;
  while (value_at < line.size() && (line[value_at] == ' ' || line[value_at] == '\t')) ++value_at;
  const std::string& section = sections_[section_].name;
  if (numeric(section, key) && !parse_number(value)) {
    const auto annotated = number_before_note(value);
    if (!annotated) {
      note("Line {line} gives {key} a value that is not a number.", number, key);
      return;
    }
    note("Line {line} has more than a number after {key}.", number, key);
    value = number_text(*annotated);
    line = line.substr(0, value_at) + value + std::string(end);
  }
  Chunk& chunk = chunks_.back();
  chunk.lines.push_back({std::move(line)});
  chunk.after_last_entry = chunk.lines.size();
  const std::uint64_t hash = key_hash(key);
  Place place{section_, folded(key), chunks_.size() - 1, chunk.lines.size() - 1, value_at, std::move(value)};
  if (const Place* earlier = find(section_, key, hash)) {
    note("Line {line} gives {key} a second time.", number, key);
    chunks_[earlier->chunk].lines[earlier->line].kept = false;
    // The last one counts, in the place of the first.
    entries_[static_cast<std::size_t>(earlier - entries_.data())] = std::move(place);
    return;
  }
  add(std::move(place), hash);
}

const SaveText::Place* SaveText::find(std::size_t section, std::string_view key, std::uint64_t hash) const {
  const std::vector<Slot>& slots = sections_[section].slots;
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = hash & mask; slots[at].entry != 0; at = (at + 1) & mask) {
    if (slots[at].hash != hash) continue;
    const Place& place = entries_[slots[at].entry - 1];
    if (same_folded(key, place.key)) return &place;
  }
  return nullptr;
}

const SaveText::Place* SaveText::find(std::string_view section, std::string_view key) const {
  const auto id = section_ids_.find(folded(section));
  return id == section_ids_.end() ? nullptr : find(id->second, key, key_hash(key));
}

void SaveText::add(Place place, std::uint64_t hash) {
  Section& section = sections_[place.section];
  entries_.push_back(std::move(place));
  const auto put = [](std::vector<Slot>& slots, Slot slot) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots[at].entry != 0) at = (at + 1) & mask;
    slots[at] = slot;
  };
  // Half full at most, so that a search ends at a free slot after a step or two.
  if (2 * ++section.entries > section.slots.size()) {
    std::vector<Slot> larger(2 * section.slots.size());
    for (const Slot& slot : section.slots) {
      if (slot.entry != 0) put(larger, slot);
    }
    section.slots = std::move(larger);
  }
  put(section.slots, {hash, entries_.size()});
}

const std::string* SaveText::value(std::string_view section, std::string_view key) const {
  const Place* found = find(section, key);
  return found == nullptr ? nullptr : &found->value;
}

std::vector<std::string> SaveText::keys(std::string_view section) const {
  std::vector<std::string> found;
  for (const Place& place : entries_) {
    if (same_folded(section, sections_[place.section].name)) found.push_back(place.key);
  }
  return found;
}

void SaveText::set(std::string_view section, std::string_view key, std::string_view value) {
  if (const Place* found = find(section, key)) {
    Place& place = entries_[static_cast<std::size_t>(found - entries_.data())];
    std::string& line = chunks_[place.chunk].lines[place.line].text;
    const bool carriage_return = line.ends_with('\r');
    line.replace(place.value_at, std::string::npos, value);
    if (carriage_return) line.push_back('\r');
    place.value = value;
    return;
  }
  const std::size_t id = section_id(section);
  if (sections_[id].last_chunk == no_chunk) {
    const bool first = std::all_of(chunks_.begin(), chunks_.end(), [](const Chunk& c) {
      return std::none_of(c.lines.begin(), c.lines.end(), [](const Line& l) { return l.kept; });
    });
    if (!first) chunks_.back().lines.push_back({ending()});
    std::string header(1, '[');
    header.append(section).append("]").append(ending());
    start_chunk(section, std::move(header));
  }
  const std::size_t chunk_index = sections_[id].last_chunk;
  Chunk& chunk = chunks_[chunk_index];
  const std::string line = std::string(key) + " = ";
  chunk.lines.insert(chunk.lines.begin() + static_cast<std::ptrdiff_t>(chunk.after_last_entry),
                     {line + std::string(value) + ending()});
  add({id, folded(key), chunk_index, chunk.after_last_entry, line.size(), std::string(value)}, key_hash(key));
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
