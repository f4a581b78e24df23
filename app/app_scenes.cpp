// The loading screen's scene (persistent objects, layout, logic) and the hub.
#include "app/app_scenes.h"

#include <vector>

#include "app/common_utils.h"
#include "app/game_index.h"
#include "app/global_manager.h"
#include "app/loading_scene.h"
#include "app/loading_scene_layout.h"
#include "app/scene_controller.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace {

std::vector<AppScenes::PersistentFactory>& Factories() {
  static std::vector<AppScenes::PersistentFactory> factories;
  return factories;
}

}  // namespace

void AppScenes::Register() {
  auto& scenes = eng::Engine::Get().scenes();
  scenes.Register(std::string(SceneController::LOADING_SCENE), BuildLoadingScene);
  scenes.Register(std::string(SceneController::INDEX_SCENE), GameIndex::Build);
}

void AppScenes::AddPersistentObject(PersistentFactory factory) {
  if (factory) Factories().push_back(std::move(factory));
}

void AppScenes::BuildLoadingScene(eng::Node& root) {
  // The app starts here, so this scene holds the long-lived objects; from the second loading
  // screen on, their copies destroy themselves.
  CreatePersistent<GlobalManager>(root, "GlobalManager");
  CreatePersistent<CommonUtils>(root, "CommonUtils");
  for (const auto& factory : Factories()) factory(root);

  LoadingSceneLayout::Build(root);
  eng::Node* controller = eng::Node::New(&root, "LoadingController");
  controller->AddBehaviour<LoadingScene>();
}
