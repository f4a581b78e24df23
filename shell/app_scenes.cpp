// The loading screen's scene (persistent objects, layout, logic) and the hub.
#include "shell/app_scenes.h"

#include <vector>

#include "app/common_utils.h"
#include "app/global_manager.h"
#include "app/scene_controller.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "shell/game_index.h"
#include "shell/loading_scene.h"
#include "shell/loading_scene_layout.h"

void AppScenes::Register() {
  auto& scenes = eng::Engine::Get().scenes();
  scenes.Register(std::string(SceneController::LOADING_SCENE), BuildLoadingScene);
  scenes.Register(std::string(SceneController::INDEX_SCENE), GameIndex::Build);
}

void AppScenes::BuildLoadingScene(eng::Node& root) {
  // The app starts here, so this scene holds the long-lived objects; from the second loading
  // screen on, their copies destroy themselves.
  eng::CreatePersistent<GlobalManager>(root, "GlobalManager");
  eng::CreatePersistent<CommonUtils>(root, "CommonUtils");
  eng::Engine::Get().scenes().CreatePersistentObjects(root);

  LoadingSceneLayout::Build(root);
  eng::Node* controller = eng::Node::New(&root, "LoadingController");
  controller->AddBehaviour<LoadingScene>();
}
