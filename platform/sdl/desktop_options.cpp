/*
 * Turns the command line into settings through one table, in which each entry pairs an option's
 * help text with the function that stores its value. Since options may come in any order, the
 * entries only store values and note what was given; rules that span several options are checked
 * once the whole line has been read. The usage text is built from the same table, so a new entry
 * shows up in both.
 */
#include "platform/sdl/desktop_options.h"

#include "platform/script/record_options.h"

namespace armcoach {

namespace {

using Taken = std::optional<std::string>;

constexpr std::array<Option<DesktopArguments>, 14> desktop_options{{
    {{"--data-dir", "DIR", "~/.local/share/Korvel/armcoach/, or ./armcoach-data with --script",
      "where savedata.ini lives; made if missing"},
     [](DesktopArguments& a, const std::string& v) -> Taken {
       // Kept apart from the session's own folder, so that after reading it is still known whether
       // one was given; only then is it copied over.
       a.data_dir = v;
       return std::nullopt;
     }},
    {{"--assets", "DIR", "the assets installed with the program", "the pictures, fonts, sounds and settings.ini"},
     [](DesktopArguments& a, const std::string& v) { return take_assets(a.session, v); }},
    {{"--script", "FILE", "",
      "drive the window with a driver script (as armcoach-headless reads it, and screenshot PATH)"},
     [](DesktopArguments& a, const std::string& v) -> Taken {
       a.script = v;
       return std::nullopt;
     }},
    {{"--now", "YYYY-MM-DDTHH:MM:SS", "2026-03-05T09:00:00", "with --script: the clock's start"},
     [](DesktopArguments& a, const std::string& v) {
       // Noted apart from the value, because the value cannot tell: `--seed 1` stores the same
       // seed as the default, yet still needs --script.
       a.script_option_given = true;
       return take_now(a.session, v);
     }},
    {{"--os", "ios|android|linux", "android", "with --script: the system the app believes it runs on"},
     [](DesktopArguments& a, const std::string& v) {
       a.script_option_given = true;
       return take_os(a.session, v);
     }},
    {{"--seed", "N", "1", "with --script: the seed of the app's random choices"},
     [](DesktopArguments& a, const std::string& v) {
       a.script_option_given = true;
       return take_seed(a.session, v);
     }},
    {{"--lang", "CODE", "the user's, from LANGUAGE, LC_ALL, LC_MESSAGES or LANG; English with --script",
      "the language the app speaks: en, de, es, fr, pt_BR, it, pl or tr"},
     [](DesktopArguments& a, const std::string& v) {
       // Lets `--lang en` be told from no --lang at all.
       a.language_given = true;
       return take_language(a.session, v);
     }},
    {{"--theme", "dark|light", "light", "the palette the app draws in"},
     [](DesktopArguments& a, const std::string& v) { return take_theme(a.session, v); }},
    {sound_option, [](DesktopArguments& a, const std::string& v) { return take_sound(a.session, v); }},
    {backup_option, take_record<backup_option, RecordAction::Backup>},
    {restore_option, take_record<restore_option, RecordAction::Restore>},
    {export_csv_option, take_record<export_csv_option, RecordAction::ExportCsv>},
    {chart_option, take_record<chart_option, RecordAction::Chart>},
    {calendar_option, take_record<calendar_option, RecordAction::Calendar>},
}};
static_assert(well_formed(desktop_options));

}  // namespace

std::variant<Request<DesktopArguments>, Fault> read_desktop_arguments(const std::vector<std::string>& args,
                                                                      DesktopArguments defaults) {
  // The defaults are the starting settings, so an option that is not given leaves its default in
  // place.
  auto read = read_command_line<DesktopArguments>(desktop_options, args, std::move(defaults));
  auto* request = std::get_if<Request<DesktopArguments>>(&read);
  // A null request means the reading ended in a fault, which is passed on as it is. A request for
  // something other than a run also returns here, so the combination rules below do not apply to
  // it.
  if (request == nullptr || request->ask != Ask::Run) return read;
  DesktopArguments& a = request->settings;
  // `--seed 7` alone is refused here, while `--seed 7 --script FILE` passes in either order.
  if (!a.script && a.script_option_given) return Fault{"--now, --os and --seed go with --script"};
  if (a.script && !a.record.empty()) {
    return Fault{"--backup, --restore, --export-csv, --chart and --calendar do not go with --script"};
  }
  // Without --data-dir the session keeps the folder it came with from the defaults.
  if (a.data_dir) a.session.data_dir = *a.data_dir;
  return read;
}

std::string desktop_usage() {
  return usage_text("armcoach [OPTION]...\n       armcoach --script FILE [OPTION]...\n"
                    "       armcoach [OPTION]... --backup|--restore|--export-csv|--chart|--calendar FILE...",
                    "Opens the app's window; with --script, runs a driver script against the window and prints\n"
                    "what armcoach-headless prints; with the record's options, does those without a window.",
                    desktop_options);
}

}  // namespace armcoach
