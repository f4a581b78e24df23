// A fresh engine with an empty scene to build into, and frames of 1/60 s of virtual time.
#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace rewards_test {

class FrameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().scenes().Register("Blank", [](eng::Node&) {});
    eng::Engine::Get().scenes().Load("Blank");
  }
  static eng::Node* root() { return eng::Engine::Get().scenes().sceneRoot(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(kFrame);
  }
  static void SetTimeScale(float scale) { eng::Engine::Get().time().timeScale = scale; }
};

}  // namespace rewards_test
