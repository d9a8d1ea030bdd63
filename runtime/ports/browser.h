// Links: an address opened outside the app, in the system's browser or store.
#pragma once

#include <string_view>

namespace armcoach {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open_url(std::string_view url) = 0;
};

}  // namespace armcoach
