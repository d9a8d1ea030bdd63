// Why the record could not be backed up or restored: one sentence a user reads as it is.
#pragma once

#include <string>

#include "programme/save_text.h"
#include "runtime/ports/messages.h"

namespace armcoach {

struct Refusal {
  // In English.
  std::string sentence;
  // Where the sentence says what kept a chosen file from reading whole: the same with its places, so that a
  // catalogue translates it with the file's line and key in it.
  TextProblem problem{};
};

// The refusal in the language of `words`: its problem's translation where it has one, else its sentence's.
std::string said_in(const Refusal& refusal, const Messages& words);

}  // namespace armcoach
