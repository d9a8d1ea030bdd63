// The social network's SDK: it logs in and posts on its own; the app only polls its status.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ports/dialogs.h"

namespace armcoach {

enum class LoginStatus { Authorised, Idle, Failed, Denied, InProgress };

constexpr std::string_view status_text(LoginStatus s) {
  switch (s) {
    case LoginStatus::Authorised: return "authorised";
    case LoginStatus::Idle: return "idle";
    case LoginStatus::Failed: return "failed";
    case LoginStatus::Denied: return "denied";
    case LoginStatus::InProgress: return "pending";
  }
  return "pending";
}

struct GraphRequest {
  std::string path;
  std::string method;
  std::map<std::string, std::string> params;
  friend bool operator==(const GraphRequest&, const GraphRequest&) = default;
};

class Facebook {
 public:
  virtual ~Facebook() = default;
  virtual void init() = 0;
  virtual LoginStatus status() = 0;
  virtual void login(const std::vector<std::string>& permissions) = 0;
  // The request's outcome comes back as an AsyncAnswer with this id.
  virtual void send(RequestId id, const GraphRequest& request) = 0;
};

}  // namespace armcoach
