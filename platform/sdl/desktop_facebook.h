// The desktop build has no Facebook SDK yet: it reports the login denied, says so when asked to log in,
// and fails every request, so a share controller ends instead of waiting.
#pragma once

#include <vector>

#include "runtime/ports/dialogs.h"
#include "runtime/ports/facebook.h"

namespace armcoach {

inline constexpr std::string_view sharing_unavailable = "Sharing to Facebook is not available in this version.";

class DesktopFacebook final : public Facebook {
 public:
  explicit DesktopFacebook(Dialogs& dialogs) : dialogs_(dialogs) {}
  void set_answer_sink(AnswerSink sink) { sink_ = std::move(sink); }

  void init() override {}
  LoginStatus status() override { return LoginStatus::Denied; }
  void login(const std::vector<std::string>& permissions) override;
  void send(RequestId id, const GraphRequest& request) override;

 private:
  Dialogs& dialogs_;
  AnswerSink sink_;
};

}  // namespace armcoach
