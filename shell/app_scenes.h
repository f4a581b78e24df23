// Registers the shell's scenes: the loading screen, which also creates the persistent objects, and
// the hub ("GameIndex").
#pragma once

#include "engine/node.h"

class AppScenes {
 public:
  // Registers "LoadingScene" and "GameIndex" (the hub).
  static void Register();

 private:
  static void BuildLoadingScene(eng::Node& root);
};
