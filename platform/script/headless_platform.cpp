/*
 * Turns times to and from text and runs the fakes that keep state: a clock counted in ticks, open
 * questions, queued request answers and seeded picks. The answer to a question goes to the sink at
 * once, while one queued by send() waits for the next advance(), which moves the clock first.
 * Without a sink, answers are dropped.
 */
#include "platform/script/headless_platform.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/app.h"
#include "record/utc_time.h"

namespace armcoach {

std::string format_time(DateTime t) {
  const UtcTime utc = utc_time(t);
  std::string out = "0000-00-00T00:00:00";
  // Writes v right-aligned into the zeros of out[at, at + width).
  const auto put = [&out](std::size_t at, std::size_t width, std::int64_t v) {
    // Fills from the right until v or the field runs out: 7 in width 2 gives 07, and a five-digit
    // year loses its first digit.
    for (std::size_t i = at + width; i > at && v > 0; v /= 10) out[--i] = static_cast<char>('0' + v % 10);
  };
  put(0, 4, utc.date.year);
  put(5, 2, utc.date.month);
  put(8, 2, utc.date.day);
  put(11, 2, utc.time.hour);
  put(14, 2, utc.time.minute);
  put(17, 2, utc.time.second);
  return out;
}

std::optional<DateTime> parse_time(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  auto field = [&](std::size_t at, std::size_t len) -> std::optional<int> {
    int v = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + len, v);
    // from_chars stops at the first character that does not fit, so without the end check 3x would
    // pass as 3.
    if (error != std::errc{} || end != first + len) return std::nullopt;
    return v;
  };
  const auto y = field(0, 4);
  const auto mo = field(5, 2);
  const auto d = field(8, 2);
  const auto h = field(11, 2);
  const auto mi = field(14, 2);
  const auto s = field(17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  if (*mo < 1 || *mo > 12 || *d < 1 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  // The day has had no upper limit so far: 2026-04-31 becomes the day number of 1 May, whose day 1
  // differs from 31.
  const std::int64_t days = days_from_civil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d));
  if (civil_from_days(days).day != *d) return std::nullopt;  // 31 April and the like
  return days * seconds_per_day + std::int64_t{*h} * 3600 + std::int64_t{*mi} * 60 + *s;
}

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options, FileSystemCalls& calls)
    : storage_(options.data_dir, calls), start_(options.start), os_(options.os), random_(options.seed) {}

Ports HeadlessPlatform::ports() { return ports(*this, *this); }

Ports HeadlessPlatform::ports(Audio& audio, Dialogs& dialogs) {
  return {audio, storage_, *this, dialogs, *this, *this, *this, *this, *this, *this, *this};
}

void HeadlessPlatform::set_clock(DateTime t) {
  start_ = t;
  ticks_ = 0;
}

QuestionWas HeadlessPlatform::answer_question(std::optional<RequestId> id, Outcome outcome, std::int64_t value) {
  if (open_questions_.empty()) return QuestionWas::NotOpen;
  const auto it = id ? std::find(open_questions_.begin(), open_questions_.end(), *id) : open_questions_.end() - 1;
  if (it == open_questions_.end()) return QuestionWas::NotOpen;
  // Comes before the erase because `it` supplies the id; the sink must not change open_questions_,
  // or `it` would become invalid.
  if (sink_) sink_({*it, outcome, value});
  open_questions_.erase(it);
  return QuestionWas::Open;
}

void HeadlessPlatform::attach(App& app) {
  sink_ = [&app](const AsyncAnswer& a) { app.answer(a); };
}

void HeadlessPlatform::advance() {
  ++ticks_;
  deliver_due_answers();
}

void HeadlessPlatform::tick(App& app) {
  advance();
  app.tick();
}

void HeadlessPlatform::deliver_due_answers() {
  // The queue is emptied before the first delivery, so a request sent from within the sink waits
  // for the next tick.
  for (const AsyncAnswer& a : std::exchange(pending_answers_, {})) {
    if (sink_) sink_(a);
  }
}

CalendarDate HeadlessPlatform::date_of(DateTime t) const { return utc_time(t).date; }

TimeOfDay HeadlessPlatform::time_of_day(DateTime t) const { return utc_time(t).time; }

void HeadlessPlatform::ask_integer(RequestId id, std::string_view /*prompt*/, std::int64_t /*initial*/) {
  open_questions_.push_back(id);
}

std::size_t HeadlessPlatform::pick(std::size_t count) {
  // Multiply and shift (Lemire's way, as libstdc++ draws a uniform number from a 64-bit engine), spelled
  // out so that a seed picks the same with every standard library and on 32-bit builds (WebAssembly).
  const std::uint64_t range = count;
  const auto product = [this, range] {
    const std::uint64_t x = random_();
    const std::uint64_t lo_lo = (x & 0xffffffffU) * (range & 0xffffffffU);
    const std::uint64_t hi_lo = (x >> 32) * (range & 0xffffffffU);
    const std::uint64_t lo_hi = (x & 0xffffffffU) * (range >> 32);
    const std::uint64_t hi_hi = (x >> 32) * (range >> 32);
    // Cannot overflow: the largest lo_hi, (2^32 - 1)^2, plus two terms of at most 2^32 - 1 makes
    // exactly 2^64 - 1.
    const std::uint64_t middle = (lo_lo >> 32) + (hi_lo & 0xffffffffU) + lo_hi;
    return std::pair{hi_hi + (hi_lo >> 32) + (middle >> 32), x * range};
  };
  auto drawn = product();
  if (drawn.second < range) {
    // This is 2^64 mod range. For a range of 10 it is 6, so low halves 0 to 5 are drawn again,
    // which leaves each index equally likely.
    const std::uint64_t threshold = (0 - range) % range;
    while (drawn.second < threshold) drawn = product();
  }
  return static_cast<std::size_t>(drawn.first);
}

void HeadlessPlatform::send(RequestId id, const GraphRequest& /*request*/) {
  // The outcome is fixed here, so a later set_graph_result() affects only requests sent after it.
  pending_answers_.push_back({id, graph_result_, 0});
}

}  // namespace armcoach
