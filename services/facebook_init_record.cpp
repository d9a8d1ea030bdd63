/*
 * Words the post from the record's totals alone, leaving out the level.
 */
#include "services/facebook_init_record.h"

namespace armcoach {

std::string FacebookInitRecord::sentence(const Record& record) const { return totals_sentence(record); }

}  // namespace armcoach
