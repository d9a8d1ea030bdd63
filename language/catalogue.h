// A language's catalogue: the translations of the app's English texts, read from the compiled form the
// gettext tools write (.mo), with the language's plural rule from its header. The app's own reader, so that
// every platform (the browser's C library has no working gettext) looks texts up the same way.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "language/plural_rule.h"
#include "runtime/ports/messages.h"

namespace armcoach {

class Catalogue final : public Messages {
 public:
  // The catalogue in `bytes`, or what is wrong with them in one sentence (not a catalogue, cut short, a
  // string outside the file, a plural rule that does not read).
  static std::variant<Catalogue, std::string> read(std::string_view bytes);

  // A text the catalogue lacks, or translates as empty, stays English.
  [[nodiscard]] std::string_view text(std::string_view english) const override;
  [[nodiscard]] std::string_view count(std::string_view one, std::string_view other,
                                       std::uint64_t n) const override;

  [[nodiscard]] std::size_t size() const { return forms_.size(); }
  [[nodiscard]] const PluralRule& rule() const { return rule_; }

 private:
  Catalogue() = default;

  // Each English text (a plural's by its singular) with its forms: one for a text, the rule's for a plural. A
  // tree, not a hash table: a text is found among a few hundred in a few comparisons, and an app without hash
  // tables spares the browser's module their code and their table of primes.
  std::map<std::string, std::vector<std::string>, std::less<>> forms_;
  PluralRule rule_;
};

}  // namespace armcoach
