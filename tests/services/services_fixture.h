// A fresh install in virtual time with a scene that creates the chosen service objects, as the
// loading screen does, and helpers to run frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/journal.h"
#include "engine/scene.h"
#include "shell/app_scenes.h"

class ServicesTest : public ::testing::Test {
 protected:
  using Factory = std::function<void(eng::Node& root)>;

  void SetUp() override { eng::Engine::Get().ResetForTest(); }
  void TearDown() override { eng::Engine::Get().ResetForTest(); }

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

  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.f / 60.f);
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
