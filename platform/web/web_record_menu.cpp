/*
 * Runs the record menu's actions and sends each result to the page as a download or a chart, or to
 * the toast as a message. Every action can end in a Refusal, which is shown and leaves the method
 * early. choose judges a file by its size alone, before restore is given its bytes.
 */
#include "platform/web/web_record_menu.h"

#include <variant>

#include "programme/save_file.h"
#include "record/backup.h"
#include "record/csv_export.h"
#include "record/history.h"
#include "record/iso_day.h"
#include "record/progress_chart.h"
#include "record/restore.h"

namespace armcoach {

CalendarDate WebRecordMenu::today() { return clock_.date_of(clock_.now()); }

void WebRecordMenu::refuse(const Refusal& refusal) { toast_.show_message(said_in(refusal, words_)); }

void WebRecordMenu::back_up() {
  // The namespace is needed: inside the class the bare name finds this method, which takes no
  // arguments.
  auto backup = armcoach::back_up(data_, today());
  if (auto* refused = std::get_if<Refusal>(&backup)) {
    refuse(*refused);
    return;
  }
  auto& made = std::get<Backup>(backup);
  page_.download({std::move(made.name), "application/octet-stream", std::move(made.bytes)});
}

void WebRecordMenu::export_csv() {
  // Asked before the SaveFile is made, so an unreadable record ends in a message and not in a CSV
  // file.
  if (auto refused = unreadable_record(data_)) {
    refuse(*refused);
    return;
  }
  SaveFile save(data_, log_, clock_);
  page_.download({"armcoach-record-" + iso_day(today()) + ".csv", "text/csv", csv_of(read_history(save))});
}

void WebRecordMenu::show_progress(Theme theme) {
  if (auto refused = unreadable_record(data_)) {
    refuse(*refused);
    return;
  }
  SaveFile save(data_, log_, clock_);
  page_.show_chart(chart_svg(read_history(save), words_, theme));
}

Chosen WebRecordMenu::choose(std::uint64_t size) {
  if (auto refused = check_restore_size(size)) {
    refuse(*refused);
    return Chosen::Refused;
  }
  return Chosen::Read;
}

RestoreOutcome WebRecordMenu::restore(std::string_view file_name, std::string_view text) {
  auto restored = armcoach::restore(data_, text, today());
  if (auto* refused = std::get_if<Refusal>(&restored)) {
    refuse(*refused);
    return RestoreOutcome::Refused;
  }
  toast_.show_message(filled(words_.text("Restored the record from {file}."), {{"file", file_name}}));
  return RestoreOutcome::Restored;
}

}  // namespace armcoach
