// armcoach: the desktop app. With --script FILE it runs a driver script against the window instead.
#include <SDL.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/identity.h"
#include "platform/headless/script.h"
#include "platform/posix/folder_lock.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/desktop_script.h"

namespace {

using armcoach::Fault;

struct Arguments {
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> data_dir;
  // What the script runner reads: --data-dir, --now, --os, --seed.
  std::vector<std::string> script_options;
};

constexpr const char* usage =
    "usage: armcoach [--data-dir DIR] [--assets DIR]\n"
    "       armcoach --script FILE [--data-dir DIR] [--assets DIR] [--now YYYY-MM-DDTHH:MM:SS] "
    "[--os ios|android|linux] [--seed N]\n";

std::variant<Arguments, Fault> read_arguments(const std::vector<std::string>& args) {
  Arguments a;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) return Fault{flag + " needs a value"};
    const std::string& value = args[i + 1];
    if (flag == "--script") {
      a.script = value;
    } else if (flag == "--assets") {
      a.assets = value;
    } else {
      if (flag == "--data-dir") a.data_dir = value;
      a.script_options.push_back(flag);
      a.script_options.push_back(value);
    }
  }
  if (!a.script && a.script_options.size() != (a.data_dir ? 2U : 0U)) {
    return Fault{"--now, --os and --seed go with --script"};
  }
  return a;
}

// The folder the program was started from, as SDL finds it.
std::optional<std::filesystem::path> program_dir() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return std::nullopt;
  std::filesystem::path dir = base;
  SDL_free(base);
  return dir;
}

// The assets given, else those beside the program, else those of the source tree it was built from.
std::filesystem::path find_assets(const std::optional<std::filesystem::path>& given) {
  if (given) return *given;
  if (const auto dir = program_dir(); dir && std::filesystem::exists(*dir / "assets" / "settings.ini")) {
    return *dir / "assets";
  }
  return ARMCOACH_ASSETS_DIR;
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
  const auto read = read_arguments(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* fault = std::get_if<Fault>(&read)) {
    std::cerr << "armcoach: " << fault->what << '\n' << usage;
    return 2;
  }
  const auto& args = std::get<Arguments>(read);
  const auto options = armcoach::parse_options(args.script_options);
  if (const auto* fault = std::get_if<Fault>(&options)) {
    std::cerr << "armcoach: " << fault->what << '\n' << usage;
    return 2;
  }
  std::ifstream script;
  if (args.script) {
    script.open(*args.script);
    if (!script) {
      std::cerr << "armcoach: cannot read the script " << args.script->string() << '\n';
      return 2;
    }
  }

  const std::filesystem::path data_dir = args.script ? std::get<armcoach::HeadlessOptions>(options).data_dir
                                                     : args.data_dir.value_or(user_data_dir());
  const armcoach::FolderLock lock(data_dir);
  if (lock.claim() == armcoach::FolderClaim::InUse) {
    std::cerr << "armcoach: the app is already running on the data folder " << data_dir.string() << '\n';
    return 1;
  }

  // A script's window is the canvas at 1:1, so its screenshots are too.
  const auto size = args.script ? std::optional<armcoach::WindowSize>({armcoach::canvas_width, armcoach::canvas_height})
                                : std::nullopt;
  auto opened = armcoach::SdlWindow::open(size);
  if (const auto* why = std::get_if<std::string>(&opened)) {
    std::cerr << "armcoach: no display to open a window on (" << *why << "); run the headless driver instead: "
              << headless_driver() << " --data-dir DIR < SCRIPT\n";
    return 1;
  }
  armcoach::SdlWindow& window = *std::get<std::unique_ptr<armcoach::SdlWindow>>(opened);
  const std::filesystem::path assets = find_assets(args.assets);

  if (args.script) {
    armcoach::DesktopScript session(window, std::get<armcoach::HeadlessOptions>(options), assets);
    return armcoach::run_script(session, script, std::cout, std::cerr);
  }
  return armcoach::run_desktop(window, {assets, data_dir});
} catch (const std::exception& e) {
  std::cerr << "armcoach: " << e.what() << '\n';
  return 1;
}
