// Whether each game screen resumes its saved game (true) or starts a new one (false).
#pragma once

// SceneController sets these before it opens a game; each game screen reads its own flag when it
// starts. The storage lives here so navigation does not depend on the game code; each game's class
// exposes its flag under its own name as a reference to it, e.g.
//   static inline bool& restoreGame = RestoreFlags::block1010;
// Ball sort has none: it always opens at the player's current level.
struct RestoreFlags {
  static inline bool block1010 = false;  // Data1010Utils::restoreGame
  static inline bool drop2048 = false;   // Drop2048Utils::restoreGame
  static inline bool diceMerge = false;  // UtilsMerged::restoreGame
  static inline bool slide = false;      // UtilsSlide::restoreGame

  static void ResetStatics() { block1010 = drop2048 = diceMerge = slide = false; }
};
