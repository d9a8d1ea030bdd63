// Record page 1: the all-time totals, the next training day and the five most recent training days.
#pragma once

#include "menus/record_page.h"

namespace armcoach {

class RecordControl : public RecordPage<RecordControl> {
 public:
  explicit RecordControl(App& app) : RecordPage(app, "record_control", Click::AfterBands) {}

  static const Bands<RecordControl, 3> bands;
  static constexpr Label title{"Record"};

  void on_create() override;
  void on_draw() override;
};

}  // namespace armcoach
