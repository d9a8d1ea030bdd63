#include "record/calendar_file.h"

#include <string_view>

#include "programme/number_text.h"
#include "record/utc_time.h"

namespace armcoach {

namespace {

// The longest line in octets, its line break not counted; longer ones fold onto lines that begin with a blank.
constexpr std::size_t longest_line = 75;

// 20270102T213000Z
std::string utc_stamp(DateTime t) {
  const UtcTime utc = utc_time(t);
  return zero_padded(utc.date.year, 4) + zero_padded(utc.date.month, 2) + zero_padded(utc.date.day, 2) + "T" +
         zero_padded(utc.time.hour, 2) + zero_padded(utc.time.minute, 2) + zero_padded(utc.time.second, 2) + "Z";
}

// A TEXT value: backslash, semicolon and comma escaped, a line break as \n, and the other control characters,
// which a TEXT value may not hold, left out.
std::string escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ';' || c == ',') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\\n";
    } else if ((static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) || c == '\t') {
      out.push_back(c);
    }
  }
  return out;
}

// Whether a byte continues a UTF-8 sequence, where a line may not be cut.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One content line with its CRLF, folded so that no line is longer than `longest_line` octets and no character
// is cut in two.
void append_line(std::string& out, std::string_view line) {
  std::size_t room = longest_line;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && continues(line[cut])) --cut;
    if (cut == 0) cut = room;  // no character starts within reach: not UTF-8, cut where the octets say
    out.append(line.substr(0, cut)).append("\r\n ");
    line.remove_prefix(cut);
    room = longest_line - 1;  // after the blank that opens a folded line
  }
  out.append(line).append("\r\n");
}

}  // namespace

std::string calendar_text(const Reminder& reminder, DateTime made_at) {
  const std::string start = utc_stamp(reminder.at);
  std::string out;
  const auto line = [&out](std::string_view name, std::string_view value) {
    append_line(out, std::string(name) + ":" + std::string(value));
  };
  line("BEGIN", "VCALENDAR");
  line("VERSION", "2.0");
  line("PRODID", "-//Korvel//armcoach//EN");
  line("CALSCALE", "GREGORIAN");
  line("METHOD", "PUBLISH");
  line("BEGIN", "VEVENT");
  line("UID", escaped(start + "-" + reminder.tag + "@armcoach.korvel.invalid"));
  line("DTSTAMP", utc_stamp(made_at));
  line("DTSTART", start);
  line("DURATION", "PT" + std::to_string(calendar_event_minutes) + "M");
  line("SUMMARY", escaped(reminder.title));
  line("DESCRIPTION", escaped(reminder.body));
  line("BEGIN", "VALARM");
  line("ACTION", "DISPLAY");
  line("TRIGGER", "PT0S");
  line("DESCRIPTION", escaped(reminder.title));
  line("END", "VALARM");
  line("END", "VEVENT");
  line("END", "VCALENDAR");
  return out;
}

}  // namespace armcoach
