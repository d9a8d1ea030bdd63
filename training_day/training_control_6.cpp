#include "training_day/training_control_6.h"

namespace armcoach {

std::string TrainingControl6::congratulation() const {
  return "Congratulations! \n"
         "You've already completed Level " +
         std::to_string(globals().level) +
         " !\n"
         "To SPEED UP your progress, download our FULL version.";
}

}  // namespace armcoach
