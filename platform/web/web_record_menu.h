// The record's menu on the page, beside the app's canvas: back up, restore, export as CSV and the chart
// of the progress, each one call into record/ on the app's storage. The page only moves the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "record/refusal.h"
#include "runtime/ports/clock.h"
#include "runtime/ports/dialogs.h"
#include "runtime/ports/draw_call.h"
#include "runtime/ports/log.h"
#include "runtime/ports/messages.h"
#include "runtime/ports/storage.h"

namespace armcoach {

// A file the page offers as a download.
struct Download {
  std::string name;
  std::string type;
  std::string bytes;
  friend bool operator==(const Download&, const Download&) = default;
};

// What the menu asks of the page besides its toast.
class RecordPage {
 public:
  virtual ~RecordPage() = default;
  virtual void download(const Download& file) = 0;
  // The chart in its panel over the app.
  virtual void show_chart(std::string_view svg) = 0;
};

enum class Chosen { Read, Refused };
enum class RestoreOutcome { Restored, Refused };

class WebRecordMenu {
 public:
  // The toast speaks the page's language, `words`.
  WebRecordMenu(Storage& data, Clock& clock, Log& log, Dialogs& toast, RecordPage& page, const Messages& words)
      : data_(data), clock_(clock), log_(log), toast_(toast), page_(page), words_(words) {}

  void back_up();
  void export_csv();
  // The chart in the colours of the page's theme.
  void show_progress(Theme theme);
  // Whether a chosen file of this size may be read at all; when not, the toast says why.
  Chosen choose(std::uint64_t size);
  // The chosen file's bytes through record/'s restore; the toast says what came of it. Once restored,
  // the app must start anew so that every screen reads the restored record.
  RestoreOutcome restore(std::string_view file_name, std::string_view text);

 private:
  CalendarDate today();
  // A refusal in the page's language, a line or key of the file it names in it.
  void refuse(const Refusal& refusal);

  Storage& data_;
  Clock& clock_;
  Log& log_;
  Dialogs& toast_;
  RecordPage& page_;
  const Messages& words_;
};

}  // namespace armcoach
