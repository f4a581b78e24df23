// Loading screen: store initialisation, login of the day, then the asynchronous load of the target.
#include "shell/loading_scene.h"

#include "app/game_config.h"
#include "app/layout_utils.h"
#include "app/scene_controller.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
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
  // In a browser the sounds and level files arrive after the first frame: the next screen
  // waits for them here.
  if (eng::Resources::StillArriving()) {
    eng::Engine::Get().scheduler().After(node(), ASSETS_POLL, [this] { LoadTarget(); });
    return;
  }
  auto& scenes = eng::Engine::Get().scenes();
  std::string target =
      SceneController::TARGET_SCENE.value_or(std::string(SceneController::INDEX_SCENE));
  // A screen this build does not have would leave the player on the loading screen for good.
  if (!scenes.Has(target)) {
    eng::log::WarnOnce("loading:" + target, "no scene " + target + "; opening the hub instead");
    target = std::string(SceneController::INDEX_SCENE);
  }
  async_ = scenes.LoadAsync(target);
  async_->allowSceneActivation = true;
}
