#include "programme/save_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "programme/number_text.h"

namespace armcoach {

namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds ASCII letters alone, whatever the locale, so the bytes of longer UTF-8 sequences pass
// through unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), lower);
  return out;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// A line without its carriage return and the blanks around it, as the reader tells what it is.
std::string_view body_of(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return trimmed(line);
}

// Whether a line held is a setting: every line held that is no header, comment or blank is one.
bool is_setting(std::string_view line) {
  const std::string_view body = body_of(line);
  return !body.empty() && body.front() != ';' && body.front() != '#' && body.front() != '[';
}

// A setting's key and value, as the reader splits its line, and where in the line its value begins.
struct Setting {
  std::string_view key;
  std::string_view value;
  std::size_t value_at = 0;
};

Setting setting_in(std::string_view line) {
  const std::string_view body = body_of(line);
  const std::size_t equals = std::min(body.find('='), body.size());
  Setting setting{trimmed(body.substr(0, equals)), trimmed(body.substr(std::min(equals + 1, body.size()))), 0};
  setting.value_at = static_cast<std::size_t>(body.data() - line.data()) + equals + 1;
  while (setting.value_at < line.size() && blank(line[setting.value_at])) ++setting.value_at;
  return setting;
}

// A setting's key alone: what comes before the first equals sign, which no blank before the key can hold.
std::string_view key_in(std::string_view setting_line) { return trimmed(setting_line.substr(0, setting_line.find('='))); }

// A setting's value alone: what comes after the first equals sign, but for the line's carriage return.
std::string_view value_in(std::string_view setting_line) {
  if (setting_line.ends_with('\r')) setting_line.remove_suffix(1);
  return trimmed(setting_line.substr(setting_line.find('=') + 1));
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
  // Eighteen digits stay below 10^18 and so fit 64 bits without overflow; longer digit strings
  // take the general hash below.
  constexpr std::size_t longest_day = 18;
  // A leading zero keeps a key out of this branch, so 07 is hashed as text and 7 as a number; they
  // are different keys.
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
  // Letters are lowered before hashing because find compares hashes first: Day and DAY must give
  // the same one. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over
  // the upper bits.
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(lower(c))) * prime;
  return mixed(hash);
}

// Writes a code point in one to four bytes: the lead byte holds the length and the top bits, and
// the bytes after it six bits apiece. 0xE9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29. The caller
// must pass no surrogate, which is not checked here.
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
  // The least code point that needs this length; a smaller result means an overlong form, such as
  // C0 AF for a plain slash.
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
  // A sequence cut off by the end of the text is invalid, and the check also keeps the loop below
  // within bounds.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3FU);
  }
  // Refuses overlong forms, values above the last Unicode code point and the surrogates, which
  // UTF-8 does not encode.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The line mended into UTF-8, every byte that is no part of a UTF-8 sequence taken as the Latin-1 letter it is
// in the older encodings; nothing when the line is UTF-8 already and needs no mending.
std::optional<std::string> mended_utf8(std::string_view line) {
  std::optional<std::string> out;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t length = utf8_sequence(line, at);
    // The copy starts at the first bad byte, with the good part before it, so a valid line costs
    // no allocation.
    if (length == 0 && !out) out = std::string(line.substr(0, at));
    if (length == 0) {
      // One byte is consumed, not a whole sequence, so that valid text right after it is still
      // recognised. In "caf" followed by the byte E9, the E9 asks for two more bytes, finds none,
      // and becomes C3 A9.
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
  // The first two characters decide: "[s" in two-byte units is 5B 00 73 00 in little-endian order
  // and 00 5B 00 73 in big-endian order.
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
  // Stops before an odd last byte, which is half a unit and is dropped.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const std::uint32_t u = unit(i);
    // A high surrogate needs a complete second unit after it, hence i + 3. The pair D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of 2 skips the low half.
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < text.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // A surrogate without its partner stands for no character and becomes U+FFFD, so the output
    // remains valid UTF-8.
    append_utf8(out, u >= 0xD800 && u < 0xE000 ? replacement : u);
  }
  return out;
}

// A number followed by a note (`1040 ; done`), as a person may annotate a value.
std::optional<double> number_before_note(std::string_view value) {
  // A note at position 0 leaves no number in front of it. For "1040 ; done" the part before the
  // note is "1040 ", whose blank parse_number allows.
  const auto note = value.find_first_of(";#");
  if (note == std::string_view::npos || note == 0) return std::nullopt;
  return parse_number(value.substr(0, note));
}

// How many settings follow each section's headers, by folded name, as the first character of each line tells;
// those before any header count for `opening_section`. A count is only the size a table is first made at, so a
// line this look takes otherwise than the reader does costs a table's growth at most.
std::map<std::string, std::size_t, std::less<>> settings_per_section(std::string_view text,
                                                                      std::string_view opening_section) {
  std::map<std::string, std::size_t, std::less<>> counts;
  std::size_t* count = &counts[folded(opening_section)];
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trimmed(text.substr(start, end - start));
    if (line.starts_with('[')) {
      count = &counts[folded(trimmed(line.substr(1, line.find(']') - 1)))];
    } else if (line.find('=') != std::string_view::npos) {
      ++*count;
    }
    start = end + 1;
  }
  return counts;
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
  section_ = section_id("");
  if (text.empty()) return;
  // Every line held ends at a newline, the last one too.
  read_.reserve(text.size() + 1);
  read_.assign(text).push_back('\n');
  edits_from_ = read_.size();
  // Room for every line at once spares a long file's copies as it grows, and a little more for the days the app
  // logs before it reads the file again.
  const auto newlines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  lines_.reserve(newlines + 1 + newlines / 8);
  const Reading reading{numeric, opening_section, settings_per_section(text, opening_section)};
  make_room_for(sections_[section_], reading);
  std::size_t number = 1;
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    read_line(start, end - start, number, reading);
    start = end + 1;
  }
  compact_if_mostly_unheld();
}

void SaveText::note(std::string_view pattern, std::size_t line, std::string_view key) {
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

// Returns the index of a section and creates the section on first use. Names that differ in ASCII
// case share an index. Creating one may move sections_, so no reference into it may be held across
// this call.
std::size_t SaveText::section_id(std::string_view name) {
  std::string key = folded(name);
  const auto [found, added] = section_ids_.try_emplace(key, sections_.size());
  if (added) sections_.push_back({std::move(key)});
  return found->second;
}

void SaveText::start_chunk(std::size_t section) {
  sections_[section].last_chunk = chunks_.size();
  chunks_.push_back({section, lines_.size(), lines_.size(), lines_.size(), {}});
}

void SaveText::keep_line(std::string_view line, std::optional<Line> at) {
  if (at) {
    lines_.push_back(*at);
    held_ += line.size() + 1;
  } else {
    push_line(line);
  }
  chunks_.back().end = lines_.size();
}

std::size_t SaveText::push_line(std::string_view text) {
  lines_.push_back(edits_from_ + edits_.size());
  edits_.append(text).push_back('\n');
  held_ += text.size() + 1;
  return lines_.size() - 1;
}

std::string_view SaveText::line_at(Line at) const {
  const std::string_view held =
      at < edits_from_ ? std::string_view(read_).substr(at) : std::string_view(edits_).substr(at - edits_from_);
  return held.substr(0, held.find('\n'));
}

std::string_view SaveText::key_of(std::size_t index) const { return key_in(text_of(index)); }

void SaveText::read_line(std::size_t at, std::size_t length, std::size_t number, const Reading& reading) {
  std::string_view line = std::string_view(read_).substr(at, length);
  // Where the line held is the text's own bytes; empty once it is mended into `fixed`.
  std::optional<Line> own = at;
  std::string fixed;
  if (line.find('\0') != std::string_view::npos) {
    note("Line {line} holds a NUL byte.", number);
    fixed = line;
    std::erase(fixed, '\0');
    line = fixed;
    own.reset();
  }
  if (auto mended = mended_utf8(line)) {
    note("Line {line} is not UTF-8 text.", number);
    fixed = std::move(*mended);
    line = fixed;
    own.reset();
  }
  // A byte order mark belongs at the start of the file, where a reader skips it; bytes taken out of the first
  // line can leave one there. Anywhere else it is no part of the line, which would read otherwise once the
  // lines before it were left out.
  while (line.starts_with(utf8_bom)) {
    if (number != 1 || bom_) note("Line {line} begins with a byte order mark.", number);
    bom_ = bom_ || number == 1;
    line.remove_prefix(utf8_bom.size());
    if (own) *own += utf8_bom.size();
  }
  const bool carriage_return = line.ends_with('\r');
  const std::string_view body = body_of(line);
  if (body.empty() || body.front() == ';' || body.front() == '#') {
    keep_line(line, own);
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
    std::string header;
    if (close == std::string_view::npos) {
      note("Line {line} is a section header without its closing bracket.", number);
      header = "[" + name + "]" + std::string(end);
    } else if (const auto rest = trimmed(body.substr(close + 1));
               !rest.empty() && rest.front() != ';' && rest.front() != '#') {
      note("Line {line} holds more than a section header.", number);
      header = "[" + name + "]" + std::string(end);
    }
    section_ = section_id(name);
    make_room_for(sections_[section_], reading);
    start_chunk(section_);
    if (header.empty()) {
      keep_line(line, own);
    } else {
      keep_line(header, std::nullopt);
    }
    chunks_.back().after_last_entry = chunks_.back().end;
    return;
  }
  const Setting setting = setting_in(line);
  if (body.find('=') == std::string_view::npos || setting.key.empty()) {
    note("Line {line} is not a setting or a section header.", number);
    return;
  }
  if (sections_[section_].name.empty()) {
    note("Line {line} is a setting before any section header.", number);
    if (!reading.opening_section.empty()) {
      section_ = section_id(reading.opening_section);
      make_room_for(sections_[section_], reading);
      start_chunk(section_);
      keep_line("[" + std::string(reading.opening_section) + "]" + std::string(end), std::nullopt);
      chunks_.back().after_last_entry = chunks_.back().end;
    }
  }
  std::string annotated;
  if (reading.numeric(sections_[section_].name, setting.key) && !parse_number(setting.value)) {
    const auto number_read = number_before_note(setting.value);
    if (!number_read) {
      note("Line {line} gives {key} a value that is not a number.", number, setting.key);
      return;
    }
    note("Line {line} has more than a number after {key}.", number, setting.key);
    annotated.assign(line.substr(0, setting.value_at)).append(number_text(*number_read)).append(end);
    own.reset();
  }
  keep_line(annotated.empty() ? line : annotated, own);
  Chunk& chunk = chunks_.back();
  chunk.after_last_entry = chunk.end;
  const std::size_t index = lines_.size() - 1;
  Section& section = sections_[section_];
  make_room(section);
  std::size_t& slot = section.slots[slot_of(section, setting.key, key_hash(setting.key))];
  if (slot != 0) {
    note("Line {line} gives {key} a second time.", number, setting.key);
    // The last one counts, and the first is written no more.
    held_ -= text_of(slot - 1).size() + 1;
    lines_[slot - 1] = left_out;
  } else {
    ++section.entries;
  }
  slot = index + 1;
}

std::size_t SaveText::slot_of(const Section& section, std::string_view key, std::uint64_t hash) const {
  const std::vector<std::size_t>& slots = section.slots;
  const std::size_t mask = slots.size() - 1;
  std::size_t at = hash & mask;
  for (std::size_t step = 1; slots[at] != 0 && !same_name(key_of(slots[at] - 1), key); ++step) {
    at = (at + step) & mask;
  }
  return at;
}

void SaveText::make_room_for(Section& section, const Reading& reading) {
  const auto expected = reading.expected.find(section.name);
  if (section.entries != 0 || expected == reading.expected.end()) return;
  std::size_t size = section.slots.size();
  while (4 * expected->second > 3 * size) size *= 2;
  if (size != section.slots.size()) section.slots.assign(size, 0);
}

void SaveText::make_room(Section& section) {
  // Three quarters full at most, so that a search ends at a free slot after a step or two.
  if (4 * (section.entries + 1) <= 3 * section.slots.size()) return;
  std::vector<std::size_t> larger(2 * section.slots.size());
  const std::size_t mask = larger.size() - 1;
  for (const std::size_t slot : section.slots) {
    if (slot == 0) continue;
    std::size_t at = key_hash(key_of(slot - 1)) & mask;
    for (std::size_t step = 1; larger[at] != 0; ++step) at = (at + step) & mask;
    larger[at] = slot;
  }
  section.slots = std::move(larger);
}

std::optional<std::size_t> SaveText::find(std::string_view section, std::string_view key) const {
  const auto id = section_ids_.find(folded(section));
  if (id == section_ids_.end()) return std::nullopt;
  const Section& found = sections_[id->second];
  const std::size_t slot = found.slots[slot_of(found, key, key_hash(key))];
  if (slot == 0) return std::nullopt;
  return slot - 1;
}

std::optional<std::string_view> SaveText::value(std::string_view section, std::string_view key) const {
  const auto index = find(section, key);
  if (!index) return std::nullopt;
  return value_in(text_of(*index));
}

void SaveText::each_setting(std::string_view section,
                            const std::function<void(std::string_view key, std::string_view value)>& visit) const {
  const auto id = section_ids_.find(folded(section));
  if (id == section_ids_.end()) return;
  const auto visit_line = [&](std::size_t index) {
    if (lines_[index] == left_out) return;
    const std::string_view held = text_of(index);
    if (!is_setting(held)) return;
    const Setting setting = setting_in(held);
    visit(setting.key, setting.value);
  };
  for (const Chunk& chunk : chunks_) {
    if (chunk.section != id->second) continue;
    for (std::size_t index = chunk.begin; index < chunk.after_last_entry; ++index) visit_line(index);
    for (const std::size_t index : chunk.added) visit_line(index);
  }
}

void SaveText::set(std::string_view section, std::string_view key, std::string_view value) {
  // Each new line is made before the text it may be a view of moves.
  if (const auto index = find(section, key)) {
    const std::string_view held = text_of(*index);
    std::string changed(held.substr(0, setting_in(held).value_at));
    changed.append(value);
    if (held.ends_with('\r')) changed.push_back('\r');
    replace_line(*index, changed);
    return;
  }
  std::string entry(key);
  entry.append(" = ").append(value).append(ending());
  const std::string_view new_key = std::string_view(entry).substr(0, key.size());
  const std::size_t id = section_id(section);
  if (sections_[id].last_chunk == no_chunk) {
    std::string header(1, '[');
    header.append(section).append("]").append(ending());
    const bool first = std::all_of(lines_.begin(), lines_.end(), [](Line at) { return at == left_out; });
    start_chunk(id);
    if (!first) push_line(ending());
    push_line(header);
    Chunk& chunk = chunks_.back();
    chunk.end = lines_.size();
    chunk.after_last_entry = chunk.end;
  }
  const std::size_t index = push_line(entry);
  chunks_[sections_[id].last_chunk].added.push_back(index);
  Section& found = sections_[id];
  make_room(found);
  found.slots[slot_of(found, new_key, key_hash(new_key))] = index + 1;
  ++found.entries;
  final_newline_ = true;
}

void SaveText::replace_line(std::size_t index, std::string_view text) {
  const std::string_view held = text_of(index);
  held_ = held_ - held.size() + text.size();
  if (text.size() <= held.size()) {
    const Line at = lines_[index];
    char* const place = at < edits_from_ ? read_.data() + at : edits_.data() + (at - edits_from_);
    std::copy(text.begin(), text.end(), place);
    place[text.size()] = '\n';
  } else {
    lines_[index] = edits_from_ + edits_.size();
    edits_.append(text).push_back('\n');
  }
  compact_if_mostly_unheld();
}

void SaveText::compact_if_mostly_unheld() {
  if (2 * held_ >= read_.size() + edits_.size()) return;
  std::string packed;
  packed.reserve(held_);
  for (Line& at : lines_) {
    if (at == left_out) continue;
    const std::string_view held = line_at(at);
    at = packed.size();
    packed.append(held).push_back('\n');
  }
  read_ = std::move(packed);
  edits_ = std::string();
  edits_from_ = read_.size();
}

std::string SaveText::text() const {
  std::string out(bom_ ? utf8_bom : "");
  out.reserve(out.size() + held_);
  bool any = false;
  const auto put = [&](std::size_t index) {
    if (lines_[index] == left_out) return;
    out.append(text_of(index)).push_back('\n');
    any = true;
  };
  for (const Chunk& chunk : chunks_) {
    for (std::size_t index = chunk.begin; index < chunk.after_last_entry; ++index) put(index);
    for (const std::size_t index : chunk.added) put(index);
    for (std::size_t index = chunk.after_last_entry; index < chunk.end; ++index) put(index);
  }
  if (any && !final_newline_) out.pop_back();
  return out;
}

}  // namespace armcoach
