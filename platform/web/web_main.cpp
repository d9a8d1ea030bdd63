// armcoach in the browser: the functions app.js calls. The page first hands over every stored file,
// then starts the app, then calls armcoach_frame each time a tick falls due.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/web_app.h"
#include "platform/web/web_record_menu.h"
#include "platform/web/web_record_page.h"

namespace {

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the page has one app; these are it
armcoach::WebStorage storage{armcoach::persist};
std::unique_ptr<armcoach::WebApp> app;
std::optional<std::string> settings_text;
std::string answer_problem;
armcoach::WebClock menu_clock;
armcoach::WebLog menu_log;
armcoach::WebDialogs menu_dialogs;
armcoach::WebRecordPage menu_page;
armcoach::WebRecordMenu menu{storage, menu_clock, menu_log, menu_dialogs, menu_page};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

armcoach::WebApp& armcoach::running_app() { return *app; }

extern "C" {

EMSCRIPTEN_KEEPALIVE void armcoach_load_file(const char* name, const char* bytes, int size, double version) {
  storage.load(name, std::string(bytes, static_cast<std::size_t>(size)), static_cast<std::uint64_t>(version));
}

// `settings` is null when the page could not fetch settings.ini.
EMSCRIPTEN_KEEPALIVE void armcoach_start(const char* settings, double now_ms) {
  if (settings != nullptr) settings_text = settings;
  app = std::make_unique<armcoach::WebApp>(storage, settings_text, now_ms);
}

// How long until the next tick falls due, in milliseconds.
EMSCRIPTEN_KEEPALIVE double armcoach_frame(double now_ms) { return app->run_due_ticks(now_ms); }

EMSCRIPTEN_KEEPALIVE void armcoach_hidden() { app->hidden(); }

EMSCRIPTEN_KEEPALIVE void armcoach_press(int x, int y) { app->press({x, y}); }

// Empty when the answer was taken; otherwise why not.
EMSCRIPTEN_KEEPALIVE const char* armcoach_answer(double id, const char* field) {
  answer_problem = app->answer(static_cast<armcoach::RequestId>(id), field);
  return answer_problem.c_str();
}

EMSCRIPTEN_KEEPALIVE void armcoach_cancel(double id) { app->cancel(static_cast<armcoach::RequestId>(id)); }

EMSCRIPTEN_KEEPALIVE void armcoach_shared(double id, int completed) {
  app->shared(static_cast<armcoach::RequestId>(id), completed != 0);
}

}  // extern "C"

extern "C" {

EMSCRIPTEN_KEEPALIVE void armcoach_back_up() { menu.back_up(); }

EMSCRIPTEN_KEEPALIVE void armcoach_export_csv() { menu.export_csv(); }

EMSCRIPTEN_KEEPALIVE void armcoach_show_progress() { menu.show_progress(); }

// Whether the page may read a chosen file of this size (1) or not (0, the toast says why).
EMSCRIPTEN_KEEPALIVE int armcoach_choose(double size) {
  return menu.choose(static_cast<std::uint64_t>(size)) == armcoach::Chosen::Read ? 1 : 0;
}

// 1 when the file replaced the record: the app has then started anew on it, from its first screen.
EMSCRIPTEN_KEEPALIVE int armcoach_restore(const char* file_name, const char* bytes, int size, double now_ms) {
  if (menu.restore(file_name, std::string_view(bytes, static_cast<std::size_t>(size))) ==
      armcoach::RestoreOutcome::Refused) {
    return 0;
  }
  app.reset();
  app = std::make_unique<armcoach::WebApp>(storage, settings_text, now_ms);
  return 1;
}

}  // extern "C"
