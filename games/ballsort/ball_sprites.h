// Paths of the ball sort's own pictures (SVG under assets/Images/ball/); the balls' theme sprites
// come from UtilsBall::BallSprite.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "games/ballsort/rules/sort_level.h"

namespace ballsort::sprite {

// The glass behind the balls and the rim and highlights over them, drawn for each capacity.
inline std::string BottleBack(int capacity) {
  return "Images/ball/bottle/" + std::to_string(std::clamp(capacity, 1, UtilsBall::MAX_CAPACITY));
}
inline std::string BottleFront(int capacity) {
  return "Images/ball/bottle_front/" +
         std::to_string(std::clamp(capacity, 1, UtilsBall::MAX_CAPACITY));
}
inline constexpr std::string_view kCap = "Images/ball/cap";
inline constexpr std::string_view kCapLine = "Images/ball/cap_line";
inline constexpr std::string_view kBonus = "Images/ball/bonus";
inline constexpr std::string_view kUndo = "Images/ball/undo";
inline constexpr std::string_view kAddBottle = "Images/ball/add_bottle";
inline constexpr std::string_view kSkip = "Images/ball/skip";
inline constexpr std::string_view kShare = "Images/ball/share";
inline constexpr std::string_view kNext = "Images/ball/next";
inline constexpr std::string_view kHint = "Images/ball/hint";
inline constexpr std::string_view kStarFull = "Images/ball/star_full";
inline constexpr std::string_view kStarEmpty = "Images/ball/star_empty";

}  // namespace ballsort::sprite
