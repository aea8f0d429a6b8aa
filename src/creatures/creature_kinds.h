#pragma once
// The kinds of creature the game has, by the names the state dump and the scenes use for them.
#include <string_view>

namespace regolith::creature_kinds {

inline constexpr std::string_view kWalker = "walker";    // walks up and strikes
inline constexpr std::string_view kRoller = "roller";    // rolls up on its first approach
inline constexpr std::string_view kSpider = "spider";    // its legs hurt on contact
inline constexpr std::string_view kSerpent = "serpent";  // the reduced chase
inline constexpr std::string_view kWorm = "worm";        // lies in the ground and bursts out

}  // namespace regolith::creature_kinds
