// armcoach in the browser: the functions the page calls, bound by embind, so texts and bytes cross as the
// page's own strings and arrays. The page first hands over every stored file, then starts the app, then runs
// the ticks that fall due.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/preferences.h"
#include "platform/shared/frame_json.h"
#include "record/calendar_file.h"
#include "platform/web/page_language.h"
#include "platform/web/web_app.h"
#include "platform/web/web_record_menu.h"
#include "platform/web/web_record_page.h"
#include "runtime/ports/draw_call.h"

namespace {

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
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// The system by the name the page gives it; any it does not know is neither iOS nor Android.
armcoach::Os os_named(std::string_view name) {
  struct Named {
    std::string_view name;
    armcoach::Os os;
  };
  constexpr std::array<Named, 2> systems{{{"ios", armcoach::Os::Ios}, {"android", armcoach::Os::Android}}};
  for (const Named& s : systems) {
    if (s.name == name) return s.os;
  }
  return armcoach::Os::Linux;
}

void load_file(const std::string& name, const std::string& bytes, double version) {
  storage.load(name, bytes, static_cast<std::uint64_t>(version));
}

// The code of the language the page speaks for `wanted`: the menu's choice, if any, then navigator.languages,
// joined by commas.
std::string language_for(const std::string& wanted) { return std::string(armcoach::page_language(wanted)); }

std::string languages() { return armcoach::languages_json(); }

// Before the app starts: the bytes of the language's compiled catalogue, which the app and the page's own
// texts then speak; false, and English stays, when they are no catalogue.
bool speak(const std::string& catalogue) { return words.take(catalogue, menu_log); }

// `settings` is settings.ini's text, or null when the page could not fetch it; `system` is "ios", "android" or
// another name.
void start(const emscripten::val& settings, const std::string& system, double now_ms) {
  if (settings.isString()) settings_text = settings.as<std::string>();
  os = os_named(system);
  app = std::make_unique<armcoach::WebApp>(storage, settings_text, os, words, now_ms);
  app->app().set_theme(theme);
}

// "dark" or "light" (any other name): the theme the page shows, kept for an app made anew by a restore.
void set_theme(const std::string& name) {
  theme = name == "dark" ? armcoach::Theme::Dark : armcoach::Theme::Light;
  if (app) app->app().set_theme(theme);
}

// One of the page's own texts in the app's language.
std::string text(const std::string& english) { return std::string(words.text(english)); }

// How long until the next tick falls due, in milliseconds.
double run_due_ticks(double now_ms) { return app->run_due_ticks(now_ms); }

void hidden() { app->hidden(); }

void press(int x, int y) { app->press({x, y}); }

void pointer_down(int id, int x, int y) { app->pointer_down(id, {x, y}); }
void pointer_move(int id, int x, int y) { app->pointer_move(id, {x, y}); }
void pointer_up(int id, int x, int y) { app->pointer_up(id, {x, y}); }
void pointer_cancel(int id) { app->pointer_cancel(id); }

// False when Back leaves the app (on its first screen); otherwise it pressed the screen's back band or said
// the way out.
bool back() { return app->back(); }

// Empty when the answer was taken; otherwise why not.
std::string answer(double id, const std::string& field) {
  return std::string(app->answer(static_cast<armcoach::RequestId>(id), field));
}

void cancel(double id) { app->cancel(static_cast<armcoach::RequestId>(id)); }

void shared(double id, bool completed) { app->shared(static_cast<armcoach::RequestId>(id), completed); }

void back_up() { menu.back_up(); }

void export_csv() { menu.export_csv(); }

void show_progress() { menu.show_progress(theme); }

// Whether the page may read a chosen file of this size (otherwise the toast says why).
bool choose(double size) { return menu.choose(static_cast<std::uint64_t>(size)) == armcoach::Chosen::Read; }

// True when the file replaced the record: the app has then started anew on it, from its first screen.
bool restore(const std::string& file_name, const std::string& bytes, double now_ms) {
  if (menu.restore(file_name, bytes) == armcoach::RestoreOutcome::Refused) return false;
  app.reset();
  // A day of the record that was replaced is not taken up on the new one.
  storage.remove(armcoach::day_snapshot_file);
  app = std::make_unique<armcoach::WebApp>(storage, settings_text, os, words, now_ms);
  app->app().set_theme(theme);
  return true;
}

// The sound and vibration switches as the app has them: {"sound":"on","vibration":"off"}.
std::string preferences() {
  if (!app) return "{}";
  const armcoach::Preferences& p = app->app().preferences();
  return armcoach::json_text(
      {{"sound", armcoach::switch_name(p.sound)}, {"vibration", armcoach::switch_name(p.vibration)}});
}

// Turns one switch ("sound" or "vibration") and keeps it in the preferences file beside the record.
void set_preference(const std::string& name, bool on) {
  if (!app) return;
  const armcoach::Switch turned = on ? armcoach::Switch::On : armcoach::Switch::Off;
  armcoach::GivenSwitches given;
  if (name == "sound") given.sound = turned;
  if (name == "vibration") given.vibration = turned;
  app->app().set_preferences(armcoach::PreferencesFile(storage, menu_log, menu_clock).choose(given));
}

// The iCalendar file of a kept reminder (`at` in seconds), stamped now.
std::string calendar_file(double at, const std::string& title, const std::string& body, const std::string& tag) {
  return armcoach::calendar_text({static_cast<armcoach::DateTime>(at), title, body, tag}, menu_clock.now());
}

// The canvas's size, the fonts and their line box, as the page lays a frame out.
std::string layout() { return armcoach::json_text(armcoach::layout_json()); }

}  // namespace

armcoach::WebApp& armcoach::running_app() { return *app; }

EMSCRIPTEN_BINDINGS(armcoach) {
  emscripten::function("loadFile", &load_file);
  emscripten::function("languageFor", &language_for);
  emscripten::function("languages", &languages);
  emscripten::function("start", &start);
  emscripten::function("setTheme", &set_theme);
  emscripten::function("speak", &speak);
  emscripten::function("text", &text);
  emscripten::function("runDueTicks", &run_due_ticks);
  emscripten::function("hidden", &hidden);
  emscripten::function("press", &press);
  emscripten::function("pointerDown", &pointer_down);
  emscripten::function("pointerMove", &pointer_move);
  emscripten::function("pointerUp", &pointer_up);
  emscripten::function("pointerCancel", &pointer_cancel);
  emscripten::function("back", &back);
  emscripten::function("answer", &answer);
  emscripten::function("cancel", &cancel);
  emscripten::function("shared", &shared);
  emscripten::function("backUp", &back_up);
  emscripten::function("exportCsv", &export_csv);
  emscripten::function("showProgress", &show_progress);
  emscripten::function("choose", &choose);
  emscripten::function("restore", &restore);
  emscripten::function("layout", &layout);
  emscripten::function("preferences", &preferences);
  emscripten::function("setPreference", &set_preference);
  emscripten::function("calendarFile", &calendar_file);
}
