/*
 * Turns the language's code into a file path, reads the file whole and hands the bytes to the
 * parser; English, a file that can't be read and one that doesn't parse all end in the same empty
 * result.
 */
#include "platform/posix/catalogue_file.h"

#include <string>
#include <variant>

#include "platform/posix/directory_storage.h"

namespace armcoach {

std::optional<Catalogue> read_catalogue(const std::filesystem::path& locale, const Language& language, Log& log) {
  if (language.code == english_code) return std::nullopt;
  const std::filesystem::path path = locale / (std::string(language.code) + ".mo");
  const std::optional<std::string> bytes = file_contents(path);
  if (!bytes) {
    log.line("no catalogue at " + path.string() + "; the app speaks English");
    return std::nullopt;
  }
  auto read = Catalogue::read(*bytes);
  // The parser returns a catalogue or a text saying what is wrong, so once the text is ruled out
  // the std::get below cannot throw.
  if (auto* wrong = std::get_if<std::string>(&read)) {
    log.line("the catalogue " + path.string() + " does not read: " + *wrong + "; the app speaks English");
    return std::nullopt;
  }
  return std::get<Catalogue>(std::move(read));
}

}  // namespace armcoach
