// The block puzzle's quest button, its badge and the announcement of completed quests.
#include "games/block/game1010_controller.h"

#include "engine/node.h"
#include "engine/text.h"
#include "games/block/data1010_utils.h"
#include "games/block/dialog_quest1010_sc.h"
#include "games/block/quest1010_complete.h"
#include "games/block/quest1010_utils.h"
#include "services/sound.h"

// Joins quest progress to play: ready quests are counted into the corner badge, the button opens
// the quest dialog over the board, and a completed quest is announced during play. Collecting in
// the dialog changes what the screen shows behind it, so its callback refreshes both the coins and
// the badge.
void Game1010Controller::OnClickQuest() {
  if (knockingShape || !canOperate || guideMode) return;
  sound::Play(&AudioManager::PlayClick);
  if (dialogLayer)
    DialogQuest1010Sc::Create(dialogLayer)->onShapeCollected = [this] {
      RefreshCoinAmount();
      RefreshQuestCorner();
    };
}

void Game1010Controller::RefreshQuestCorner() {
  const int ready = Quest1010Utils::GetReadyQuestCount();
  if (questCorner_) questCorner_->SetActive(ready > 0);
  if (questCount_) questCount_->SetText(ready > 0 ? std::to_string(ready) : std::string());
}

void Game1010Controller::AnnounceQuest(int gid, bool refreshBadge) {
  if (gid <= 0 || Data1010Utils::IsQuestNotified(gid)) return;
  if (popupLayer_) Quest1010Complete::Create(popupLayer_)->OnShow(gid);
  // Recorded even when there is no popup layer, so a later call for the same group stops at the
  // check above.
  Data1010Utils::OnQuestNotified(gid);
  if (refreshBadge) RefreshQuestCorner();
}
