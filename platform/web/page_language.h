// The language the page speaks: the catalogue the page fetched for it, or English until one is taken; and
// which of the app's languages the browser's list of preferred languages asks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "language/catalogue.h"
#include "runtime/ports/log.h"
#include "runtime/ports/messages.h"

namespace armcoach {

// Whether the page's catalogue was taken.
enum class Spoken { Catalogue, English };

class PageLanguage final : public Messages {
 public:
  // The catalogue in `mo`; English, with why on the log, when the bytes are none, and the page stays English.
  Spoken take(std::string_view mo, Log& log);

  [[nodiscard]] std::string_view text(std::string_view english) const override;
  [[nodiscard]] std::string_view count(std::string_view one, std::string_view other,
                                       std::uint64_t n) const override;

 private:
  std::optional<Catalogue> catalogue_;
};

// The code of the first language of `wanted` (the page's list, most wanted first, joined by commas: the
// user's choice in the menu, then navigator.languages) that the app speaks; "en" when none is.
std::string_view page_language(std::string_view wanted);

// The languages for the page's menu, each code with its name in itself, English first:
// [{"code":"en","name":"English"},…].
std::string languages_json();

}  // namespace armcoach
