// Record page 3: the 16th to 25th most recent training days.
#pragma once

#include "menus/record_page.h"

namespace armcoach {

class RecordControl3 : public RecordPage<RecordControl3> {
 public:
  explicit RecordControl3(App& app) : RecordPage(app, "record_control3", Click::BeforeBands) {}

  static const Bands<RecordControl3, 4> bands;

  void on_draw() override;
};

}  // namespace armcoach
