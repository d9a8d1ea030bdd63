// The languages the app speaks, and which of them a user's locale names ("de_DE.UTF-8", "pt-BR", the
// desktop's LANGUAGE list, the browser's preferred languages).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace armcoach {

struct Language {
  // The catalogue's name (po/CODE.po) and what --lang takes.
  std::string_view code;
  // The language's name in itself, for a menu of languages.
  std::string_view name;
};

// English first: the screens' own words, with no catalogue.
inline constexpr std::array<Language, 8> languages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"es", "Espa\u00f1ol"},
    {"fr", "Fran\u00e7ais"},
    {"pt_BR", "Portugu\u00eas (Brasil)"},
    {"it", "Italiano"},
    {"pl", "Polski"},
    {"tr", "T\u00fcrk\u00e7e"},
}};
inline constexpr std::string_view english_code = languages.front().code;
static_assert(english_code == "en");

constexpr bool every_language_once() {
  for (std::size_t i = 0; i < languages.size(); ++i) {
    for (std::size_t j = i + 1; j < languages.size(); ++j) {
      if (languages[i].code == languages[j].code || languages[i].name == languages[j].name) return false;
    }
  }
  return true;
}
static_assert(every_language_once(), "a code names one catalogue and a menu shows each name once");

// The language a locale name asks for: the one of the same code (case, '-' or '_' and any ".charset" or
// "@modifier" aside), else the one of the same language ("de_AT" is German, "pt" Brazilian Portuguese);
// nothing for a locale we do not speak, "C" and "POSIX" included.
std::optional<Language> language_of(std::string_view locale);

// The first of the user's preferences, most wanted first, that the app speaks; English when none is.
Language preferred_language(std::span<const std::string_view> preferences);

// The desktop's choice from its environment, as gettext makes it: LANGUAGE (a ':' list) unless the locale is
// "C", then the first set of LC_ALL, LC_MESSAGES and LANG. Empty values count as unset.
Language desktop_language(std::string_view language, std::string_view lc_all, std::string_view lc_messages,
                          std::string_view lang);

}  // namespace armcoach
