/*
 * Words a refusal for the user, preferring its problem over the plain sentence.
 */
#include "record/refusal.h"

namespace armcoach {

std::string said_in(const Refusal& refusal, const Messages& words) {
  return refusal.problem.empty() ? std::string(words.text(refusal.sentence)) : refusal.problem.in(words);
}

}  // namespace armcoach
