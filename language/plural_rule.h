// A catalogue's rule for plural forms, as its header writes it ("nplurals=3; plural=(n==1 ? 0 : ...);"): the
// C expression of n that gives the index of the form a count takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace armcoach {

class PluralRule {
 public:
  // English's rule: one form for 1, the other for every other number.
  PluralRule();

  // Reads the value of a header's Plural-Forms field; nothing when it is not a rule (a syntax error, an
  // operator outside the C subset a rule may use, nesting deeper than any real rule, no form at all).
  static std::optional<PluralRule> read(std::string_view field);

  [[nodiscard]] std::size_t forms() const { return forms_; }
  // The index of the form for n, below forms(); an expression that gives a larger index picks the first form.
  [[nodiscard]] std::size_t form_of(std::uint64_t n) const;

  enum class Op { N, Number, Not, Mul, Div, Mod, Add, Sub, Less, Greater, LessEq, GreaterEq, Eq, NotEq, And, Or, If };
  struct Node {
    Op op = Op::N;
    std::uint64_t value = 0;
    // Operands, by index into nodes_: a for the unary, a and b for the binary, a ? b : c.
    std::size_t a = 0;
    std::size_t b = 0;
    std::size_t c = 0;
  };

 private:
  PluralRule(std::size_t forms, std::vector<Node> nodes) : forms_(forms), nodes_(std::move(nodes)) {}
  // The value of node `x` for n, its operands' values already in `values`.
  static std::uint64_t value(const Node& x, const std::vector<std::uint64_t>& values, std::uint64_t n);

  std::size_t forms_;
  // The expression's nodes, operands before the nodes that use them; the last is the root.
  std::vector<Node> nodes_;
};

}  // namespace armcoach
