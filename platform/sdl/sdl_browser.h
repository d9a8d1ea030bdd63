// Links open in the system's browser (or store app, on a phone).
#pragma once

#include "runtime/ports/browser.h"
#include "runtime/ports/log.h"

namespace armcoach {

class SdlBrowser final : public Browser {
 public:
  explicit SdlBrowser(Log& log) : log_(log) {}
  void open_url(std::string_view url) override;

 private:
  Log& log_;
};

}  // namespace armcoach
