// Why the record could not be backed up or restored: one sentence a user reads as it is.
#pragma once

#include <string>

namespace armcoach {

struct Refusal {
  std::string sentence;
};

}  // namespace armcoach
