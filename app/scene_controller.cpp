// Navigation through the loading screen.
#include "app/scene_controller.h"

#include "app/restore_flags.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace {

// Each public method picks a scene name and, where the game has one, a restore flag, and passes
// them to Go. Go leaves both in static storage, where they outlive the change of scene, and opens
// the loading screen.
[[maybe_unused]] const bool kSceneControllerResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] {
    SceneController::ResetStatics();
    RestoreFlags::ResetStatics();
  });
  return true;
}();

}  // namespace

// The target and flag are written before Load, so they are in place when the next screens read
// them. A null restoreFlag means the scene has no flag, and restore is then ignored; other games'
// flags keep their values.
void SceneController::Go(std::string_view target, bool* restoreFlag, bool restore) {
  eng::Engine::Get().ClearAllAnimations();
  TARGET_SCENE = std::string(target);
  if (restoreFlag) *restoreFlag = restore;
  eng::Engine::Get().scenes().Load(std::string(LOADING_SCENE));
}

void SceneController::GotoIndexScene() {
  Go(INDEX_SCENE, nullptr, false);
}

void SceneController::GotoGame1010(bool restore) {
  Go(GAME_1010, &RestoreFlags::block1010, restore);
}

void SceneController::GotoGameDrop2048(bool restore) {
  Go(GAME_DROP2048, &RestoreFlags::drop2048, restore);
}

void SceneController::GotoGameDiceMerge(bool restore) {
  Go(GAME_DICE_MERGE, &RestoreFlags::diceMerge, restore);
}

void SceneController::GotoGameSlide(bool restore) {
  Go(GAME_SLIDE, &RestoreFlags::slide, restore);
}

void SceneController::GotoGameBallSort() {
  Go(GAME_BALL_SORT, nullptr, false);
}

// Names must match exactly; the loading screen's own name is no target and returns false.
bool SceneController::GotoScene(std::string_view scene, bool restore) {
  if (scene == INDEX_SCENE)
    GotoIndexScene();
  else if (scene == GAME_1010)
    GotoGame1010(restore);
  else if (scene == GAME_DROP2048)
    GotoGameDrop2048(restore);
  else if (scene == GAME_DICE_MERGE)
    GotoGameDiceMerge(restore);
  else if (scene == GAME_SLIDE)
    GotoGameSlide(restore);
  else if (scene == GAME_BALL_SORT)
    GotoGameBallSort();
  else
    return false;
  return true;
}
