// Loading screen: store initialisation, login of the day, then the asynchronous load of the target.
#include "app/loading_scene.h"

#include "app/game_config.h"
#include "app/layout_utils.h"
#include "app/scene_controller.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/schedule.h"

void LoadingScene::Awake() {
  GameConfig::InitAllUserData();
  UserData::firstLoginToday = UserData::LoginToday();
  LayoutUtils::FitCanvas();
}

void LoadingScene::Start() {
  // The first screen after a launch is always the hub, shown after a short pause.
  if (SceneController::TARGET_SCENE)
    LoadTarget();
  else
    eng::Engine::Get().scheduler().After(node(), FIRST_LAUNCH_WAIT, [this] { LoadTarget(); });
}

void LoadingScene::LoadTarget() {
  const std::string target =
      SceneController::TARGET_SCENE.value_or(std::string(SceneController::INDEX_SCENE));
  async_ = eng::Engine::Get().scenes().LoadAsync(target);
  async_->allowSceneActivation = true;
}
