/*
 * Words the message for a completed level.
 */
#include "training_day/training_control_6.h"

namespace armcoach {

std::string TrainingControl6::congratulation() const {
  // TrainingControl4 stores the next code without touching the global level, so this names the
  // level just completed.
  return filled(tr("Congratulations! \n"
                   "You've already completed Level {level} !\n"
                   "To SPEED UP your progress, download our FULL version."),
                {{"level", std::to_string(globals().level)}});
}

}  // namespace armcoach
