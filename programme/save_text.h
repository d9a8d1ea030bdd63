// savedata.ini's text as a careful reader reads it: its sections and entries, what kept it from reading whole,
// and the text to write back, which keeps every line the app did not change byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ports/messages.h"

namespace armcoach {

// What kept a text from reading whole, for a user: an English sentence whose places the file's own details
// fill ({line} the line's number, {key} its key; {lines} a count, with `plural` its English plural), so that a
// catalogue translates the sentence and a language puts them where its word order wants them.
struct TextProblem {
  std::string_view pattern;  // empty when the text read whole
  std::string_view plural;   // empty unless the sentence says a count
  std::uint64_t number = 0;  // the line, or the count
  std::string key;

  [[nodiscard]] bool empty() const { return pattern.empty(); }
  [[nodiscard]] std::string in(const Messages& words) const;
  [[nodiscard]] std::string english() const;
};

class SaveText {
 public:
  // Whether the value of a key is read as a number.
  using IsNumeric = bool (*)(std::string_view section, std::string_view key);

  SaveText() = default;
  // A line that does not read whole is read as far as it makes sense (a header without its bracket is still
  // that header; a number followed by a note is that number) or left out; of a key given twice the last counts.
  // Keys before the first header belong to `opening_section`, when one is named: a file that lost its first
  // line still holds that section's entries, and the text written puts its header back in front of them.
  SaveText(std::string_view text, IsNumeric numeric, std::string_view opening_section = {});

  // Empty when the text read whole; otherwise the first thing that did not.
  [[nodiscard]] const TextProblem& problem() const { return problem_; }
  // Section and key names are matched without regard to case, as INI files are.
  [[nodiscard]] const std::string* value(std::string_view section, std::string_view key) const;
  // The keys of a section, in lower case, in no particular order.
  [[nodiscard]] std::vector<std::string> keys(std::string_view section) const;
  void set(std::string_view section, std::string_view key, std::string_view value);
  // The text to write: every line as read, but for the ones that did not read whole (put right or left out)
  // and the values set since; new entries go after the last entry of their section.
  [[nodiscard]] std::string text() const;

 private:
  struct Line {
    std::string text;  // without its newline; a carriage return before it stays
    bool kept = true;
  };
  struct Chunk {
    std::vector<Line> lines;           // the header first, but in the chunk before the first header
    std::size_t after_last_entry = 0;  // where a new entry of this chunk's section goes
  };
  struct Slot {
    std::uint64_t hash = 0;  // the entry's, so that a search reads no other entry
    std::size_t entry = 0;   // one more than the entry's index; 0 where free
  };
  // A section's entries are found by an open-addressing table of their indices, in which the day numbers that
  // most keys are lie in the order of their days: reading a long file then walks the table instead of jumping
  // about it, and costs the same per line however long the file is.
  struct Section {
    std::string name;  // folded
    std::size_t last_chunk = no_chunk;
    std::vector<Slot> slots = std::vector<Slot>(16);
    std::size_t entries = 0;
  };
  struct Place {
    std::size_t section = 0;
    std::string key;  // folded
    std::size_t chunk = 0;
    std::size_t line = 0;
    std::size_t value_at = 0;  // where the value starts in the line
    std::string value;
  };
  // The section of the lines before the first header, which has no chunk of its own to add entries to.
  static constexpr std::size_t no_chunk = static_cast<std::size_t>(-1);

  void read_line(std::string line, int number, IsNumeric numeric, std::string_view opening_section);
  void note(std::string_view pattern, int line, std::string_view key = {});
  std::size_t section_id(std::string_view name);
  void start_chunk(std::string_view section, std::string header);
  [[nodiscard]] const Place* find(std::size_t section, std::string_view key, std::uint64_t hash) const;
  [[nodiscard]] const Place* find(std::string_view section, std::string_view key) const;
  void add(Place place, std::uint64_t hash);
  [[nodiscard]] std::string ending() const { return crlf_ ? "\r" : ""; }

  std::vector<Chunk> chunks_{Chunk{}};
  std::vector<Place> entries_;  // in the order they were read or added
  std::vector<Section> sections_;
  // By folded name. A file has a handful of sections; a tree finds them as fast as a hash table would, and
  // spares the browser's module a hash table's code and its table of primes.
  std::map<std::string, std::size_t, std::less<>> section_ids_;
  std::size_t section_ = 0;  // of the line being read
  TextProblem problem_;
  bool bom_ = false;
  bool crlf_ = false;
  bool final_newline_ = true;
};

}  // namespace armcoach
