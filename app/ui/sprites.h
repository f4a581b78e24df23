// Paths of the kit's pictures (SVG under assets/Images/ui/), by what they show.
#pragma once

#include <string_view>

namespace ui::sprite {

// Currency and rewards.
inline constexpr std::string_view kCoin = "Images/ui/coin";
inline constexpr std::string_view kGem = "Images/ui/gem";
inline constexpr std::string_view kGift = "Images/ui/gift";
// Light rays behind a reward (spun or pulsed by the dialogs).
inline constexpr std::string_view kBurst = "Images/ui/burst";
// A soft round glow.
inline constexpr std::string_view kGlow = "Images/ui/glow";
// A four-pointed sparkle for particles.
inline constexpr std::string_view kSparkle = "Images/ui/sparkle";
// A white disc filling its box: round dots, and the smooth corners of code-drawn panels.
inline constexpr std::string_view kDisc = "Images/ui/disc";
// A white pill for bar fills.
inline constexpr std::string_view kBar = "Images/ui/bar";

// Buttons.
inline constexpr std::string_view kOptions = "Images/ui/options";
inline constexpr std::string_view kRank = "Images/ui/rank";
inline constexpr std::string_view kSoundOn = "Images/ui/sound_on";
inline constexpr std::string_view kSoundOff = "Images/ui/sound_off";
inline constexpr std::string_view kMusicOn = "Images/ui/music_on";
inline constexpr std::string_view kMusicOff = "Images/ui/music_off";
inline constexpr std::string_view kVibrationOn = "Images/ui/vibration_on";
inline constexpr std::string_view kVibrationOff = "Images/ui/vibration_off";
inline constexpr std::string_view kRate = "Images/ui/rate";
inline constexpr std::string_view kClose = "Images/ui/close";
inline constexpr std::string_view kRestart = "Images/ui/restart";
inline constexpr std::string_view kHome = "Images/ui/home";
inline constexpr std::string_view kAdvert = "Images/ui/advert";
inline constexpr std::string_view kPlus = "Images/ui/plus";
inline constexpr std::string_view kCheck = "Images/ui/check";
inline constexpr std::string_view kLock = "Images/ui/lock";
inline constexpr std::string_view kHand = "Images/ui/hand";
inline constexpr std::string_view kHammer = "Images/ui/hammer";
inline constexpr std::string_view kTask = "Images/ui/task";
inline constexpr std::string_view kClock = "Images/ui/clock";
inline constexpr std::string_view kLanguage = "Images/ui/language";

// Hub entries, one per game.
inline constexpr std::string_view kGameBlock = "Images/ui/game_block";
inline constexpr std::string_view kGameDrop = "Images/ui/game_drop";
inline constexpr std::string_view kGameDice = "Images/ui/game_dice";
inline constexpr std::string_view kGameSlide = "Images/ui/game_slide";
inline constexpr std::string_view kGameBallSort = "Images/ui/game_ballsort";

// Full-screen backgrounds (stretched; their gradients are vertical only).
inline constexpr std::string_view kBackground = "Images/ui/background";

// Every picture above, for checks and the contact sheet.
inline constexpr std::string_view kAll[] = {
    kCoin,        kGem,          kGift,     kBurst,     kGlow,         kSparkle,   kDisc,
    kBar,         kOptions,      kRank,     kSoundOn,   kSoundOff,     kMusicOn,   kMusicOff,
    kVibrationOn, kVibrationOff, kRate,     kClose,     kRestart,      kHome,      kAdvert,
    kPlus,        kCheck,        kLock,     kHand,      kHammer,       kTask,      kClock,
    kLanguage,
    kGameBlock,   kGameDrop,     kGameDice, kGameSlide, kGameBallSort, kBackground};

}  // namespace ui::sprite
