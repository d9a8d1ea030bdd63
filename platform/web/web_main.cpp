// armcoach in the browser: the plain functions the module exports to the page (site/core.js wraps them). Texts
// and bytes cross through the module's memory as UTF-8: the page writes each argument into a slot that
// core_given sizes, and a function that answers with a text leaves it in the reply, whose size core_reply_size
// gives. Every choice crosses as the number of an enum, which core.js names in a table of its own. The page
// first hands over every stored file, then starts the app, then runs the ticks that fall due.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "app/preferences.h"
#include "platform/web/page_json.h"
#include "platform/web/page_language.h"
#include "platform/web/web_app.h"
#include "platform/web/web_record_menu.h"
#include "platform/web/web_record_page.h"
#include "record/calendar_file.h"
#include "runtime/ports/draw_call.h"

namespace {

// The numbers core.js's tables give each enum that crosses.
static_assert(static_cast<int>(armcoach::Os::Ios) == 0 && static_cast<int>(armcoach::Os::Android) == 1 &&
              static_cast<int>(armcoach::Os::Linux) == 2);
static_assert(static_cast<int>(armcoach::Theme::Light) == 0 && static_cast<int>(armcoach::Theme::Dark) == 1);
static_assert(static_cast<int>(armcoach::Switch::Off) == 0 && static_cast<int>(armcoach::Switch::On) == 1);
static_assert(static_cast<int>(armcoach::SheetClosed::Shared) == 0 &&
              static_cast<int>(armcoach::SheetClosed::NotShared) == 1);
static_assert(static_cast<int>(armcoach::Chosen::Read) == 0 && static_cast<int>(armcoach::Chosen::Refused) == 1);
static_assert(static_cast<int>(armcoach::RestoreOutcome::Restored) == 0 &&
              static_cast<int>(armcoach::RestoreOutcome::Refused) == 1);
static_assert(static_cast<int>(armcoach::BackTaken::InApp) == 0 &&
              static_cast<int>(armcoach::BackTaken::LeavesApp) == 1);
static_assert(static_cast<int>(armcoach::Spoken::Catalogue) == 0 && static_cast<int>(armcoach::Spoken::English) == 1);

// Which of the preferences file's switches the page turns.
enum class PreferenceName { Sound, Vibration };

// The enum whose number the page gave, from its first value to `last`; none for a number out of its range.
template <typename Enum>
std::optional<Enum> enum_named(int number, Enum last) {
  if (number < 0 || number > static_cast<int>(last)) return std::nullopt;
  return static_cast<Enum>(number);
}

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the page has one app; these are it
armcoach::WebStorage storage{armcoach::persist};
std::unique_ptr<armcoach::WebApp> app;
std::optional<std::string> settings_text;
armcoach::Os os = armcoach::Os::Linux;
armcoach::Theme theme = armcoach::Theme::Light;
armcoach::WebClock menu_clock;
armcoach::WebLog menu_log;
armcoach::WebDialogs menu_dialogs;
armcoach::WebRecordPage menu_page;
armcoach::PageLanguage words;
armcoach::WebRecordMenu menu{storage, menu_clock, menu_log, menu_dialogs, menu_page, words};
// The arguments the page wrote for the next call, and the text the last call answered.
std::array<std::string, 4> given;
std::string reply;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

const char* replied(std::string text) {
  reply = std::move(text);
  return reply.c_str();
}

void make_app(double now_ms) {
  app = std::make_unique<armcoach::WebApp>(storage, settings_text, os, words, now_ms);
  app->app().set_theme(theme);
}

// The canvas's size, the fonts and their line box, as the page lays a frame out.
std::string layout_json() {
  armcoach::JsonWriter out;
  out.open_object().key("width").whole(armcoach::canvas_width).key("height").whole(armcoach::canvas_height);
  out.key("fonts").open_object();
  for (const armcoach::FontStyle& style : armcoach::font_styles) {
    out.key(style.name).open_object().key("file").text(style.file);
    out.key("weight").whole(style.weight).key("size").whole(style.size).close_object();
  }
  out.close_object().key("ascent").number(armcoach::font_ascent).key("lineSkip").number(armcoach::font_line_skip);
  return out.close_object().take();
}

}  // namespace

armcoach::WebApp& armcoach::running_app() { return *app; }

// NOLINTBEGIN(readability-identifier-naming): the names the page calls, as C has them
extern "C" {

// Room for `size` bytes of argument `slot`, which the page then writes; null when the memory is not there
// (the page then gives up the call).
EMSCRIPTEN_KEEPALIVE char* core_given(int slot, std::size_t size) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= given.size()) return nullptr;
  try {
    std::string& argument = given.at(static_cast<std::size_t>(slot));
    argument.resize(size);
    return argument.data();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

EMSCRIPTEN_KEEPALIVE std::size_t core_reply_size() { return reply.size(); }

// Given: the file's name, its bytes.
EMSCRIPTEN_KEEPALIVE void core_load_file(double version) {
  storage.load(std::move(given[0]), std::move(given[1]), static_cast<std::uint64_t>(version));
}

// Given: the menu's choice, if any, then navigator.languages, joined by commas. The code of the language the
// page speaks for them.
EMSCRIPTEN_KEEPALIVE const char* core_language_for() { return replied(std::string(armcoach::page_language(given[0]))); }

EMSCRIPTEN_KEEPALIVE const char* core_languages() { return replied(armcoach::languages_json()); }

// Given, before the app starts: the bytes of the language's compiled catalogue, which the app and the page's own
// texts then speak; when they are no catalogue, English stays.
EMSCRIPTEN_KEEPALIVE int core_speak() {
  return static_cast<int>(words.take(given[0], menu_log));
}

// Given: settings.ini's text, which the page hands over before the start when it could fetch it.
EMSCRIPTEN_KEEPALIVE void core_settings() { settings_text = std::move(given[0]); }

// `system` is an Os; one the module does not know is neither iOS nor Android.
EMSCRIPTEN_KEEPALIVE void core_start(int system, double now_ms) {
  os = enum_named(system, armcoach::Os::Linux).value_or(armcoach::Os::Linux);
  make_app(now_ms);
}

// The theme the page shows, kept for an app made anew by a restore.
EMSCRIPTEN_KEEPALIVE void core_set_theme(int shown) {
  theme = enum_named(shown, armcoach::Theme::Dark).value_or(armcoach::Theme::Light);
  if (app) app->set_theme(theme);
}

// Given: one of the page's own texts in English; it in the app's language.
EMSCRIPTEN_KEEPALIVE const char* core_text() { return replied(std::string(words.text(given[0]))); }

// How long until the next tick falls due, in milliseconds.
EMSCRIPTEN_KEEPALIVE double core_run_due_ticks(double now_ms) { return app->run_due_ticks(now_ms); }

EMSCRIPTEN_KEEPALIVE void core_hidden() { app->hidden(); }

EMSCRIPTEN_KEEPALIVE void core_press(int x, int y) { app->press({x, y}); }

EMSCRIPTEN_KEEPALIVE void core_pointer_down(int id, int x, int y) { app->pointer_down(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void core_pointer_move(int id, int x, int y) { app->pointer_move(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void core_pointer_up(int id, int x, int y) { app->pointer_up(id, {x, y}); }
EMSCRIPTEN_KEEPALIVE void core_pointer_cancel(int id) { app->pointer_cancel(id); }

// A BackTaken: whether Back pressed the screen's back band or said the way out, or leaves the app (on its
// first screen).
EMSCRIPTEN_KEEPALIVE int core_back() { return static_cast<int>(app->back()); }

// Given: the question's field. Empty when the answer was taken; otherwise why not.
EMSCRIPTEN_KEEPALIVE const char* core_answer(double id) {
  return replied(std::string(app->answer(static_cast<armcoach::RequestId>(id), given[0])));
}

EMSCRIPTEN_KEEPALIVE void core_cancel(double id) { app->cancel(static_cast<armcoach::RequestId>(id)); }

// `closed` is a SheetClosed; any other number is taken for a sheet that did not share.
EMSCRIPTEN_KEEPALIVE void core_shared(double id, int closed) {
  app->shared(static_cast<armcoach::RequestId>(id),
              enum_named(closed, armcoach::SheetClosed::NotShared).value_or(armcoach::SheetClosed::NotShared));
}

EMSCRIPTEN_KEEPALIVE void core_back_up() { menu.back_up(); }

EMSCRIPTEN_KEEPALIVE void core_export_csv() { menu.export_csv(); }

EMSCRIPTEN_KEEPALIVE void core_show_progress() { menu.show_progress(theme); }

// A Chosen: whether the page may read a chosen file of this size (otherwise the toast says why).
EMSCRIPTEN_KEEPALIVE int core_choose(double size) {
  return static_cast<int>(menu.choose(static_cast<std::uint64_t>(size)));
}

// Given: the file's name, its bytes. A RestoreOutcome: once the file replaced the record, the app has started
// anew on it, from its first screen.
EMSCRIPTEN_KEEPALIVE int core_restore(double now_ms) {
  const armcoach::RestoreOutcome outcome = menu.restore(given[0], given[1]);
  given[1].clear();
  given[1].shrink_to_fit();
  if (outcome == armcoach::RestoreOutcome::Refused) return static_cast<int>(outcome);
  app.reset();
  // A day of the record that was replaced is not taken up on the new one.
  static_cast<void>(storage.remove(armcoach::day_snapshot_file));
  make_app(now_ms);
  return static_cast<int>(outcome);
}

// A Switch: one of the sound and vibration switches (a PreferenceName) as the app has it; off before the start.
EMSCRIPTEN_KEEPALIVE int core_preference(int name) {
  const auto named = enum_named(name, PreferenceName::Vibration);
  if (!app || !named) return static_cast<int>(armcoach::Switch::Off);
  const armcoach::Preferences& p = app->app().preferences();
  return static_cast<int>(*named == PreferenceName::Sound ? p.sound : p.vibration);
}

// Turns one switch (a PreferenceName, to a Switch) and keeps it in the preferences file beside the record; a
// number that names neither changes nothing.
EMSCRIPTEN_KEEPALIVE void core_set_preference(int name, int turned) {
  const auto named = enum_named(name, PreferenceName::Vibration);
  const auto to = enum_named(turned, armcoach::Switch::On);
  if (!app || !named || !to) return;
  armcoach::GivenSwitches switches;
  (*named == PreferenceName::Sound ? switches.sound : switches.vibration) = *to;
  app->set_preferences(armcoach::PreferencesFile(storage, menu_log, menu_clock).choose(switches));
}

// Given: the reminder's title, body and tag. The iCalendar file of the kept reminder at `at` (in seconds),
// stamped now.
EMSCRIPTEN_KEEPALIVE const char* core_calendar_file(double at) {
  return replied(armcoach::calendar_text({static_cast<armcoach::DateTime>(at), given[0], given[1], given[2]},
                                         menu_clock.now()));
}

EMSCRIPTEN_KEEPALIVE const char* core_layout() { return replied(layout_json()); }

}  // extern "C"
// NOLINTEND(readability-identifier-naming)
