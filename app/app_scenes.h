// Registers the shell's scenes: the loading screen, which also creates the persistent objects, and
// the hub ("GameIndex").
#pragma once

#include <functional>

#include "engine/node.h"

class AppScenes {
 public:
  using PersistentFactory = std::function<void(eng::Node& sceneRoot)>;

  // Registers "LoadingScene" and "GameIndex" (the hub).
  static void Register();

  // Another long-lived object the loading screen creates (the platform services). The factory adds
  // its node under the scene root; the node's behaviour claims its persistent slot when it wakes,
  // so the copies of later loading screens destroy themselves. Factories are program wiring and
  // survive the engine's test reset.
  static void AddPersistentObject(PersistentFactory factory);

  // Creates a node named `name` under `root` carrying a T; the node is kept alive while T wakes, so
  // a copy that destroys itself at once is safe to create.
  template <typename T>
  static void CreatePersistent(eng::Node& root, const char* name);

 private:
  static void BuildLoadingScene(eng::Node& root);
};

template <typename T>
void AppScenes::CreatePersistent(eng::Node& root, const char* name) {
  eng::Node* node = eng::Node::New(&root, name);
  eng::NodePtr keep = node->Shared();
  node->AddBehaviour<T>();
}
