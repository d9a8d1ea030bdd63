/*
 * Turns the command line into one run of the app without a screen. The options are parsed first,
 * then the data folder is claimed and cleared of leftovers, and after that the run either carries
 * out the requests on the record or plays the script from the input through a session. The claim
 * has to come before anything that touches the folder's files.
 */
#include "platform/headless/driver.h"

#include <ostream>

#include "platform/script/command_line.h"
#include "platform/script/record_options.h"
#include "platform/script/script.h"
#include "platform/headless/session.h"
#include "platform/posix/catalogue_file.h"
#include "platform/posix/folder_lock.h"
#include "programme/save_file.h"

namespace armcoach {

namespace {

constexpr std::string_view program = "armcoach-headless";

// A bare switch: its table entry names no value, so the argument is ignored and giving the option
// is enough.
std::optional<std::string> take_keep_day(HeadlessOptions& options, const std::string& /*value*/) {
  options.keep_day = DayKeeping::On;
  return std::nullopt;
}

// Parsing and the usage text both read this table, so a new option needs one entry here and a
// larger array size; a size raised without an entry would leave a blank option.
constexpr std::array<Option<HeadlessOptions>, 15> driver_options{{
    {{"--data-dir", "DIR", "./armcoach-data", "where savedata.ini lives; made if missing"}, take_data_dir},
    {{"--now", "YYYY-MM-DDTHH:MM:SS", "2026-03-05T09:00:00", "the clock's start; its local time is UTC"}, take_now},
    {{"--os", "ios|android|linux", "android", "the system the app believes it runs on"}, take_os},
    {{"--seed", "N", "1", "the seed of the app's random choices"}, take_seed},
    {{"--assets", "DIR", "the assets installed with the program", "where settings.ini is read from"}, take_assets},
    {{"--lang", "CODE", "en", "the language the app speaks: en, de, es, fr, pt_BR, it, pl or tr"}, take_language},
    {{"--theme", "dark|light", "light", "the palette the app draws in"}, take_theme},
    {sound_option, take_sound},
    {{"--vibration", "on|off", "as last chosen; at first on", "whether the phone buzzes as a rest ends; kept as --sound is"},
     take_vibration},
    {{"--keep-day", "", "off", "keeps the training day in progress beside savedata.ini and takes it up at start"},
     take_keep_day},
    {backup_option, take_record<backup_option, RecordAction::Backup>},
    {restore_option, take_record<restore_option, RecordAction::Restore>},
    {export_csv_option, take_record<export_csv_option, RecordAction::ExportCsv>},
    {chart_option, take_record<chart_option, RecordAction::Chart>},
    {calendar_option, take_record<calendar_option, RecordAction::Calendar>},
}};
// A malformed table stops the build instead of surfacing at run time.
static_assert(well_formed(driver_options));

}  // namespace

std::string driver_usage() {
  return usage_text("armcoach-headless [OPTION]... < SCRIPT\n"
                    "       armcoach-headless [OPTION]... --backup|--restore|--export-csv|--chart|--calendar FILE...",
                    "Runs the app on the headless platform, one command a line from standard input, and prints\n"
                    "what it drew and did as JSON lines; with the record's options, does those instead.",
                    driver_options);
}

int run_driver(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  HeadlessOptions defaults;
  // These two paths depend on where the program is installed, so they are set before parsing,
  // which lets --assets replace the first.
  defaults.assets = assets_for(running_program_folder());
  defaults.appearance.locale = locale_for(running_program_folder());
  const auto read = read_command_line<HeadlessOptions>(driver_options, args, defaults);
  if (const auto* fault = std::get_if<Fault>(&read)) {
    err << fault_line(program, *fault);
    return 2;
  }
  const auto& request = std::get<Request<HeadlessOptions>>(read);
  // Help and version return before the folder is claimed, so they work even while another run
  // holds it.
  switch (request.ask) {
    case Ask::Help: out << driver_usage(); return 0;
    case Ask::Version: out << version_line(program); return 0;
    case Ask::Run: break;
  }
  const HeadlessOptions& chosen = request.settings;
  // Two apps on one folder would each replace the file with their own history and lose the other's days.
  const FolderLock lock(chosen.data_dir);
  // Only a folder in use ends the run; any other answer to the claim lets it go on. The lock is a
  // named local, so it lives until this function returns.
  if (lock.claim() == FolderClaim::InUse) {
    err << "armcoach-headless: the app is already running on the data folder " << chosen.data_dir.string() << '\n';
    return 2;
  }
  DirectoryStorage(chosen.data_dir).remove_leftovers(save_file_name);
  // With record requests no session is built and the script input stays unread.
  if (!chosen.record.empty()) {
    HeadlessPlatform platform(chosen);
    keep_given_switches(chosen.switches, platform.storage(), platform, program, err);
    const auto catalogue = read_catalogue(chosen.appearance.locale, chosen.appearance.language, platform);
    const English english;
    // The cast gives both branches one type, so the reference binds to an existing object. Both
    // catalogue and english must therefore outlive the call below.
    const Messages& words = catalogue ? static_cast<const Messages&>(*catalogue) : english;
    return run_record_requests(chosen.record, platform.storage(), platform, words, program, out, err);
  }
  HeadlessSession session(chosen);
  return run_script(session, in, out, err);
}

}  // namespace armcoach
