/*
 * Parses a compiled gettext catalogue held in memory and answers lookups of translated texts.
 * Reading checks the magic number, takes the positions of two tables from the file's header, then
 * walks both in step, copying each pair of strings into a map and taking the plural rule from the
 * entry whose original is empty. Lookups use only that map and rule, and fall back to the caller's
 * English.
 */
#include "language/catalogue.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace armcoach {

namespace {

constexpr std::uint32_t magic = 0x950412de;

// The file's 32-bit words, in whichever byte order its magic number says it was written in.
class Words {
 public:
  // Any first word other than the magic number turns swapping on, so at() means something only
  // once is_catalogue() has said yes.
  explicit Words(std::string_view bytes) : bytes_(bytes) {
    if (const auto first = raw(0)) swapped_ = *first != magic;
  }
  [[nodiscard]] bool is_catalogue() const {
    const auto first = raw(0);
    return first && (*first == magic || swap(*first) == magic);
  }
  [[nodiscard]] std::optional<std::uint32_t> at(std::size_t offset) const {
    const auto word = raw(offset);
    if (!word) return std::nullopt;
    return swapped_ ? swap(*word) : *word;
  }
  // The string of `length` bytes at `offset`, which must lie inside the file.
  [[nodiscard]] std::optional<std::string_view> string(std::uint32_t length, std::uint32_t offset) const {
    // Testing the offset first keeps the subtraction from wrapping below zero; adding offset and
    // length instead could overflow 32 bits.
    if (offset > bytes_.size() || length > bytes_.size() - offset) return std::nullopt;
    return bytes_.substr(offset, length);
  }

 private:
  [[nodiscard]] std::optional<std::uint32_t> raw(std::size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      // Assembled lowest byte first whatever the host's own order; the unsigned cast keeps a byte
      // such as 0xde from becoming negative.
      word |= std::uint32_t{static_cast<unsigned char>(bytes_[offset + i])} << (8 * i);
    }
    return word;
  }
  static std::uint32_t swap(std::uint32_t w) {
    return (w >> 24) | ((w >> 8) & 0xff00U) | ((w << 8) & 0xff0000U) | (w << 24);
  }

  std::string_view bytes_;
  bool swapped_ = false;
};

// Gives at least one part, even for an empty string, which is what lets text() call front()
// without a check.
std::vector<std::string> split_at_nul(std::string_view s) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t nul = s.find('\0', at);
    parts.emplace_back(s.substr(at, nul == std::string_view::npos ? std::string_view::npos : nul - at));
    if (nul == std::string_view::npos) return parts;
    at = nul + 1;
  }
}

// The value of a header field ("Plural-Forms: ...\n"), if the header has it.
std::optional<std::string_view> header_field(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  while (at < header.size()) {
    const std::size_t end = std::min(header.find('\n', at), header.size());
    const std::string_view line = header.substr(at, end - at);
    if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':') {
      return line.substr(name.size() + 1);
    }
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::variant<Catalogue, std::string> Catalogue::read(std::string_view bytes) {
  const Words words(bytes);
  if (!words.is_catalogue()) return std::string("it is not a compiled message catalogue");
  const auto revision = words.at(4);
  const auto count = words.at(8);
  const auto originals = words.at(12);
  const auto translations = words.at(16);
  if (!revision || !count || !originals || !translations) return std::string("it is cut short");
  // The major revision sits in the upper 16 bits: 0 and 1 pass, while 0x00020000 gives 2 and is
  // refused.
  if ((*revision >> 16) > 1) return std::string("it is of a later format than this reader knows");

  Catalogue catalogue;
  for (std::uint32_t i = 0; i < *count; ++i) {
    // A table entry is eight bytes, a length and then an offset: with a table at 28, entry 2 has
    // its length at 44 and its offset at 48. A count too large for the file fails no later than
    // the first entry past the end.
    const std::size_t o = std::size_t{*originals} + std::size_t{i} * 8;
    const std::size_t t = std::size_t{*translations} + std::size_t{i} * 8;
    const auto o_length = words.at(o);
    const auto o_offset = words.at(o + 4);
    const auto t_length = words.at(t);
    const auto t_offset = words.at(t + 4);
    if (!o_length || !o_offset || !t_length || !t_offset) return std::string("its tables are cut short");
    const auto original = words.string(*o_length, *o_offset);
    const auto translation = words.string(*t_length, *t_offset);
    if (!original || !translation) return std::string("a string lies outside the file");
    // The empty original marks the header, which is not stored as a text; without a Plural-Forms
    // field the default English rule stays.
    if (original->empty()) {
      if (const auto field = header_field(*translation, "Plural-Forms")) {
        auto rule = PluralRule::read(*field);
        if (!rule) return std::string("its plural rule does not read");
        catalogue.rule_ = std::move(*rule);
      }
      continue;
    }
    // A plural's original is its singular and plural with a NUL between; it is found by the singular.
    const std::string_view singular = original->substr(0, original->find('\0'));
    // Both strings are copied, so `bytes` may go once read() returns; of two entries with the same
    // singular, the later wins.
    catalogue.forms_.insert_or_assign(std::string(singular), split_at_nul(*translation));
  }
  return catalogue;
}

// The view returned points into the catalogue or is the caller's own argument, so it must not
// outlive either.
std::string_view Catalogue::text(std::string_view english) const {
  if (english.empty()) return english;
  const auto found = forms_.find(english);
  if (found == forms_.end() || found->second.front().empty()) return english;
  return found->second.front();
}

std::string_view Catalogue::count(std::string_view one, std::string_view other, std::uint64_t n) const {
  const auto found = forms_.find(one);
  const std::size_t form = rule_.form_of(n);
  // An entry may hold fewer forms than the rule counts: if the rule gives 2 and only two strings
  // are stored, English is used, chosen by English's own rule.
  if (found == forms_.end() || form >= found->second.size() || found->second.at(form).empty()) {
    return n == 1 ? one : other;
  }
  return found->second.at(form);
}

}  // namespace armcoach
