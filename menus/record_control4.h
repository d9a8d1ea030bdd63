// Record page 4: the 26th to 35th most recent training days.
#pragma once

#include "menus/record_page.h"

namespace armcoach {

class RecordControl4 : public RecordPage<RecordControl4> {
 public:
  explicit RecordControl4(App& app) : RecordPage(app, "record_control4", Click::BeforeBands) {}

  static const Bands<RecordControl4, 3> bands;

  void on_draw() override;
};

}  // namespace armcoach
