#include "runtime/ports/frame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <utility>

namespace armcoach {

std::vector<std::string> texts_in_reading_order(const Frame& frame) {
  std::vector<const TextCall*> found;
  // A text's y is the top of its first line, so two texts on one line share it.
  std::vector<Point> places;
  for (const DrawCall& call : frame.calls) {
    if (const auto* text = std::get_if<TextCall>(&call)) {
      found.push_back(text);
      places.push_back(text->at);
    }
  }
  std::vector<std::string> out;
  out.reserve(found.size());
  for (const std::size_t i : reading_order(places)) out.push_back(found[i]->text);
  return out;
}

namespace {

// Past this many pairs of calls the comparison costs more than drawing everything again; every call then counts
// as changed, which redraws the whole picture.
constexpr std::size_t most_pairs_compared = std::size_t{1} << 20;

void add_once(std::vector<DrawCall>& out, const DrawCall& call) {
  if (std::find(out.begin(), out.end(), call) == out.end()) out.push_back(call);
}

// Where a call stands against the calls that both pictures draw in the same order. A byte each: a vector of
// bools would bring the module the code of its packed bits.
enum class Order : unsigned char { Outside, Common };

// Which calls of `a` and of `b` lie outside a longest sequence of calls that both draw in the same order.
std::pair<std::vector<Order>, std::vector<Order>> outside_common_order(std::span<const DrawCall> a,
                                                                       std::span<const DrawCall> b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<Order> a_out(n, Order::Outside);
  std::vector<Order> b_out(m, Order::Outside);
  if (n == 0 || m == 0 || n * m > most_pairs_compared) return {std::move(a_out), std::move(b_out)};
  // common[i][j]: the length of the longest common order of a[i..] and b[j..].
  std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
  const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      common[at(i, j)] = a[i] == b[j] ? common[at(i + 1, j + 1)] + 1
                                      : std::max(common[at(i + 1, j)], common[at(i, j + 1)]);
    }
  }
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (a[i] == b[j]) {
      a_out[i++] = Order::Common;
      b_out[j++] = Order::Common;
    } else if (common[at(i + 1, j)] >= common[at(i, j + 1)]) {
      ++i;
    } else {
      ++j;
    }
  }
  return {std::move(a_out), std::move(b_out)};
}

}  // namespace

std::vector<DrawCall> changes(const Frame& before, const Frame& after) {
  const std::span<const DrawCall> a = before.calls;
  const std::span<const DrawCall> b = after.calls;
  // Most frames differ in a call or two: what they share at both ends needs no comparing.
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
    ++tail;
  }
  const auto a_middle = a.subspan(head, a.size() - head - tail);
  const auto b_middle = b.subspan(head, b.size() - head - tail);
  const auto [a_out, b_out] = outside_common_order(a_middle, b_middle);
  std::vector<DrawCall> out;
  for (std::size_t i = 0; i < a_middle.size(); ++i) {
    if (a_out[i] == Order::Outside) add_once(out, a_middle[i]);
  }
  for (std::size_t j = 0; j < b_middle.size(); ++j) {
    if (b_out[j] == Order::Outside) add_once(out, b_middle[j]);
  }
  return out;
}

bool only_loops_moved(const Frame& before, const Frame& after) {
  if (before.calls.size() != after.calls.size()) return false;
  bool moved = false;
  for (std::size_t i = 0; i < before.calls.size(); ++i) {
    const DrawCall& a = before.calls[i];
    const DrawCall& b = after.calls[i];
    if (a == b) continue;
    const auto* was = std::get_if<ImageCall>(&a);
    const auto* is = std::get_if<ImageCall>(&b);
    if (was == nullptr || is == nullptr || !was->loop.runs() || was->name != is->name || was->at != is->at ||
        was->loop != is->loop) {
      return false;
    }
    moved = true;
  }
  // Beside the calls, the frames must be alike; compared field by field, for this runs on every tick that a
  // loop runs and a copy of the frame would cost more than the comparing.
  const auto beside_calls = [](const Frame& f) {
    return std::tie(f.screen, f.title, f.bands, f.way_out, f.reading, f.announcement, f.page_actions);
  };
  return moved && beside_calls(before) == beside_calls(after);
}

}  // namespace armcoach
