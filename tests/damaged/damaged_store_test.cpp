// Damaged stored values: for every key of every game, the install's value replaced by junk, huge
// and negative numbers, lists of the wrong length and values of the wrong type. The app starts,
// opens the game that owns the key and plays on; nothing crashes, the player keeps every other
// game's data and the coins, and the install still opens the next time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/scene_controller.h"
#include "app/user_data.h"
#include "engine/prefs_memory.h"
#include "games/ballsort/data_ball_utils.h"
#include "games/block/data1010_utils.h"
#include "games/dice/data_merged_utils.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/slide/data_slide_utils.h"
#include "tests/support/app_test.h"

namespace damaged_test {
namespace {

using eng::PrefValue;
using Entries = eng::MemoryPreferenceStore::Entries;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// The screen that reads a key ("GameIndex" for the app's own keys).
std::string OwnerOf(const std::string& key) {
  static const std::vector<std::pair<std::string, std::string>> marks = {
      {"LOCAL_LEADERBOARD_", "GameIndex"},
      {"1010", "Game1010"},
      {"KEY_QUEST_NOTIFY", "Game1010"},
      {"KEY_HAMMER_USE", "Game1010"},
      {"DROP_NUMBERS", "GameDrop2048"},
      {"BLOCK_STATS", "GameDrop2048"},
      {"SHOW_NEXT_BUFF", "GameDrop2048"},
      {"DICE", "GameDiceMerge"},
      {"KEY_CUR_EXP", "GameDiceMerge"},
      {"SLID", "GameSlide"},
      {"BALL", "GameBallSort"},
      {"SORT_LEVEL", "GameBallSort"},
      {"MAX_COMPLETE_LEVEL", "GameBallSort"},
      {"LEVEL_EXTRA_BOTTLE", "GameBallSort"}};
  for (const auto& [mark, scene] : marks)
    if (key.find(mark) != std::string::npos) return scene;
  return "GameIndex";
}

// Keys a game reads that a short game may not have written yet.
std::vector<std::pair<std::string, PrefValue>> KeysNotYetWritten() {
  return {{Data1010Utils::KEY_1010_BEST, PrefValue(int32_t{120})},
          {Data1010Utils::KEY_1010_UNLOCKED_SHAPES, PrefValue(std::string("0,1,2"))},
          {DataDrop2048Utils::Key(DataDrop2048Utils::KEY_BEST), PrefValue(int32_t{64})},
          {DataDrop2048Utils::KEY_BLOCK_STATS_ALL, PrefValue(std::string("1,4,2,3,5,1"))},
          {DataDrop2048Utils::KEY_SHOW_NEXT_BUFF, PrefValue(std::string("0"))},
          {DataMergedUtils::KEY_BEST, PrefValue(int32_t{75})},
          {DataSlideUtils::Key(DataSlideUtils::KEY_BEST), PrefValue(int32_t{30})},
          {DataBallUtils::KEY_MAX_COMPLETE_LEVEL, PrefValue(int32_t{4})},
          {DataBallUtils::KEY_LEVEL_COMPLETE, PrefValue(std::string("1,1,2,1,3,1,4,1"))},
          {DataBallUtils::KEY_LEVEL_ADDBOTTLE, PrefValue(std::string("3,1"))},
          {DataBallUtils::GoodsKey(BallGoodsType::ADD_TUBE), PrefValue(int32_t{2})}};
}

// The damaged forms of one good value.
std::vector<std::pair<std::string, PrefValue>> DamagedForms(const PrefValue& good) {
  std::vector<std::pair<std::string, PrefValue>> forms = {
      {"junk", PrefValue(std::string("\x01zz;;,|-\xff\xfe"))},
      {"huge numbers", PrefValue(std::string("99999999999999999999,2147483647,2147483647"))},
      {"negative numbers", PrefValue(std::string("-1,-7,-2147483648,-3,-9,-1"))},
      {"wrong type", PrefValue(int32_t{7})},
      {"huge int", PrefValue(kIntMax)},
      {"negative int", PrefValue(int32_t{-5})},
      {"lowest int", PrefValue(kIntMin)},
      {"not a number", PrefValue(std::numeric_limits<float>::quiet_NaN())},
      {"huge float", PrefValue(3e38f)},
      {"negative float", PrefValue(-1e9f)}};
  if (const auto* text = std::get_if<std::string>(&good)) {
    forms.emplace_back("one entry too many", PrefValue(*text + (text->empty() ? "1" : ",1")));
    if (const size_t cut = text->find_last_of(",|"); cut != std::string::npos)
      forms.emplace_back("one entry too few", PrefValue(text->substr(0, cut)));
    forms.emplace_back("a long list", PrefValue(std::string(4000, '1') + ",2,3"));
  } else {
    forms.emplace_back("wrong type text", PrefValue(std::string("12")));
  }
  return forms;
}

class DamagedStoreTest : public test_support::AppTest {
 protected:
  static Entries& Stored() {
    return const_cast<Entries&>(dynamic_cast<eng::MemoryPreferenceStore&>(Prefs()).entries());
  }
  static void Write(const Entries& entries) {
    auto& store = dynamic_cast<eng::MemoryPreferenceStore&>(Prefs());
    for (const auto& [key, value] : entries) store.Put(key, value);
  }
  // The next launch of the app on the same data.
  void Restart() {
    const Entries kept = Stored();
    TearDown();
    SetUp();
    Write(kept);
  }
  // Runs frames, watching full-screen adverts to the end and closing any dialog's way out.
  static void PlayOn(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      const std::string showing = Net().Showing();
      if (!showing.empty() && showing != "banner") Net().Finish();
      Frames(1);
    }
  }
  // The hub, then the scene as the hub opens it (resuming its saved game).
  static bool Open(const std::string& scene) {
    if (!LoadToHub()) return false;
    Frames(2);
    return scene == "GameIndex" ? Find("GameController") != nullptr : OpenScreen(scene);
  }

  // A played install: each game opened, touched and left, and the keys short games leave out.
  Entries PlayedInstall() {
    Prefs().SetInt("KEY_GUIDE_DONE_DROP_NUMBERS", 1);
    Prefs().SetInt(DataSlideUtils::Key(DataSlideUtils::KEY_GUIDE_COMPLETE), 1);
    Prefs().SetInt(DataMergedUtils::KEY_GUIDE_DONE, 1);
    for (const char* scene :
         {"Game1010", "GameDrop2048", "GameDiceMerge", "GameSlide", "GameBallSort"}) {
      EXPECT_TRUE(Open(scene)) << scene;
      TapAndDragFromTray();
      PlayOn(1.f);
      Restart();
    }
    for (const auto& [key, value] : KeysNotYetWritten())
      if (!Prefs().HasKey(key)) dynamic_cast<eng::MemoryPreferenceStore&>(Prefs()).Put(key, value);
    Prefs().SetInt(UserData::KEY_GOODS_COIN, 345);
    return Stored();
  }
};

bool SameValue(const PrefValue& a, const PrefValue& b) {
  const auto* fa = std::get_if<float>(&a);
  const auto* fb = std::get_if<float>(&b);
  if (fa && fb) return *fa == *fb || (std::isnan(*fa) && std::isnan(*fb));
  return a == b;
}

TEST_F(DamagedStoreTest, EveryKeyDamagedEveryWayKeepsTheRestAndOpens) {
  const Entries played = PlayedInstall();
  ASSERT_GT(played.size(), 40u);
  int tried = 0;
  for (const auto& [key, good] : played) {
    const std::string owner = OwnerOf(key);
    for (const auto& [how, bad] : DamagedForms(good)) {
      SCOPED_TRACE(key + " as " + how + " (opens " + owner + ")");
      TearDown();
      SetUp();
      Write(played);
      dynamic_cast<eng::MemoryPreferenceStore&>(Prefs()).Put(key, bad);
      ASSERT_TRUE(Open(owner));
      TapAndDragFromTray();
      PlayOn(1.5f);
      EXPECT_EQ(Scenes().currentName(), owner);
      // Every other game's data, and the coins unless they were the damaged value.
      for (const auto& [other, value] : played) {
        const std::string otherOwner = OwnerOf(other);
        if (other == key || otherOwner == owner || otherOwner == "GameIndex") continue;
        auto now = Prefs().Get(other);
        EXPECT_TRUE(now && SameValue(*now, value)) << other << " changed";
      }
      const int coins = UserData::GetCoinAmount();
      if (key == UserData::KEY_GOODS_COIN)
        EXPECT_GE(coins, 0);
      else
        EXPECT_EQ(coins, 345);
      // The install opens again on what this session left.
      Restart();
      EXPECT_TRUE(Open(owner));
      PlayOn(0.5f);
      ++tried;
    }
  }
  RecordProperty("damaged_inputs", tried);
}

}  // namespace
}  // namespace damaged_test
