// Scene names and the navigation every screen change goes through.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Each navigation clears every running tween and timed sequence, records the target (and the game's
// restore flag, RestoreFlags), then loads the loading screen as the only scene; the loading screen
// opens the target.
class SceneController {
 public:
  static constexpr std::string_view LOADING_SCENE = "LoadingScene";
  static constexpr std::string_view INDEX_SCENE = "GameIndex";
  static constexpr std::string_view GAME_1010 = "Game1010";
  static constexpr std::string_view GAME_DROP2048 = "GameDrop2048";
  static constexpr std::string_view GAME_DICE_MERGE = "GameDiceMerge";
  static constexpr std::string_view GAME_SLIDE = "GameSlide";
  static constexpr std::string_view GAME_BALL_SORT = "GameBallSort";

  // The scene the loading screen opens next; empty until the first navigation, never cleared.
  static inline std::optional<std::string> TARGET_SCENE;

  static void GotoIndexScene();
  static void GotoGame1010(bool restore);
  static void GotoGameDrop2048(bool restore);
  static void GotoGameDiceMerge(bool restore);
  static void GotoGameSlide(bool restore);
  static void GotoGameBallSort();

  // The operation for a scene given by name (the driver's goto); restore is ignored by scenes
  // without a flag. False, and nothing done, for a name that is none of the constants above.
  static bool GotoScene(std::string_view scene, bool restore);

  static void ResetStatics() { TARGET_SCENE.reset(); }

 private:
  static void Go(std::string_view target, bool* restoreFlag, bool restore);
};
