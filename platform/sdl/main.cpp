// armcoach: the desktop app. With --script FILE it runs a driver script against the window instead; with the
// record's options it backs up, restores or exports the record without a window.
#include <SDL.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/identity.h"
#include "language/languages.h"
#include "platform/script/script.h"
#include "platform/posix/catalogue_file.h"
#include "platform/posix/directory_storage.h"
#include "platform/posix/folder_lock.h"
#include "platform/posix/program_files.h"
#include "platform/posix/record_files.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/desktop_clock.h"
#include "platform/sdl/desktop_log.h"
#include "platform/sdl/desktop_options.h"
#include "platform/sdl/desktop_script.h"
#include "programme/save_file.h"
#include "runtime/ports/messages.h"

namespace {

using armcoach::Fault;

// The folder the program was started from, as SDL finds it.
std::optional<std::filesystem::path> program_dir() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return std::nullopt;
  std::filesystem::path dir = base;
  SDL_free(base);
  return dir;
}

// The headless driver beside the program, else the one built with it.
std::string headless_driver() {
  if (const auto dir = program_dir(); dir && std::filesystem::exists(*dir / "armcoach-headless")) {
    return (*dir / "armcoach-headless").string();
  }
  return ARMCOACH_HEADLESS_DRIVER;
}

// The user's own data folder for the app, as the system names it.
std::filesystem::path user_data_dir() {
  char* pref = SDL_GetPrefPath(std::string(armcoach::maker_name).c_str(), "armcoach");
  if (pref == nullptr) return "armcoach-data";
  std::filesystem::path dir = pref;
  SDL_free(pref);
  return dir;
}

}  // namespace

// A failure no step above reports (a data folder that cannot be made, say) ends the app with one line that
// says what it was, not with an abort.
int main(int argc, char** argv) try {
  armcoach::DesktopArguments defaults;
  defaults.session.assets = armcoach::assets_for(program_dir());
  defaults.session.appearance.locale = armcoach::locale_for(program_dir());
  const auto read = armcoach::read_desktop_arguments(std::vector<std::string>(argv + 1, argv + argc), defaults);
  if (const auto* fault = std::get_if<Fault>(&read)) {
    std::cerr << armcoach::fault_line("armcoach", *fault);
    return 2;
  }
  const auto& [ask, args] = std::get<armcoach::Request<armcoach::DesktopArguments>>(read);
  switch (ask) {
    case armcoach::Ask::Help: std::cout << armcoach::desktop_usage(); return 0;
    case armcoach::Ask::Version: std::cout << armcoach::version_line("armcoach"); return 0;
    case armcoach::Ask::Run: break;
  }
  std::ifstream script;
  if (args.script) {
    script.open(*args.script);
    if (!script) {
      std::cerr << "armcoach: cannot read the script " << args.script->string() << '\n';
      return 2;
    }
  }

  // SDL makes the user's folder as it names it, so it is asked only when no other folder is given.
  const std::filesystem::path data_dir = args.script     ? args.session.data_dir
                                         : args.data_dir ? *args.data_dir
                                                         : user_data_dir();
  const armcoach::FolderLock lock(data_dir);
  if (lock.claim() == armcoach::FolderClaim::InUse) {
    std::cerr << "armcoach: the app is already running on the data folder " << data_dir.string() << '\n';
    return 1;
  }
  armcoach::DirectoryStorage(data_dir).remove_leftovers(armcoach::save_file_name);
  armcoach::Appearance appearance = args.session.appearance;
  if (!args.language_given && !args.script) {
    const auto env = [](const char* name) -> std::string_view {
      const char* value = SDL_getenv(name);
      return value == nullptr ? "" : value;
    };
    appearance.language = armcoach::desktop_language(env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
  }
  if (!args.record.empty()) {
    armcoach::DirectoryStorage storage(data_dir);
    armcoach::DesktopClock clock;
    armcoach::DesktopLog log;
    armcoach::keep_given_switches(args.session.switches, storage, clock, "armcoach", std::cerr);
    const auto catalogue = armcoach::read_catalogue(appearance.locale, appearance.language, log);
    const armcoach::English english;
    const armcoach::Messages& words = catalogue ? static_cast<const armcoach::Messages&>(*catalogue) : english;
    return armcoach::run_record_requests(args.record, storage, clock, words, "armcoach", std::cout, std::cerr);
  }

  // A script's window is the canvas at 1:1, so its screenshots are too.
  const auto size = args.script ? std::optional<armcoach::WindowSize>({armcoach::canvas_width, armcoach::canvas_height})
                                : std::nullopt;
  auto opened = armcoach::SdlWindow::open(size);
  if (const auto* why = std::get_if<std::string>(&opened)) {
    armcoach::DesktopLog log;
    const auto catalogue = armcoach::read_catalogue(appearance.locale, appearance.language, log);
    const armcoach::English english;
    const armcoach::Messages& words = catalogue ? static_cast<const armcoach::Messages&>(*catalogue) : english;
    const std::string driver = headless_driver();
    std::cerr << "armcoach: "
              << armcoach::filled(words.text("no display to open a window on ({why}); run the headless driver "
                                             "instead: {driver} --data-dir DIR < SCRIPT"),
                                  {{"why", *why}, {"driver", driver}})
              << '\n';
    return 1;
  }
  armcoach::SdlWindow& window = *std::get<std::unique_ptr<armcoach::SdlWindow>>(opened);

  if (args.script) {
    armcoach::DesktopScript session(window, args.session, args.session.assets);
    return armcoach::run_script(session, script, std::cout, std::cerr);
  }
  return armcoach::run_desktop(window, {args.session.assets, data_dir, appearance}, args.session.switches);
} catch (const std::bad_alloc&) {
  std::cerr << "armcoach: " << armcoach::out_of_memory_line << '\n';
  return 1;
} catch (const std::exception& e) {
  std::cerr << "armcoach: " << e.what() << '\n';
  return 1;
}
