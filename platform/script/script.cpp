/*
 * Turns the text of a script into commands and runs them, one line at a time, against a
 * ScriptPlatform. run_script reads a line, splits it into words and has parse make either a
 * Command or a Fault; Runner then carries the command out, and a line that parse refuses is
 * offered to the platform's own_command before it counts as an error. A line takes effect before
 * the next one is read, so what ran before a failing line stays done. The JSON the printing
 * commands emit is built here from the app's last frame, its runtime and the recorder. The take_
 * functions fill HeadlessOptions from option values and share the parsing of numbers.
 */
#include "platform/script/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "platform/shared/frame_json.h"

namespace armcoach {

namespace {

template <class Number>
std::optional<Number> number(std::string_view text) {
  // from_chars skips no blanks and takes no leading plus, and the end test refuses leftovers: "12"
  // gives 12, while "12x", an empty text and a number too large for the type give nothing. A minus
  // sign is refused for an unsigned type.
  Number v{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Split by hand: a stream's `>>` would keep a failed allocation to itself and hand back the words before it, a
// shorter command than the line's.
std::vector<std::string> words(std::string_view line) {
  // The carriage return is among the blanks so that a line ending in CR LF leaves no stray
  // character on its last word.
  constexpr std::string_view blanks = " \t\n\v\f\r";
  std::vector<std::string> out;
  for (std::size_t at = line.find_first_not_of(blanks); at != std::string_view::npos;
       at = line.find_first_not_of(blanks, at)) {
    // The last word has no blank after it, so find_first_of gives npos and min turns that into the
    // line's size. In "tick 5" the words span 0 to 4 and 5 to 6, and the next search from 6 finds
    // nothing and ends the loop.
    const std::size_t end = std::min(line.find_first_of(blanks, at), line.size());
    out.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

// Running out of memory is none of these three: it leaves next_line as an exception.
enum class NextLine { Read, End, Unreadable };

// The script's next line. A stream keeps what went wrong while it read to itself, so that running out of memory
// would end the script as if it were whole: with badbit among its exceptions it hands the failure on as it was
// thrown, and a read that failed (a stream's own failure) is told apart from the script's end.
NextLine next_line(std::istream& in, std::string& line) {
  // The caller's exception mask is put back on each way out, so the change lasts for this one
  // read.
  const std::ios_base::iostate kept = in.exceptions();
  try {
    in.exceptions(kept | std::ios_base::badbit);
    // A last line without a newline still counts as Read, since getline sets failbit only when it
    // extracted nothing; the call after it gives End.
    const bool read = static_cast<bool>(std::getline(in, line));
    in.exceptions(kept);
    return read ? NextLine::Read : NextLine::End;
  } catch (const std::ios_base::failure&) {
    in.exceptions(kept);
    return NextLine::Unreadable;
  } catch (...) {
    in.exceptions(kept);
    throw;
  }
}

// One parsed command, ready to run against a session.
struct RunTicks { int count; };
struct PressAt { int x; int y; };
// An empty id means the line named no question. The value carries meaning only with Outcome::Ok; a
// cancel fills in 0.
struct AnswerQuestion { std::optional<RequestId> id; Outcome outcome; std::int64_t value; };
struct GoTo { Scene scene; };
struct SetClock { DateTime at; };
struct FbStatus { LoginStatus status; };
struct FbResult { Outcome outcome; };
struct AdReady { AdLoaded loaded; };
struct Print { enum class What { Draw, Bands, Events, State } what; };
struct Quit {};

using Command = std::variant<RunTicks, PressAt, AnswerQuestion, GoTo, SetClock, FbStatus, FbResult, AdReady, Print, Quit>;

// Needs at least one word, since it takes the first as the verb; run_script skips blank lines
// before it calls. It only reads the words and touches no platform, so a refused line has changed
// nothing by the time own_command sees it.
std::variant<Command, Fault> parse(const std::vector<std::string>& w) {
  const std::string& verb = w.front();
  const std::size_t n = w.size();
  auto bad = [](std::string what) { return std::variant<Command, Fault>(Fault{std::move(what)}); };
  if (verb == "tick") {
    if (n == 1) return Command(RunTicks{1});
    // The word count is tested before w[1] is touched, and a wrong count ends in the same message
    // as a bad number. The other verbs follow this pattern.
    const auto count = n == 2 ? number<int>(w[1]) : std::nullopt;
    if (!count || *count < 0) return bad("tick takes one count of ticks, 0 or more");
    return Command(RunTicks{*count});
  }
  if (verb == "press") {
    const auto x = n == 3 ? number<int>(w[1]) : std::nullopt;
    const auto y = n == 3 ? number<int>(w[2]) : std::nullopt;
    if (!x || !y) return bad("press takes two whole numbers, X and Y");
    return Command(PressAt{*x, *y});
  }
  if (verb == "answer") {
    // The id is optional and recognised by being a number. "answer 7 ok 60" gives id 7, so the
    // outcome is looked for at word 2 and the value at word 3; in "answer ok 60" the word "ok" is
    // no number, so the outcome is at word 1.
    const std::optional<RequestId> id = n > 1 ? number<RequestId>(w[1]) : std::nullopt;
    const std::size_t at = id ? 2 : 1;
    // The length is compared first, which keeps w[at] inside the words when the line stops early,
    // as in "answer 7".
    if (n == at + 1 && w[at] == "cancel") return Command(AnswerQuestion{id, Outcome::Cancelled, 0});
    const auto value = n == at + 2 && w[at] == "ok" ? number<std::int64_t>(w[at + 1]) : std::nullopt;
    if (!value) return bad("answer takes [ID] ok VALUE or [ID] cancel");
    return Command(AnswerQuestion{id, Outcome::Ok, *value});
  }
  if (verb == "goto") {
    const auto scene = n == 2 ? scene_named(w[1]) : std::nullopt;
    if (!scene) return bad("goto takes a scene: start, training, record or setting");
    return Command(GoTo{*scene});
  }
  if (verb == "clock") {
    const auto at = n == 2 ? parse_time(w[1]) : std::nullopt;
    if (!at) return bad("clock takes a time as YYYY-MM-DDTHH:MM:SS");
    return Command(SetClock{*at});
  }
  if (verb == "fb" && n == 3 && w[1] == "status") {
    // The words accepted are those status_text gives for the statuses listed, so a new LoginStatus
    // must be added to this list before a script can set it.
    for (const LoginStatus s : {LoginStatus::Authorised, LoginStatus::Idle, LoginStatus::Failed, LoginStatus::Denied,
                                LoginStatus::InProgress}) {
      if (status_text(s) == w[2]) return Command(FbStatus{s});
    }
    return bad("fb status takes authorised, idle, failed, denied or pending");
  }
  if (verb == "fb") {
    if (n == 3 && w[1] == "result" && (w[2] == "ok" || w[2] == "error")) {
      return Command(FbResult{w[2] == "ok" ? Outcome::Ok : Outcome::Failed});
    }
    return bad("fb takes status S or result ok|error");
  }
  if (verb == "ad") {
    if (n == 2 && (w[1] == "ready" || w[1] == "notready")) return Command(AdReady{w[1] == "ready" ? AdLoaded::Ready : AdLoaded::NotReady});
    return bad("ad takes ready or notready");
  }
  // The word count is part of each test, so "draw now" falls through to the unknown command
  // message.
  if (n == 1 && verb == "draw") return Command(Print{Print::What::Draw});
  if (n == 1 && verb == "bands") return Command(Print{Print::What::Bands});
  if (n == 1 && verb == "events") return Command(Print{Print::What::Events});
  if (n == 1 && verb == "state") return Command(Print{Print::What::State});
  if (n == 1 && verb == "quit") return Command(Quit{});
  return bad("unknown command '" + verb + "'");
}

// One platform call as `events` prints it.
struct AskedJson {
  using Json = nlohmann::ordered_json;
  Json operator()(const asked::Sound& c) const { return {{"kind", "sound"}, {"name", c.name}}; }
  Json operator()(const asked::Vibration& c) const { return {{"kind", "vibrate"}, {"ms", c.milliseconds}}; }
  Json operator()(const asked::SoundPlan& c) const {
    // Made an array from the start, so that a plan without sounds prints as [] and not as null.
    Json sounds = Json::array();
    for (const PlannedSound& s : c.sounds) sounds.push_back({{"name", s.name}, {"in_ticks", s.in_ticks}});
    return {{"kind", "sound_plan"}, {"sounds", std::move(sounds)}};
  }
  Json operator()(const asked::OpenUrl& c) const { return {{"kind", "open_url"}, {"url", c.url}}; }
  Json operator()(const asked::Question& c) const {
    return {{"kind", "question"}, {"id", c.id}, {"prompt", c.prompt}, {"default", c.initial}};
  }
  Json operator()(const asked::Message& c) const { return {{"kind", "message"}, {"text", c.text}}; }
  Json operator()(const asked::Notification& c) const {
    const Reminder& r = c.reminder;
    return {{"kind", "notification"}, {"at", format_time(r.at)}, {"title", r.title}, {"body", r.body}, {"tag", r.tag}};
  }
  Json operator()(const asked::EnteredScene& c) const { return {{"kind", "scene"}, {"name", scene_name(c.scene)}}; }
  Json operator()(const asked::Restart& /*c*/) const { return {{"kind", "restart"}}; }
  Json operator()(const asked::KeepScreenOn& /*c*/) const { return {{"kind", "keep_screen_on"}}; }
  Json operator()(const asked::LogLine& c) const { return {{"kind", "log"}, {"text", c.text}}; }
  Json operator()(const asked::FacebookInit& /*c*/) const { return {{"kind", "fb_init"}}; }
  Json operator()(const asked::FacebookLogin& c) const {
    return {{"kind", "fb_login"}, {"permissions", c.permissions}};
  }
  Json operator()(const asked::GraphSend& c) const {
    const GraphRequest& r = c.request;
    return {{"kind", "fb_request"}, {"path", r.path}, {"method", r.method}, {"params", r.params}};
  }
  Json operator()(const asked::AdsInit& c) const {
    return {{"kind", "ad_init"}, {"first", c.first}, {"second", c.second}};
  }
  Json operator()(const asked::Banner& /*c*/) const { return {{"kind", "ad_banner"}}; }
  Json operator()(const asked::LoadInterstitial& /*c*/) const { return {{"kind", "ad_load_interstitial"}}; }
  Json operator()(const asked::ShowInterstitial& /*c*/) const { return {{"kind", "ad_show_interstitial"}}; }
};

// Flushed after each document, so that a program driving the script through a pipe gets the answer
// without waiting for a buffer to fill.
void emit(std::ostream& out, const nlohmann::ordered_json& j) {
  out << json_text(j) << '\n' << std::flush;
}

// std::visit picks the overload for the command held, so a type added to Command does not compile
// until it has one here. A returned text becomes the message after "line N: " and ends the script.
struct Runner {
  ScriptPlatform& platform;
  std::ostream& out;

  // Empty when the command ran; otherwise why it could not.
  std::optional<std::string> operator()(const RunTicks& c) const {
    platform.step(c.count);
    return std::nullopt;
  }
  std::optional<std::string> operator()(const PressAt& c) const {
    platform.press(c.x, c.y);
    return std::nullopt;
  }
  std::optional<std::string> operator()(const AnswerQuestion& c) const {
    // A refused answer returns before the step, so no tick runs for it.
    if (platform.answer(c.id, c.outcome, c.value) == QuestionWas::NotOpen) return "no such open question";
    platform.step(1);
    return std::nullopt;
  }
  std::optional<std::string> operator()(const GoTo& c) const {
    platform.go_to(c.scene);
    return std::nullopt;
  }
  std::optional<std::string> operator()(const SetClock& c) const {
    // No tick runs here, nor in the fb and ad commands below, unlike press, answer and goto, which
    // each run one.
    platform.fakes().set_clock(c.at);
    return std::nullopt;
  }
  std::optional<std::string> operator()(const FbStatus& c) const {
    platform.fakes().set_facebook_status(c.status);
    return std::nullopt;
  }
  std::optional<std::string> operator()(const FbResult& c) const {
    platform.fakes().set_graph_result(c.outcome);
    return std::nullopt;
  }
  std::optional<std::string> operator()(const AdReady& c) const {
    platform.fakes().set_ad(c.loaded);
    return std::nullopt;
  }
  std::optional<std::string> operator()(const Print& c) const {
    switch (c.what) {
      case Print::What::Draw: emit(out, platform.draw()); break;
      case Print::What::Bands: emit(out, platform.bands()); break;
      // events() empties the recorder, so a second `events` with nothing asked in between prints
      // an empty list.
      case Print::What::Events: emit(out, {{"events", platform.events()}}); break;
      case Print::What::State: emit(out, platform.state()); break;
    }
    return std::nullopt;
  }
  // Present because std::visit needs an overload for each alternative; run_script returns on Quit
  // before it visits.
  std::optional<std::string> operator()(const Quit& /*c*/) const { return std::nullopt; }
};

}  // namespace

// The path is taken as given, with no look at whether the folder exists, so this never reports a
// problem.
std::optional<std::string> take_data_dir(HeadlessOptions& options, const std::string& value) {
  options.data_dir = value;
  return std::nullopt;
}

std::optional<std::string> take_assets(HeadlessOptions& options, const std::string& value) {
  options.assets = value;
  return std::nullopt;
}

// The time is parsed into a local first, so a refused value leaves the start as it was.
std::optional<std::string> take_now(HeadlessOptions& options, const std::string& value) {
  const auto t = parse_time(value);
  if (!t) return "--now takes YYYY-MM-DDTHH:MM:SS";
  options.start = *t;
  return std::nullopt;
}

std::optional<std::string> take_os(HeadlessOptions& options, const std::string& value) {
  if (value == "ios") {
    options.os = Os::Ios;
  } else if (value == "android") {
    options.os = Os::Android;
  } else if (value == "linux") {
    options.os = Os::Linux;
  } else {
    return "--os takes ios, android or linux";
  }
  return std::nullopt;
}

// Takes the full unsigned 64-bit range: 18446744073709551615 is accepted, one more is out of
// range, and "-1" is refused.
std::optional<std::string> take_seed(HeadlessOptions& options, const std::string& value) {
  const auto seed = number<std::uint64_t>(value);
  if (!seed) return "--seed takes a whole number";
  options.seed = *seed;
  return std::nullopt;
}

std::optional<std::string> take_language(HeadlessOptions& options, const std::string& value) {
  const auto language = language_of(value);
  if (!language) {
    std::string codes;
    // The list in the message is built from the languages table, so it follows the table; the
    // separator is left out only while the list is still empty.
    for (const Language& l : languages) codes.append(codes.empty() ? "" : ", ").append(l.code);
    return "--lang takes one of " + codes;
  }
  options.appearance.language = *language;
  return std::nullopt;
}

std::optional<std::string> take_theme(HeadlessOptions& options, const std::string& value) {
  if (value == "light") {
    options.appearance.theme = Theme::Light;
  } else if (value == "dark") {
    options.appearance.theme = Theme::Dark;
  } else {
    return "--theme takes dark or light";
  }
  return std::nullopt;
}

std::optional<std::string> take_sound(HeadlessOptions& options, const std::string& value) {
  // Stored first and tested in place, so a refused value leaves the switch empty even if an
  // earlier one had set it.
  options.switches.sound = switch_named(value);
  if (!options.switches.sound) return "--sound takes on or off";
  return std::nullopt;
}

std::optional<std::string> take_vibration(HeadlessOptions& options, const std::string& value) {
  options.switches.vibration = switch_named(value);
  if (!options.switches.vibration) return "--vibration takes on or off";
  return std::nullopt;
}

// The outer empty value says the verb is not known here, which makes run_script report parse's own
// fault. A platform without commands of its own can keep this default.
std::optional<std::optional<Fault>> ScriptPlatform::own_command(const std::vector<std::string>& /*words*/) {
  return std::nullopt;
}

// The press goes in before the tick, so that tick already sees it, and a `draw` on the next script
// line shows the frame after it.
void ScriptPlatform::press(int x, int y) {
  app().press({x, y});
  step(1);
}

namespace {

// A number as the save file writes it: a whole number without a decimal point (100, not 100.0).
nlohmann::ordered_json json_value(double number) {
  constexpr double int64_limit = 9223372036854775808.0;  // 2^63
  // The bound keeps the cast defined: 2^63 itself no longer fits an int64, hence the strict
  // comparison. 100.0 becomes 100, while 2.5 and 1e19 stay doubles. Infinity passes the trunc test
  // but fails the bound, and NaN equals nothing, so neither is ever cast.
  if (std::trunc(number) == number && std::fabs(number) < int64_limit) return static_cast<std::int64_t>(number);
  return number;
}

// Takes each type other than double: an int or a bool matches this template exactly and so is not
// converted to double, while for a double the plain function above is preferred.
template <class Value>
nlohmann::ordered_json json_value(const Value& value) {
  return value;
}

}  // namespace

void ScriptPlatform::go_to(Scene scene) {
  app().runtime().change_scene(scene);
  step(1);
}

nlohmann::ordered_json ScriptPlatform::draw() { return draw_json(app()); }

nlohmann::ordered_json ScriptPlatform::state() { return state_json(app()); }

nlohmann::ordered_json draw_json(App& shown) {
  nlohmann::ordered_json calls = nlohmann::ordered_json::array();
  for (const DrawCall& call : shown.frame().calls) calls.push_back(call_json(call));
  return {{"tick", shown.runtime().now()}, {"calls", calls}};
}

nlohmann::ordered_json ScriptPlatform::bands() { return bands_json(app()); }

nlohmann::ordered_json bands_json(App& shown) {
  const Frame& frame = shown.frame();
  nlohmann::ordered_json bands = nlohmann::ordered_json::array();
  // The bands keep the order in which the frame holds them; only the texts pass through
  // texts_in_reading_order.
  for (const LabelledBand& b : frame.bands) bands.push_back(band_json(b));
  return {{"tick", shown.runtime().now()},
          {"title", frame.title},
          {"texts", texts_in_reading_order(frame)},
          {"bands", bands}};
}

nlohmann::ordered_json ScriptPlatform::events() {
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  // A kind of PlatformCall without an overload in AskedJson stops this line from compiling.
  for (const PlatformCall& call : recorder().take()) events.push_back(std::visit(AskedJson{}, call));
  return events;
}

nlohmann::ordered_json state_json(App& shown) {
  nlohmann::ordered_json globals = nlohmann::ordered_json::object();
  // The values differ in type, so the lambda is generic and the json_value overload is chosen for
  // each global separately.
  shown.globals().each([&globals](const char* name, const auto& value) { globals[name] = json_value(value); });
  nlohmann::ordered_json controllers = nlohmann::ordered_json::array();
  for (const std::string_view name : shown.runtime().live_names()) controllers.push_back(name);
  return {{"tick", shown.runtime().now()},
          {"scene", scene_name(shown.runtime().scene())},
          {"controllers", controllers},
          {"globals", globals}};
}

int run_script(ScriptPlatform& platform, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  for (int line_number = 1;; ++line_number) {
    const NextLine next = next_line(in, line);
    if (next == NextLine::End) break;
    if (next == NextLine::Unreadable) {
      err << "line " << line_number << ": the script cannot be read from here on\n";
      return 2;
    }
    const std::vector<std::string> w = words(line);
    // A # opens a comment only at the start of a line's first word: "tick 5 # five" is four words,
    // which parse refuses. words() yields no empty word, so the inner front() has a character to
    // read.
    if (w.empty() || w.front().front() == '#') continue;
    const auto parsed = parse(w);
    if (const auto* fault = std::get_if<Fault>(&parsed)) {
      // A verb the language lacks may be one of the platform's own.
      const auto own = platform.own_command(w);
      // Each refusal by parse comes here, not just an unknown verb, so a platform can also add
      // forms of a known one; a line that parse accepts never reaches it. An inner empty value
      // means the platform ran the line. If it holds a Fault, that message replaces parse's, and
      // with no outer value parse's own is printed.
      if (own && !*own) continue;
      err << "line " << line_number << ": " << (own ? **own : *fault).what << '\n';
      return 2;
    }
    // The Fault branch leaves this pass on each of its paths, so a Command is held here and
    // std::get cannot throw.
    const auto& command = std::get<Command>(parsed);
    // Quit ends the script with success at once; the lines after it are not read, so errors in
    // them go unreported.
    if (std::holds_alternative<Quit>(command)) return 0;
    if (const auto failure = std::visit(Runner{platform, out}, command)) {
      err << "line " << line_number << ": " << *failure << '\n';
      return 2;
    }
  }
  return 0;
}

}  // namespace armcoach
