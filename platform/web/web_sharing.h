// Sharing in the browser. Where the browser has a share sheet the social network's port reports
// the user authorised, and a post opens the sheet with the post's message, name and link: a completed
// share answers ok, a cancelled or failed one answers failed. Where it has none the port is the
// desktop's: denied, with a message when asked to log in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ports/dialogs.h"
#include "runtime/ports/facebook.h"
#include "runtime/ports/messages.h"

namespace armcoach {

inline constexpr std::string_view sharing_not_available = "Sharing to Facebook is not available in this version.";

struct ShareSheet {
  std::string text;
  std::string title;
  std::string url;
  friend bool operator==(const ShareSheet&, const ShareSheet&) = default;
};
// How the share sheet closed: shared, or cancelled or failed.
enum class SheetClosed { Shared, NotShared };
// Opens the share sheet; the page reports its outcome to shared() with the same id.
using OpenShareSheet = std::function<void(RequestId, const ShareSheet&)>;

class WebFacebook final : public Facebook {
 public:
  // `open` is empty where the browser has no share sheet.
  // `words` is the page's language, in which the page says that there is no share sheet.
  WebFacebook(OpenShareSheet open, Dialogs& dialogs, const Messages& words)
      : open_(std::move(open)), dialogs_(dialogs), words_(words) {}
  void set_answer_sink(AnswerSink sink) { sink_ = std::move(sink); }

  void init() override {}
  LoginStatus status() override { return open_ ? LoginStatus::Authorised : LoginStatus::Denied; }
  void login(const std::vector<std::string>& permissions) override;
  void send(RequestId id, const GraphRequest& request) override;
  void shared(RequestId id, SheetClosed closed);

 private:
  OpenShareSheet open_;
  Dialogs& dialogs_;
  const Messages& words_;
  AnswerSink sink_;
};

}  // namespace armcoach
