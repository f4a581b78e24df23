// A fresh install in virtual time with a scene that creates the chosen service objects, as the
// loading screen does, and helpers to run frames.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/app_test.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/journal.h"
#include "engine/scene.h"
#include "shell/app_scenes.h"

class ServicesTest : public test_support::EngineTest {
 protected:
  using Factory = std::function<void(eng::Node& root)>;

  // Loads a scene holding what the factories create; loading it again makes the copies a later
  // loading screen would make.
  static void LoadServiceScene(std::vector<Factory> factories) {
    auto& scenes = eng::Engine::Get().scenes();
    scenes.Register("ServiceScene", [factories](eng::Node& root) {
      for (const auto& factory : factories) factory(root);
    });
    scenes.Load("ServiceScene");
  }
  template <typename T>
  static Factory Persistent(const char* name) {
    return [name](eng::Node& root) { eng::CreatePersistent<T>(root, name); };
  }

  static eng::NullAudioDevice& audio() {
    return dynamic_cast<eng::NullAudioDevice&>(eng::Engine::Get().audio());
  }
  // Persistent nodes of this name.
  static int PersistentCount(const std::string& name) {
    int count = 0;
    for (const auto& child : eng::Engine::Get().scenes().persistentRoot()->children())
      if (child->name() == name && !child->destroyed()) ++count;
    return count;
  }
};
