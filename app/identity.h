// Who the app is: its name and its maker's, as the screens, the window, the reminders, the shared post and
// the user's data folder give them.
#pragma once

#include <string_view>

namespace armcoach {

inline constexpr std::string_view app_name = "Roz Ivereru";
// What most screens write before the app's title: the maker's name and a space.
inline constexpr std::string_view title_prefix = "Korvel ";
inline constexpr std::string_view maker_name = title_prefix.substr(0, title_prefix.size() - 1);

}  // namespace armcoach
