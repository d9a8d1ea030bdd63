// What a script or a test learns when it answers or takes away a question by its id: whether it was open.
#pragma once

namespace armcoach {

enum class QuestionWas { Open, NotOpen };

}  // namespace armcoach
