// Catalogues written in a test as the gettext tools compile them, for the readers of .mo files.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace armcoach::testing {

// A catalogue compiled on a little-endian machine, or on a big-endian one: readers take either.
enum class ByteOrder { Little, Big };

// A compiled catalogue as msgfmt lays it out: the header, then the two tables of (length, offset), then the
// strings.
inline std::string mo_file(const std::vector<std::pair<std::string, std::string>>& entries,
                           ByteOrder order = ByteOrder::Little) {
  const auto word = [order](std::string& out, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) {
      const int byte = order == ByteOrder::Big ? 3 - i : i;
      out.push_back(static_cast<char>((w >> (8 * byte)) & 0xffU));
    }
  };
  const auto n = static_cast<std::uint32_t>(entries.size());
  std::string head;
  std::string strings;
  const std::uint32_t strings_at = 28 + 16 * n;
  std::string originals;
  std::string translations;
  for (const auto& [original, translation] : entries) {
    word(originals, static_cast<std::uint32_t>(original.size()));
    word(originals, strings_at + static_cast<std::uint32_t>(strings.size()));
    strings.append(original).push_back('\0');
  }
  for (const auto& [original, translation] : entries) {
    word(translations, static_cast<std::uint32_t>(translation.size()));
    word(translations, strings_at + static_cast<std::uint32_t>(strings.size()));
    strings.append(translation).push_back('\0');
  }
  for (const std::uint32_t w : {0x950412deU, 0U, n, 28U, 28 + 8 * n, 0U, 0U}) word(head, w);
  return head + originals + translations + strings;
}

}  // namespace armcoach::testing
