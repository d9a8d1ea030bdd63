/*
 * Hands out the save file's bytes unparsed under a dated name, or a refusal with the reason in a
 * sentence.
 */
#include "record/backup.h"

#include "programme/save_file.h"
#include "record/history.h"
#include "record/iso_day.h"

namespace armcoach {

std::string backup_name(CalendarDate date) { return "armcoach-record-" + iso_day(date) + ".ini"; }

std::variant<Backup, Refusal> back_up(Storage& data, CalendarDate today) {
  // Probing first tells a device with nothing saved from a file that is there but fails to read.
  if (data.probe(save_file_name).state == FileState::Missing) {
    return Refusal{"There is no record to back up yet: nothing has been saved on this device."};
  }
  std::optional<std::string> bytes = data.read(save_file_name);
  if (!bytes) return Refusal{std::string(unreadable_record_sentence)};
  return Backup{backup_name(today), std::move(*bytes)};
}

}  // namespace armcoach
