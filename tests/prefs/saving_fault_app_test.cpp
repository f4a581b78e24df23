// The whole app on a failing disk: every screen plays on while its writes are refused, the player
// is told once per failure episode (on that screen, over it) and once when saving works again, and
// the refused writes reach the file without losing anything stored before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_texts.h"
#include "app/save_notice.h"
#include "app/scene_controller.h"
#include "app/system_toast.h"
#include "app/user_data.h"
#include "engine/prefs_memory.h"
#include "engine/prefs_sqlite.h"
#include "engine/render.h"
#include "engine/window.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "tests/prefs/fault_vfs.h"
#include "tests/prefs/prefs_test_util.h"
#include "tests/support/app_test.h"
#include "tests/support/driver_process.h"
#include "tests/support/layout_check.h"

namespace prefs_test {
namespace {

// Records system toasts and draws them, as the desktop host does.
class DrawnToasts : public eng::RecordingDeviceServices {
 public:
  void ShowSystemToast(const std::string& message) override {
    RecordingDeviceServices::ShowSystemToast(message);
    SystemToast::Show(message);
  }
};

struct FaultCase {
  const char* name;
  std::function<void()> inject;
};

class SavingFaultTest : public test_support::AppTest,
                        public testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    eng::SqliteStoreOptions options;
    options.vfs = FaultVfsName();
    // Retries follow the game's own clock: virtual time here.
    options.now = [] {
      const double seconds = eng::Engine::Get().time().unscaledTime;
      return std::chrono::steady_clock::time_point(
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(seconds)));
    };
    eng::Engine::Get().SetPrefs(std::make_unique<eng::SqlitePreferenceStore>(db_, options));
    eng::Engine::Get().SetDevice(std::make_unique<DrawnToasts>());
    // Tutorials done, so that every game opens on real play.
    Prefs().SetInt("KEY_GUIDE_DONE_DROP_NUMBERS", 1);
    Prefs().SetInt("KEY_GUIDE_DONE_SLIDESLIDING_PUZZLE", 1);
    Prefs().SetInt("KEY_GUIDE_DONE_DICEDICE_MERGE", 1);
  }
  void TearDown() override {
    Faults().Clear();
    AppTest::TearDown();
  }

  static std::vector<std::string>& SystemToasts() {
    return dynamic_cast<eng::RecordingDeviceServices&>(eng::Engine::Get().device()).toasts;
  }
  // How often each saving toast was shown since the last call.
  static std::pair<int, int> TakeSavingToasts() {
    auto& toasts = SystemToasts();
    const auto count = [&toasts](const std::string& text) {
      return static_cast<int>(std::count(toasts.begin(), toasts.end(), text));
    };
    const std::pair<int, int> counts{count(AppTexts::Installed().savingFailed()),
                                     count(AppTexts::Installed().savingWorks())};
    toasts.clear();
    return counts;
  }
  static eng::Node* ShownToast() {
    eng::Node* toast = Scenes().overlayRoot()->FindChild(SystemToast::NODE_NAME);
    return toast && toast->Visible() ? toast : nullptr;
  }
  static std::string ToastText() {
    auto* text = dynamic_cast<eng::Text*>(ShownToast()->FindDescendant("Message"));
    return text ? text->text() : "";
  }
  // Frames with every full-screen advert watched to its end.
  static void PlayOn(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      const std::string showing = Net().Showing();
      if (!showing.empty() && showing != "banner") Net().Finish();
      Frames(1);
    }
  }
  // The file agrees with what the game reads, key by key, for the keys it holds and those given.
  void ExpectFileMatchesGame(const std::map<std::string, eng::PrefValue>& alsoKeys) {
    const auto rows = RawRows(db_);
    for (const auto& [key, value] : rows) {
      const auto now = Prefs().Get(key);
      EXPECT_TRUE(now && Show(*now) == Show(value)) << key << " on file: " << Show(value);
    }
    for (const auto& [key, value] : alsoKeys)
      EXPECT_EQ(Prefs().HasKey(key), rows.contains(key)) << key;
  }

  TempDir dir_;
  fs::path db_ = dir_ / "prefs.db";
};

INSTANTIATE_TEST_SUITE_P(
    Faults, SavingFaultTest,
    testing::Values(FaultCase{"DiskFull", [] { Faults().writeError = SQLITE_FULL; }},
                    FaultCase{"IoErrorFromTheThirdWrite",
                              [] { Faults().FailFromWrite(3, SQLITE_IOERR_WRITE); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SavingFaultTest, EveryScreenPlaysOnTellsOnceAndCatchesUp) {
  ASSERT_TRUE(LoadToHub());
  UserData::AddCoin(100);
  PlayOn(1.f);
  const auto installed = RawRows(db_);
  ASSERT_FALSE(installed.empty());

  for (const char* scene :
       {"GameIndex", "Game1010", "GameDrop2048", "GameDiceMerge", "GameSlide", "GameBallSort"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(OpenScreen(scene));
    PlayOn(0.5f);
    TakeSavingToasts();

    GetParam().inject();
    for (int i = 0; i < 3; ++i) UserData::AddCoin(10);
    Frames(1);
    EXPECT_TRUE(Prefs().SavingFailed());
    ASSERT_NE(ShownToast(), nullptr) << "the message shows over " << scene;
    EXPECT_EQ(ToastText(), AppTexts::Installed().savingFailed());
    TapAndDragFromTray();
    PlayOn(2.f);
    TapAndDragFromTray();
    PlayOn(2.f);
    EXPECT_EQ(Scenes().currentName(), scene) << "play goes on";
    EXPECT_EQ(TakeSavingToasts(), std::make_pair(1, 0)) << "told once, not at every write";

    Faults().Clear();
    PlayOn(1.f + SaveNotice::QUIET_TIME + 0.5f);
    EXPECT_FALSE(Prefs().SavingFailed());
    EXPECT_EQ(Prefs().PendingWrites(), 0u);
    EXPECT_EQ(TakeSavingToasts(), std::make_pair(0, 1));
    ExpectFileMatchesGame(installed);
  }

  const int coins = UserData::GetCoinAmount();
  eng::Engine::Get().SetPrefs(std::make_unique<eng::MemoryPreferenceStore>());
  EXPECT_EQ(IntegrityCheck(db_), "ok");
  EXPECT_EQ(eng::SqlitePreferenceStore(db_).GetInt(UserData::KEY_GOODS_COIN, -1), coins);
}

// A nearly full disk takes one write and refuses the next: one episode, told once each way.
TEST_F(SavingFaultTest, ADiskThatComesAndGoesIsOneEpisode) {
  ASSERT_TRUE(LoadToHub());
  PlayOn(0.5f);
  TakeSavingToasts();
  for (int round = 0; round < 4; ++round) {
    Faults().writeError = SQLITE_FULL;
    UserData::AddCoin(1);
    PlayOn(0.5f);
    Faults().Clear();
    PlayOn(1.5f);
    EXPECT_FALSE(Prefs().SavingFailed()) << "round " << round;
  }
  EXPECT_EQ(TakeSavingToasts(), std::make_pair(1, 0));
  PlayOn(SaveNotice::QUIET_TIME);
  EXPECT_EQ(TakeSavingToasts(), std::make_pair(0, 1));
}

// A write refused and made good by the next one before the frame ends still failed: the disk is
// nearly full, and the player hears of it.
TEST_F(SavingFaultTest, ARefusalMadeGoodWithinTheFrameIsToldToo) {
  ASSERT_TRUE(LoadToHub());
  PlayOn(0.5f);
  TakeSavingToasts();
  Faults().writeError = SQLITE_FULL;
  UserData::AddCoin(1);
  Faults().Clear();
  UserData::AddCoin(1);
  EXPECT_FALSE(Prefs().SavingFailed());
  Frames(1);
  EXPECT_EQ(TakeSavingToasts(), std::make_pair(1, 0));
  PlayOn(SaveNotice::QUIET_TIME + 0.1f);
  EXPECT_EQ(TakeSavingToasts(), std::make_pair(0, 1));
}

TEST_F(SavingFaultTest, TheMessagesFitTheToastInEveryLanguage) {
  eng::Window window(eng::WindowOptions{true, 1080, 1920});
  Scenes().SetCanvasSize(window.CanvasSize());
  ASSERT_TRUE(LoadToHub());
  for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) {
    LanguageManager::Instance()->ChangeLanguage(lan.code);
    for (const std::string& message :
         {AppTexts::Installed().savingFailed(), AppTexts::Installed().savingWorks()}) {
      SystemToast::Show(message);
      Frames(1);
      std::string problems;
      layout_check::Check(ShownToast(), window.context(), window.CanvasSize(), problems);
      EXPECT_EQ(problems, "") << lan.code;
    }
  }
}

// The program on a data folder that cannot be made (a file lies at its path): it plays, says so,
// and quits cleanly with the writes it could not save, which its store reports on the way out.
TEST(SavingFaultProgram, QuitsCleanlyWithWritesItCouldNotSave) {
  TempDir dir;
  const fs::path data = dir / "data";
  WriteFile(data, "not a folder");
  test_support::DriverProcess game(data, "--seed 3");
  ASSERT_TRUE(game.ok());
  game.Send("wait 2");
  game.Send("pref set KEY_GOODS_COIN int 750");
  game.Send("frames 2");
  EXPECT_NE(game.Ask("state").find("\"savingFailed\": true"), std::string::npos);
  // The headless program speaks English.
  EXPECT_NE(game.Ask("toasts").find("Saving failed. Check your device's storage."),
            std::string::npos);
  EXPECT_EQ(game.Ask("pref get KEY_GOODS_COIN"), "750");
  game.Send("quit");
  EXPECT_EQ(game.Finish(), 0);
  EXPECT_NE(ReadFile(dir / "err.txt").find("writes could not be saved"), std::string::npos);
}

}  // namespace
}  // namespace prefs_test
