// The share controller of the record pages: its post gives the all-time totals.
#pragma once

#include "services/share_controller.h"

namespace armcoach {

class FacebookInitRecord : public ShareController {
 public:
  static constexpr std::string_view controller_name = "Facebook_Init_record";

  explicit FacebookInitRecord(App& app) : ShareController(app, controller_name) {}

 protected:
  [[nodiscard]] std::string sentence(const Record& record) const override;
};

}  // namespace armcoach
