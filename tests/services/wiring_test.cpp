// The services' registration with the app: the loading screen creates each of them once, they
// survive screen changes, and the copies of later loading screens destroy themselves.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene_controller.h"
#include "engine/engine.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/level_event_manager.h"
#include "services/play_service_rank.h"
#include "services_fixture.h"
#include "shell/app_scenes.h"

namespace {

class WiringTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    savedRoot_ = eng::Engine::Get().resources().root();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    AudioManager::RegisterWithApp();
    PlayServiceRank::RegisterWithApp();
    EventLogManager::RegisterWithApp();
    LevelEventManager::RegisterWithApp();
    // A second registration (a host started twice in one process) adds no second factory.
    AudioManager::RegisterWithApp();
    AppScenes::Register();
  }
  void TearDown() override {
    ServicesTest::TearDown();
    eng::Engine::Get().resources().SetRoot(savedRoot_);
  }
  std::filesystem::path savedRoot_;
};

TEST_F(WiringTest, LoadingScreenCreatesEachServiceOnceAndLaterOnesAddNoCopies) {
  eng::Engine::Get().scenes().Load("LoadingScene");
  Frames(2);
  AudioManager* audioService = AudioManager::Instance();
  PlayServiceRank* rank = PlayServiceRank::Instance();
  LevelEventManager* levels = LevelEventManager::Instance();
  ASSERT_NE(audioService, nullptr);
  ASSERT_NE(rank, nullptr);
  ASSERT_NE(levels, nullptr);
  EXPECT_TRUE(EventLogManager::initSuccess);
  EXPECT_TRUE(PlayServiceRank::IsSignedIn());
  EXPECT_EQ(audio().musicStarts.size(), 1u);

  // Hub, then back through the loading screen to the hub.
  Frames(100);
  SceneController::GotoIndexScene();
  Frames(5);
  ASSERT_EQ(eng::Engine::Get().scenes().currentName(), "GameIndex");
  EXPECT_EQ(AudioManager::Instance(), audioService);
  EXPECT_EQ(PlayServiceRank::Instance(), rank);
  EXPECT_EQ(LevelEventManager::Instance(), levels);
  for (const char* name :
       {"AudioManager", "PlayServiceRank", "EventLogManager", "LevelEventManager"})
    EXPECT_EQ(PersistentCount(name), 1) << name;
  EXPECT_EQ(audio().musicStarts.size(), 1u);
}

}  // namespace
