/*
 * Picks one of the app's languages for a locale name, a list of preferences or the desktop's
 * environment. Each wider question is reduced to the narrower one, so that matching happens in
 * language_of() alone, and a list with no match ends in English.
 */
#include "language/languages.h"

#include <string>
#include <vector>

namespace armcoach {

namespace {

// "pt-BR.UTF-8@euro" as "pt_br".
std::string normalised(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::string out;
  for (const char c : locale) {
    out.push_back(c == '-' ? '_' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c));
  }
  return out;
}

std::string_view language_part(std::string_view code) { return code.substr(0, code.find('_')); }

}  // namespace

std::optional<Language> language_of(std::string_view locale) {
  const std::string wanted = normalised(locale);
  if (wanted.empty()) return std::nullopt;
  for (const Language& l : languages) {
    if (normalised(l.code) == wanted) return l;
  }
  // Only after no full code matched, so that a regional entry is not hidden by an earlier one of
  // the same language; "pt_PT" lands here and gets pt_BR.
  for (const Language& l : languages) {
    if (language_part(normalised(l.code)) == language_part(wanted)) return l;
  }
  return std::nullopt;
}

Language preferred_language(std::span<const std::string_view> preferences) {
  for (const std::string_view p : preferences) {
    if (const auto l = language_of(p)) return *l;
  }
  return languages.front();
}

Language desktop_language(std::string_view language, std::string_view lc_all, std::string_view lc_messages,
                          std::string_view lang) {
  std::string_view locale = lang;
  // The last value set wins, so LC_ALL comes last to override LC_MESSAGES, and both override LANG.
  for (const std::string_view set : {lc_messages, lc_all}) {
    if (!set.empty()) locale = set;
  }
  std::vector<std::string_view> preferences;
  // gettext ignores LANGUAGE when the locale is the C locale, which asks for untranslated messages.
  const bool plain = locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
  if (!plain) {
    std::size_t at = 0;
    while (at <= language.size()) {
      const std::size_t end = std::min(language.find(':', at), language.size());
      // Empty items are skipped: "de_AT::fr" gives "de_AT" and "fr".
      if (end > at) preferences.push_back(language.substr(at, end - at));
      at = end + 1;
    }
  }
  // The locale comes after the LANGUAGE list, as its fallback; "C" or an empty locale matches
  // nothing and so gives English.
  preferences.push_back(locale);
  return preferred_language(preferences);
}

}  // namespace armcoach
