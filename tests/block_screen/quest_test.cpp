// Shape quests on the screen in virtual time: a quest completed by a knock is announced once, with
// the badge on the quest button, and collected from the quest list, after which its shapes are
// dealt; a watch quest counts the adverts watched from its row.
#include <gtest/gtest.h>

#include "block_screen_fixture.h"
#include "games/block/dialog_get_shape_sc.h"
#include "games/block/dialog_quest1010_sc.h"
#include "games/block/quest1010_complete.h"
#include "games/block/quest1010_item.h"

namespace block_screen_test {
namespace {

constexpr int kHammerQuest = 3100;  // USE_HAMMER 1
constexpr int kWatchQuest = 1300;   // WATCH_VIDEO 10

class QuestTest : public BlockScreenTest {
 protected:
  static eng::Node* Popup() { return Find(Quest1010Complete::NODE_NAME); }
  static bool BadgeShown() {
    eng::Node* corner = Find("BtnQuest/Corner");
    return corner != nullptr;
  }
  static DialogQuest1010Sc* QuestDialog() {
    eng::Node* node = Find(DialogQuest1010Sc::NODE_NAME);
    return node ? node->GetBehaviour<DialogQuest1010Sc>() : nullptr;
  }
  static Quest1010Item* Item(int gid) {
    for (Quest1010Item* item : QuestDialog()->items)
      if (item->gid == gid) return item;
    return nullptr;
  }
  // The stuck game of the knock tests; the first knock is paid with coins and finished.
  void KnockOnce() {
    SkipTutorial();
    SaveGame(IsolatedHolesBoard(), kBigTray);
    Launch();
    OpenFromHub();
    Seconds(0.6f);
    Press("OnClickUseStar");
    Seconds(2.2f);
  }
};

TEST_F(QuestTest, AKnockAnnouncesTheHammerQuestOnceAndItIsCollectedFromTheList) {
  KnockOnce();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(TextOf("QuestCompletePopup/descText"), "USE HAMMER 1 TIMES");
  EXPECT_TRUE(Data1010Utils::IsQuestNotified(kHammerQuest));
  EXPECT_TRUE(BadgeShown());
  EXPECT_EQ(TextOf("BtnQuest/Corner/Count"), "1");
  Seconds(3.1f);
  EXPECT_EQ(Popup(), nullptr) << "it slides away after two seconds";

  // A second knock completes nothing new and announces nothing.
  DragShape(0, kIsolatedHole);
  Seconds(Utils1010::LINE_CHECK_DELAY + 0.1f);
  Press("OnClickUseStar");
  Seconds(2.2f);
  EXPECT_EQ(Popup(), nullptr);

  DragShape(1, {1, 3});
  Seconds(Utils1010::LINE_CHECK_DELAY + 0.1f);
  Press("OnClickClose");  // the end test's knock offer: declining ends the game
  Seconds(0.05f);
  EXPECT_TRUE(Data1010Utils::GetGameOver());
}

TEST_F(QuestTest, TheReadyQuestIsCollectedFromTheListAndItsShapesAreDealt) {
  KnockOnce();
  Seconds(3.1f);
  Press("OnClickQuest");
  ASSERT_NE(QuestDialog(), nullptr);
  EXPECT_EQ(QuestDialog()->items.size(), 20u);
  Quest1010Item* item = Item(kHammerQuest);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsReady());
  EXPECT_TRUE(item->labelNew->active());
  EXPECT_TRUE(Item(1100)->labelComplete->active()) << "the tutorial's group shows as collected";
  Seconds(0.5f);
  Press("OnCollect", QuestDialog()->node());
  EXPECT_TRUE(Data1010Utils::IsShapeCollected(kHammerQuest));
  EXPECT_TRUE(item->labelComplete->active());
  EXPECT_FALSE(item->btnCollect->active());
  EXPECT_NE(Find("GetShapePopup"), nullptr);
  EXPECT_FALSE(BadgeShown());
  Seconds(2.6f);
  EXPECT_EQ(Find("GetShapePopup"), nullptr);
  Press("OnClickClose");
  EXPECT_EQ(QuestDialog(), nullptr);
}

TEST_F(QuestTest, ASecondCollectionAfterTheFirstPopupHasGoneShowsItsOwnPopup) {
  KnockOnce();
  Seconds(3.1f);
  Press("OnClickQuest");
  ASSERT_NE(QuestDialog(), nullptr);
  // One advert watched makes group 1200 ready beside the hammer quest.
  Item(kWatchQuest)->OnWatch();
  Net().Finish();
  Seconds(0.5f);
  ASSERT_TRUE(Item(1200)->IsReady());
  Item(kHammerQuest)->OnCollect();
  ASSERT_NE(Find("GetShapePopup"), nullptr);
  Seconds(DialogGetShapeSc::LIFE_TIME + 0.1f);
  ASSERT_EQ(Find("GetShapePopup"), nullptr) << "the first popup has gone by itself";
  Item(1200)->OnCollect();
  EXPECT_TRUE(Data1010Utils::IsShapeCollected(1200));
  EXPECT_NE(Find("GetShapePopup"), nullptr);
}

TEST_F(QuestTest, AWatchQuestCountsTheAdvertsWatchedFromItsRow) {
  SkipTutorial();
  Launch();
  OpenFromHub();
  Press("OnClickQuest");
  ASSERT_NE(QuestDialog(), nullptr);
  Quest1010Item* item = Item(kWatchQuest);
  EXPECT_EQ(item->watchText->text(), "×10");
  item->OnWatch();
  ASSERT_EQ(Net().Showing(), "rewarded");
  Net().Finish();
  Frames(1);
  EXPECT_EQ(Data1010Utils::GetWatchVideoCount(), 1);
  EXPECT_EQ(item->watchText->text(), "×9");
  EXPECT_EQ(Item(1200)->IsReady(), true) << "group 1200 needs one advert";
}

TEST_F(QuestTest, TheQuestButtonDoesNothingDuringTheTutorial) {
  Launch();
  OpenFromHub();
  Controller()->OnClickQuest();
  EXPECT_EQ(QuestDialog(), nullptr);
}

}  // namespace
}  // namespace block_screen_test
