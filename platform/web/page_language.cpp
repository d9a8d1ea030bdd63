/*
 * Answers texts from the catalogue once one is taken and with the caller's own English until then,
 * and turns the page's comma-joined wishes into one language code.
 */
#include "platform/web/page_language.h"

#include <variant>
#include <vector>

#include "language/languages.h"

namespace armcoach {

Spoken PageLanguage::take(std::string_view mo, Log& log) {
  auto read = Catalogue::read(mo);
  if (const auto* problem = std::get_if<std::string>(&read)) {
    log.line("armcoach: the language's catalogue is not used, so the app speaks English: " + *problem);
    return Spoken::English;
  }
  catalogue_.emplace(std::move(std::get<Catalogue>(read)));
  return Spoken::Catalogue;
}

std::string_view PageLanguage::text(std::string_view english) const {
  return catalogue_ ? catalogue_->text(english) : english;
}

std::string_view PageLanguage::count(std::string_view one, std::string_view other, std::uint64_t n) const {
  if (catalogue_) return catalogue_->count(one, other, n);
  // Only 1 takes `one`; 0 takes `other`, as 2 does.
  return n == 1 ? one : other;
}

std::string_view page_language(std::string_view wanted) {
  std::vector<std::string_view> list;
  while (!wanted.empty()) {
    const auto comma = wanted.find(',');
    // For "de,en" the first pass cuts "de" and leaves "en"; then no comma is found, substr takes
    // the whole rest and the loop ends.
    list.push_back(wanted.substr(0, comma));
    wanted = comma == std::string_view::npos ? std::string_view() : wanted.substr(comma + 1);
  }
  return preferred_language(list).code;
}

std::string languages_json() {
  // The names are the table's own words, with no character that JSON would have to escape.
  std::string out = "[";
  for (const Language& l : languages) {
    // More than the opening bracket means an entry stands before this one.
    if (out.size() > 1) out += ',';
    out.append(R"({"code":")").append(l.code).append(R"(","name":")").append(l.name).append("\"}");
  }
  return out + "]";
}

}  // namespace armcoach
