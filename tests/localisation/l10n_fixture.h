// A fresh engine whose asset root holds small locale files written by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene.h"

namespace l10n_test {

class LocaleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(::testing::TempDir()) /
            (std::string("l10n_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    eng::Engine::Get().resources().SetRoot(root_);
  }
  void TearDown() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot({});
    std::filesystem::remove_all(root_);
  }

  // Writes Locales/<code>/locale (no extension, as shipped) below the test's asset root.
  void WriteLocale(const std::string& code, std::string_view text) {
    auto dir = root_ / "Locales" / code;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "locale", std::ios::binary) << text;
  }

  // A scene to put labels in; screen changes keep persistent objects only.
  static eng::Node* OpenScene(const std::string& name) {
    auto& scenes = eng::Engine::Get().scenes();
    if (!scenes.Has(name)) scenes.Register(name, [](eng::Node&) {});
    scenes.Load(name);
    return scenes.sceneRoot();
  }

  static void Frame() { eng::Engine::Get().Frame(1.f / 60.f); }

 private:
  std::filesystem::path root_;
};

}  // namespace l10n_test
