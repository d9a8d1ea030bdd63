// The share controller of the completion screens: its post names the level just completed.
#pragma once

#include "services/share_controller.h"

namespace armcoach {

class FacebookInit : public ShareController {
 public:
  static constexpr std::string_view controller_name = "Facebook_Init";

  explicit FacebookInit(App& app) : ShareController(app, controller_name) {}

 protected:
  [[nodiscard]] std::string sentence(const Record& record) const override;
};

}  // namespace armcoach
