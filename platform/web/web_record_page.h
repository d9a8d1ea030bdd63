// The record menu's page: downloads and the chart's panel, each a call into app.js.
#pragma once

#include "platform/web/web_record_menu.h"

namespace armcoach {

class WebRecordPage final : public RecordPage {
 public:
  void download(const Download& file) override;
  void show_chart(std::string_view svg) override;
};

}  // namespace armcoach
