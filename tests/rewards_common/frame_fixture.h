// A fresh engine with an empty scene to build into, and frames of 1/60 s of virtual time.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/app_test.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace rewards_test {

class FrameFixture : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Engine::Get().scenes().Register("Blank", [](eng::Node&) {});
    eng::Engine::Get().scenes().Load("Blank");
  }
  static eng::Node* root() { return eng::Engine::Get().scenes().sceneRoot(); }
  static void SetTimeScale(float scale) { eng::Engine::Get().time().timeScale = scale; }
};

}  // namespace rewards_test
