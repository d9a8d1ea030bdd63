/*
 * Carries the app's port calls over into JavaScript. The EM_JS functions take only numbers and
 * pointers into the module's memory, so the C++ code below copies string views into
 * zero-terminated strings, widens ids and times to double, and writes larger values as one JSON
 * text. Most calls end in Module.host, while the time, calendar and random functions ask the
 * browser's Date and crypto directly. Each pointer is read before its JavaScript function returns,
 * so a temporary string has to live only for the length of the call.
 */
#include "platform/web/web_ports.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/web/page_json.h"
#include "runtime/controller.h"

// The page hands its host object to the module as Module.host (app.js); each function below is one call
// to it. Numbers that may pass 32 bits travel as doubles.
// NOLINTBEGIN: EM_JS spells JavaScript functions as C declarations.
// The frame as one JSON text, parsed once on the page's side.
EM_JS(void, armcoach_present, (const char* json, size_t size), { Module.host.present(JSON.parse(UTF8ToString(json, size))); });
EM_JS(void, armcoach_play, (const char* sound), { Module.host.play(UTF8ToString(sound)); });
EM_JS(void, armcoach_vibrate, (int milliseconds), { Module.host.vibrate(milliseconds); });
EM_JS(void, armcoach_plan_sounds, (const char* json, size_t size),
      { Module.host.planSounds(JSON.parse(UTF8ToString(json, size))); });
EM_JS(void, armcoach_open_link, (const char* url), { Module.host.openLink(UTF8ToString(url)); });
// Date.now() counts milliseconds and the app whole seconds, so 1700000000999 becomes 1700000000.
EM_JS(double, armcoach_now_seconds, (), { return Math.floor(Date.now() / 1000); });
// Day, month, year, hour, minute and second of a moment in the browser's time zone, into six ints.
EM_JS(void, armcoach_local_time, (double seconds, int* out), {
  const d = new Date(seconds * 1000);
  const fields = [d.getDate(), d.getMonth() + 1, d.getFullYear(), d.getHours(), d.getMinutes(), d.getSeconds()];
  HEAP32.set(fields, out >> 2);
});
// setDate carries a day outside the month into its neighbours: 31 January plus 1 asks for day 32
// and gives 1 February, and a negative count steps back the same way.
EM_JS(double, armcoach_add_days, (double seconds, int days), {
  const d = new Date(seconds * 1000);
  d.setDate(d.getDate() + days);
  return Math.floor(d.getTime() / 1000);
});
EM_JS(void, armcoach_keep_screen_on, (), { Module.host.keepScreenOn(); });
EM_JS(int, armcoach_reduced_motion, (), { return Module.host.reducedMotion() ? 1 : 0; });
EM_JS(void, armcoach_ask_integer, (double id, const char* prompt, double initial),
      { Module.host.askInteger(id, UTF8ToString(prompt), initial); });
EM_JS(void, armcoach_show_message, (const char* text), { Module.host.showMessage(UTF8ToString(text)); });
EM_JS(void, armcoach_schedule_reminder, (double at, const char* title, const char* body, const char* tag),
      { Module.host.scheduleReminder(at, UTF8ToString(title), UTF8ToString(body), UTF8ToString(tag)); });
EM_JS(int, armcoach_has_share_sheet, (), { return Module.host.hasShareSheet() ? 1 : 0; });
EM_JS(void, armcoach_share, (double id, const char* text, const char* title, const char* url),
      { Module.host.share(id, UTF8ToString(text), UTF8ToString(title), UTF8ToString(url)); });
EM_JS(void, armcoach_log, (const char* text), { Module.host.log(UTF8ToString(text)); });
EM_JS(int, armcoach_random_word, (), { return crypto.getRandomValues(new Uint32Array(1))[0]; });
// slice copies the bytes out of the module's memory, so the host can hold on to them after the C++
// string is gone or the memory has grown; a view into HEAPU8 would not last.
EM_JS(void, armcoach_persist, (const char* name, const char* bytes, size_t size, double version), {
  Module.host.persist(UTF8ToString(name), bytes ? HEAPU8.slice(bytes, bytes + size) : null, version);
});
// NOLINTEND

namespace armcoach {

// A string_view need not end in a zero byte, which UTF8ToString looks for when it gets no size;
// the copy supplies it.
void WebAudio::play(std::string_view sound) { armcoach_play(std::string(sound).c_str()); }

void WebAudio::vibrate(int milliseconds) { armcoach_vibrate(milliseconds); }

// The page schedules them on its audio clock, in seconds from now.
void WebAudio::plan(const std::vector<PlannedSound>& sounds) {
  JsonWriter planned;
  planned.open_array();
  for (const PlannedSound& s : sounds) {
    planned.open_object().key("name").text(s.name);
    // The cast comes before the division to keep fractions of a second: half of ticks_per_second
    // gives 0.5, not 0.
    planned.key("after").number(static_cast<double>(s.in_ticks) / ticks_per_second).close_object();
  }
  // Kept in a local because the pointer and the size must come from one string that outlives the
  // call.
  const std::string text = planned.close_array().take();
  armcoach_plan_sounds(text.data(), text.size());
}

void WebBrowser::open_url(std::string_view url) {
  // The caller learns nothing of a refused link, as the method returns nothing; the log line is
  // its one trace.
  if (!is_web_link(url)) {
    log_.line("armcoach: not a web address, not opened: " + std::string(url));
    return;
  }
  armcoach_open_link(std::string(url).c_str());
}

DateTime WebClock::now() { return static_cast<DateTime>(armcoach_now_seconds()); }

namespace {

// The fields are known only by position, in the order armcoach_local_time writes them: date_of
// takes 0 to 2 and time_of_day 3 to 5, so a change of order there must be made in both. The array
// needs room for all six ints, which are written straight into it.
std::array<int, 6> local_time(DateTime t) {
  std::array<int, 6> fields{1, 1, 1970, 0, 0, 0};
  armcoach_local_time(static_cast<double>(t), fields.data());
  return fields;
}

}  // namespace

CalendarDate WebClock::date_of(DateTime t) const {
  const auto f = local_time(t);
  return {f[0], f[1], f[2]};
}

TimeOfDay WebClock::time_of_day(DateTime t) const {
  const auto f = local_time(t);
  return {f[3], f[4], f[5]};
}

DateTime WebClock::add_days(DateTime t, int days) const {
  return static_cast<DateTime>(armcoach_add_days(static_cast<double>(t), days));
}

void WebDevice::keep_screen_on() { armcoach_keep_screen_on(); }

Motion WebDevice::motion() const { return armcoach_reduced_motion() != 0 ? Motion::Reduced : Motion::Full; }

namespace {

// The browser's crypto.getRandomValues, a word at a time (std::random_device would read the same, but brings
// the library's error messages and their printf).
struct PageEntropy {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFF'FFFF; }
  // A word from 2^31 up arrives as a negative int. The cast brings it back, so -1 becomes
  // 4294967295 and the whole range promised by min and max can occur.
  result_type operator()() const { return static_cast<result_type>(armcoach_random_word()); }
};

}  // namespace

// count must be at least 1, since count - 1 is the highest index returned: 3 gives 0, 1 or 2. The
// distribution spreads the words evenly, where a plain remainder would favour the low indexes.
std::size_t WebRandom::pick(std::size_t count) {
  PageEntropy source;
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(source);
}

void WebLog::line(std::string_view text) { armcoach_log(std::string(text).c_str()); }

void WebDialogs::ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) {
  // A double holds whole numbers exactly up to 2^53; an id or initial value beyond that would be
  // rounded on its way to the page.
  armcoach_ask_integer(static_cast<double>(id), std::string(prompt).c_str(), static_cast<double>(initial));
}

void WebDialogs::show_message(std::string_view text) { armcoach_show_message(std::string(text).c_str()); }

void WebNotifications::schedule(const Reminder& r) {
  armcoach_schedule_reminder(static_cast<double>(r.at), r.title.c_str(), r.body.c_str(), r.tag.c_str());
}

namespace {

// A call as the page takes it, with its enums by name: a looping picture says how it loops, for the page shows
// it apart from its canvas and runs its frames itself.
struct PageCall {
  // The caller's own writer, so that each call adds its object to the array calls_json has open.
  JsonWriter& out;
  void operator()(const ImageCall& c) const {
    out.open_object().key("kind").text("image").key("name").text(c.name).key("frame").whole(c.frame);
    out.key("x").whole(c.at.x).key("y").whole(c.at.y);
    // A still picture gets no loop key at all. For a looping one the ticks become milliseconds,
    // with 1000.0 keeping the division from cutting fractions: a frame lasting a quarter of
    // ticks_per_second gives 250.
    if (c.loop.runs()) {
      out.key("loop").open_object().key("frames").whole(c.loop.frames);
      out.key("frame_ms").number(c.loop.ticks_per_frame * 1000.0 / ticks_per_second).close_object();
    }
    out.close_object();
  }
  void operator()(const TextCall& c) const {
    out.open_object().key("kind").text("text");
    // The enum's value is the index, so font_styles must stay in the order of the enum; at() stops
    // on a font without an entry instead of reading past the table.
    out.key("font").text(font_styles.at(static_cast<std::size_t>(c.font)).name);
    out.key("x").whole(c.at.x).key("y").whole(c.at.y);
    // Whatever is not Center goes out as left, and below whatever is not Black as white, so a new
    // enum value needs its own name here.
    out.key("align").text(c.align == Align::Center ? "center" : "left");
    out.key("colour").text(c.colour == Colour::Black ? "black" : "white");
    out.key("text").text(c.text).close_object();
  }
};

void calls_json(JsonWriter& out, std::string_view name, const std::vector<DrawCall>& calls) {
  out.key(name).open_array();
  // visit chooses the overload by the kind of call, and a new kind in DrawCall does not compile
  // until PageCall takes it. The order of the vector is kept.
  for (const DrawCall& call : calls) std::visit(PageCall{out}, call);
  out.close_array();
}

}  // namespace

// Writes the object in one pass, so every array and object must be closed before the next key of
// the level above. All top-level keys are written for each frame, an empty list as an empty array.
void present(const Frame& frame, const std::vector<DrawCall>& changed, std::string_view announcement) {
  JsonWriter out;
  out.open_object().key("screen").whole(static_cast<std::int64_t>(frame.screen)).key("title").text(frame.title);
  out.key("texts").open_array();
  for (const std::string& text : texts_in_reading_order(frame)) out.text(text);
  out.close_array().key("bands").open_array();
  for (const LabelledBand& band : frame.bands) {
    out.open_object().key("label").text(band.label);
    out.key("x").whole(band.rect.x).key("y").whole(band.rect.y);
    out.key("width").whole(band.rect.w).key("height").whole(band.rect.h);
    out.key("pass").text(band.pass == Pass::Through ? "through" : "held").key("name").text(band.spoken);
    // The page focuses a new screen's first band that is not destructive.
    if (band.role == Role::Destructive) out.mark("destructive");
    out.close_object();
  }
  out.close_array();
  calls_json(out, "calls", frame.calls);
  calls_json(out, "changed", changed);
  out.key("reading").text(frame.reading == Reading::WhenRead ? "when_read" : "as_they_change");
  out.key("announcement").text(announcement).key("page_actions").open_array();
  for (const PageAction action : frame.page_actions) {
    // An action without a name here is left out of the array, so a new PageAction reaches the page
    // only once it has a line of its own.
    if (action == PageAction::AddToCalendar) out.text("add_to_calendar");
  }
  const std::string text = out.close_array().close_object().take();
  armcoach_present(text.data(), text.size());
}

void persist(const StoredFile& file) {
  // Absent contents go over as a null pointer, which asks for deletion. Contents of zero bytes
  // still have a pointer, so an emptied file is stored as empty and not deleted.
  armcoach_persist(file.name.c_str(), file.contents ? file.contents->data() : nullptr,
                   file.contents ? file.contents->size() : 0, static_cast<double>(file.version));
}

bool has_share_sheet() { return armcoach_has_share_sheet() != 0; }

// Matches OpenShareSheet, so it can serve as WebFacebook's opener. Nothing is returned here: the
// outcome goes to shared() under the same id.
void open_share_sheet(RequestId id, const ShareSheet& sheet) {
  armcoach_share(static_cast<double>(id), sheet.text.c_str(), sheet.title.c_str(), sheet.url.c_str());
}

}  // namespace armcoach
