// savedata.ini's text as a careful reader reads it: its sections and entries, what kept it from reading whole,
// and the text to write back, which keeps every line the app did not change byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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

// The text is held once, as read; every line is a place in it, and every entry is found by its line, from which
// its key and value are read again when asked for. So the memory a text takes stays near its own size, however
// many entries it holds.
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
  // Section and key names are matched without regard to case, as INI files are. The value is a view of the
  // text held, good until the next `set`.
  [[nodiscard]] std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
  // Each setting of a section, its key as the text writes it and its value, in the order of the text.
  void each_setting(std::string_view section,
                    const std::function<void(std::string_view key, std::string_view value)>& visit) const;
  // A key is a name without an equals sign, blanks around it or a line break; the value is one line, read back
  // without the blanks around it. Either may be a view of this text.
  void set(std::string_view section, std::string_view key, std::string_view value);
  // The text to write: every line as read, but for the ones that did not read whole (put right or left out)
  // and the values set since; new entries go after the last entry of their section.
  [[nodiscard]] std::string text() const;

 private:
  // A line is where it begins in the text held (in `read_` below `edits_from_`, in `edits_` from there on); it
  // ends at the next newline, which every line held has.
  using Line = std::size_t;
  // Where a line left out was: a key given once more, whose first line the text no longer writes.
  static constexpr Line left_out = static_cast<Line>(-1);
  // The lines between two headers, or before the first; its lines are a run of `lines_`, and the entries set
  // since it was read go after its last entry.
  struct Chunk {
    std::size_t section = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t after_last_entry = 0;  // within [begin, end]
    std::vector<std::size_t> added;    // indices in `lines_`, in the order set
  };
  // A section's entries are found by an open-addressing table of their lines' indices (plus one; 0 where free),
  // in which the day numbers that most keys are lie in the order of their days: reading a long file then walks
  // the table instead of jumping about it. Triangular probing keeps a key that falls among a run of days from
  // walking the run.
  struct Section {
    std::string name;  // folded
    std::size_t last_chunk = no_chunk;
    std::vector<std::size_t> slots = std::vector<std::size_t>(16);
    std::size_t entries = 0;
  };
  // The section of the lines before the first header, which has no chunk of its own to add entries to.
  static constexpr std::size_t no_chunk = static_cast<std::size_t>(-1);

  // What the reader goes by while it reads: the numeric keys, the section of the settings before any header, and
  // how many settings each section's headers lead, as a first look at the lines counted them (by folded name).
  struct Reading {
    IsNumeric numeric;
    std::string_view opening_section;
    std::map<std::string, std::size_t, std::less<>> expected;
  };
  void read_line(std::size_t at, std::size_t length, std::size_t number, const Reading& reading);
  // Makes a section's table once at the size its expected entries need, instead of through every size below it.
  static void make_room_for(Section& section, const Reading& reading);
  void note(std::string_view pattern, std::size_t line, std::string_view key = {});
  std::size_t section_id(std::string_view name);
  // Begins a chunk of a section at the end of the lines; its header is the next line kept.
  void start_chunk(std::size_t section);
  // Keeps a line at the end of the chunk being read: the text's own bytes from `at`, or, without it, a line
  // mended, which goes with the edits.
  void keep_line(std::string_view line, std::optional<Line> at);
  // Adds a new line at the end of the lines, and of the edits; its index.
  std::size_t push_line(std::string_view text);
  [[nodiscard]] std::string_view line_at(Line at) const;
  [[nodiscard]] std::string_view text_of(std::size_t index) const { return line_at(lines_[index]); }
  [[nodiscard]] std::string_view key_of(std::size_t index) const;
  // The slot of `key` in its section's table: the one that holds its line, or the free one where it would go.
  [[nodiscard]] std::size_t slot_of(const Section& section, std::string_view key, std::uint64_t hash) const;
  // The index of the line of `key`, when the section has it.
  [[nodiscard]] std::optional<std::size_t> find(std::string_view section, std::string_view key) const;
  // Makes room in a section's table for one more entry.
  void make_room(Section& section);
  // Puts `text` in the place of the line at `index`: over it where it fits, else at the end of the edits.
  void replace_line(std::size_t index, std::string_view text);
  // Writes the lines held anew, without the bytes no line holds any more, once those are most of the text.
  void compact_if_mostly_unheld();
  [[nodiscard]] std::string ending() const { return crlf_ ? "\r" : ""; }

  std::string read_;             // the text read, each line with its newline
  std::string edits_;            // the lines mended or set since, each with its newline
  std::size_t edits_from_ = 0;   // where `edits_` begins among the lines' places: read_'s size
  std::size_t held_ = 0;         // the bytes of the lines held, with their newlines
  std::vector<Line> lines_;
  std::vector<Chunk> chunks_{Chunk{}};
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
