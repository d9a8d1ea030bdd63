// Record page 2: the 6th to 15th most recent training days.
#pragma once

#include "menus/record_page.h"

namespace armcoach {

class RecordControl2 : public RecordPage<RecordControl2> {
 public:
  explicit RecordControl2(App& app) : RecordPage(app, "record_control2", Click::BeforeBands) {}

  static const Bands<RecordControl2, 4> bands;

  void on_draw() override;
};

}  // namespace armcoach
