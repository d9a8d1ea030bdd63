#include "services/facebook_init.h"

namespace armcoach {

// `level` still holds the level of the day just rated while a completion screen is up.
std::string FacebookInit::sentence(const Record& record) const {
  return "I have finished level " + std::to_string(globals().level) + ". " + totals_sentence(record);
}

}  // namespace armcoach
