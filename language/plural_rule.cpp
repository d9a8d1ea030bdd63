#include "language/plural_rule.h"

#include <cctype>
#include <charconv>
#include <string>
#include <utility>

namespace armcoach {

namespace {

using Op = PluralRule::Op;
using Node = PluralRule::Node;

// Deeper and longer than any language's rule, small enough that a hostile file costs neither the stack in
// reading nor time in each lookup.
constexpr int deepest = 40;
constexpr std::size_t most_nodes = 200;

// A recursive-descent reader of the expression, with C's precedence and associativity. Its recursion is
// bounded by `deepest`, whatever the file holds.
// NOLINTBEGIN(misc-no-recursion)
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<std::vector<Node>> expression() {
    const auto root = conditional(0);
    skip_blanks();
    if (!root || at_ < text_.size() || nodes_.size() > most_nodes) return std::nullopt;
    return std::move(nodes_);
  }

 private:
  using Result = std::optional<std::size_t>;

  void skip_blanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])) != 0) ++at_;
  }
  // Takes `token` if it comes next; "<" is not taken from "<=", nor "!" from "!=".
  bool take(std::string_view token) {
    skip_blanks();
    if (!text_.substr(at_).starts_with(token)) return false;
    const std::size_t after = at_ + token.size();
    if ((token == "<" || token == ">" || token == "!") && after < text_.size() && text_[after] == '=') return false;
    if ((token == "&" || token == "|") && after < text_.size() && text_[after] == token[0]) return false;
    at_ = after;
    return true;
  }
  std::size_t add(Node node) {
    nodes_.push_back(node);
    return nodes_.size() - 1;
  }

  Result conditional(int depth) {
    if (depth > deepest) return std::nullopt;
    const Result test = binary(0, depth);
    if (!test || !take("?")) return test;
    const Result yes = conditional(depth + 1);
    if (!yes || !take(":")) return std::nullopt;
    const Result no = conditional(depth + 1);
    if (!no) return std::nullopt;
    return add({Op::If, 0, *test, *yes, *no});
  }

  struct Level {
    std::string_view tokens[4];
    Op ops[4];
  };
  // Lowest binding first: ||, &&, equality, relations, sums, products.
  static constexpr Level levels[] = {
      {{"||"}, {Op::Or}},
      {{"&&"}, {Op::And}},
      {{"==", "!="}, {Op::Eq, Op::NotEq}},
      {{"<=", ">=", "<", ">"}, {Op::LessEq, Op::GreaterEq, Op::Less, Op::Greater}},
      {{"+", "-"}, {Op::Add, Op::Sub}},
      {{"*", "/", "%"}, {Op::Mul, Op::Div, Op::Mod}},
  };

  Result binary(std::size_t level, int depth) {
    if (level == std::size(levels)) return unary(depth);
    Result left = binary(level + 1, depth);
    while (left && nodes_.size() <= most_nodes) {
      const Level& l = levels[level];
      std::optional<Op> op;
      for (std::size_t i = 0; i < std::size(l.tokens) && !op; ++i) {
        if (!l.tokens[i].empty() && take(l.tokens[i])) op = l.ops[i];
      }
      if (!op) break;
      const Result right = binary(level + 1, depth);
      if (!right) return std::nullopt;
      left = add({*op, 0, *left, *right, 0});
    }
    return left;
  }

  Result unary(int depth) {
    if (depth > deepest) return std::nullopt;
    if (take("!")) {
      const Result operand = unary(depth + 1);
      if (!operand) return std::nullopt;
      return add({Op::Not, 0, *operand, 0, 0});
    }
    if (take("(")) {
      const Result inner = conditional(depth + 1);
      if (!inner || !take(")")) return std::nullopt;
      return inner;
    }
    if (take("n")) return add({Op::N, 0, 0, 0, 0});
    skip_blanks();
    std::uint64_t number = 0;
    const char* begin = text_.data() + at_;
    const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), number);
    if (error != std::errc{}) return std::nullopt;
    at_ += static_cast<std::size_t>(end - begin);
    return add({Op::Number, number, 0, 0, 0});
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<Node> nodes_;
};
// NOLINTEND(misc-no-recursion)

// The text of `name=` up to its ';' (or the end), in a header field of `name=value;` pairs.
std::optional<std::string_view> part_of(std::string_view field, std::string_view name) {
  std::size_t at = 0;
  while (at < field.size()) {
    const std::size_t end = std::min(field.find(';', at), field.size());
    std::string_view part = field.substr(at, end - at);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())) != 0) part.remove_prefix(1);
    if (part.starts_with(name)) {
      std::string_view rest = part.substr(name.size());
      while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())) != 0) rest.remove_prefix(1);
      if (rest.starts_with('=')) return rest.substr(1);
    }
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() : forms_(2), nodes_{{Op::N}, {Op::Number, 1}, {Op::NotEq, 0, 0, 1}} {}

std::optional<PluralRule> PluralRule::read(std::string_view field) {
  const auto count = part_of(field, "nplurals");
  const auto expression = part_of(field, "plural");
  if (!count || !expression) return std::nullopt;
  std::string_view digits = *count;
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back())) != 0) digits.remove_suffix(1);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front())) != 0) digits.remove_prefix(1);
  std::size_t forms = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), forms);
  if (error != std::errc{} || end != digits.data() + digits.size() || forms < 1 || forms > 6) return std::nullopt;
  auto nodes = Reader(*expression).expression();
  if (!nodes) return std::nullopt;
  return PluralRule(forms, std::move(*nodes));
}

std::size_t PluralRule::form_of(std::uint64_t n) const {
  // Operands come before the nodes that use them, so one pass in order evaluates the whole expression; both
  // sides of ?: are evaluated, which is harmless as nothing in a rule has an effect.
  std::vector<std::uint64_t> values(nodes_.size());
  for (std::size_t i = 0; i < nodes_.size(); ++i) values[i] = value(nodes_[i], values, n);
  const std::uint64_t index = values.back();
  return index < forms_ ? static_cast<std::size_t>(index) : 0;
}

std::uint64_t PluralRule::value(const Node& x, const std::vector<std::uint64_t>& values, std::uint64_t n) {
  const auto a = [&] { return values.at(x.a); };
  const auto b = [&] { return values.at(x.b); };
  switch (x.op) {
    case Op::N: return n;
    case Op::Number: return x.value;
    case Op::Not: return a() == 0 ? 1 : 0;
    case Op::Mul: return a() * b();
    // Division by zero gives 0 rather than trapping: a broken rule picks a form, never ends the app.
    case Op::Div: { const std::uint64_t d = b(); return d == 0 ? 0 : a() / d; }
    case Op::Mod: { const std::uint64_t d = b(); return d == 0 ? 0 : a() % d; }
    case Op::Add: return a() + b();
    case Op::Sub: return a() - b();
    case Op::Less: return a() < b() ? 1 : 0;
    case Op::Greater: return a() > b() ? 1 : 0;
    case Op::LessEq: return a() <= b() ? 1 : 0;
    case Op::GreaterEq: return a() >= b() ? 1 : 0;
    case Op::Eq: return a() == b() ? 1 : 0;
    case Op::NotEq: return a() != b() ? 1 : 0;
    case Op::And: return a() != 0 && b() != 0 ? 1 : 0;
    case Op::Or: return a() != 0 || b() != 0 ? 1 : 0;
    case Op::If: return a() != 0 ? b() : values.at(x.c);
  }
  return 0;
}

}  // namespace armcoach
