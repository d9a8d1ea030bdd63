/*
 * Gives the programme's end a fixed message, with no level to fill in.
 */
#include "training_day/training_control_7.h"

namespace armcoach {

std::string TrainingControl7::congratulation() const {
  return tr("Congratulations! \n"
            "You have justed completed our 8 level program.\n"
            "To continue training, download our FULL version.");
}

}  // namespace armcoach
