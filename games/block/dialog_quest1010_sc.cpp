// The quest list's refresh, collection and scroll.
#include "games/block/dialog_quest1010_sc.h"

#include "app/layout_utils.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "games/block/dialog_get_shape_sc.h"
#include "games/block/game1010_controller.h"
#include "games/block/quest1010_item.h"
#include "games/block/quest1010_utils.h"
#include "games/block/quest_list_scroll.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/audio_manager.h"
#include "services/sound.h"
#include "shell/game_screen.h"

// Updates the rows at once but picks the scroll target only after SCROLL_DELAY, from the quests'
// state at that moment. Create calls this for the first display, and OnCollectShape after each
// collection.
void DialogQuest1010Sc::RefreshQuestList() {
  for (Quest1010Item* item : items) item->UpdateStatus();
  eng::Engine::Get().scheduler().After(node(), SCROLL_DELAY, [this] { ScrollToFirstReady(); });
}

void DialogQuest1010Sc::ScrollToFirstReady() {
  if (!scroll) return;
  const int index = Quest1010Utils::GetFirstReadyIndex();
  // A negative index means that no quest is ready, and the list stays where it is.
  if (index < 0) return;
  // The viewport's height follows the screen's, so the position depends on the screen height as
  // well as on the row and the row count.
  scroll->ScrollTo(Quest1010Rules::GetScrollPosition(index, static_cast<int>(items.size()),
                                                     LayoutUtils::RealHeight()),
                   SCROLL_TIME);
}

void DialogQuest1010Sc::OnCollectShape(int gid, int color) {
  sound::Play(&AudioManager::PlayComplete);
  // The popup destroys itself, so only a weak pointer is kept: lock() gives nothing once it has
  // gone. One still showing is removed first, so quick collections don't stack popups.
  if (eng::NodePtr shown = getShapePopup.lock()) shown->Destroy();
  DialogGetShapeSc* popup = DialogGetShapeSc::Create(node());
  getShapePopup = popup->node()->Weak();
  // A quest unlocks a whole group; its first shape stands for it in the popup.
  popup->OnShow(Shape1010Utils::GetFirstShapeOfGroup(gid).shapeID, color);
  RefreshQuestList();
  if (onShapeCollected) onShapeCollected();
}

void DialogQuest1010Sc::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}

void DialogQuest1010Sc::OnClickClose() {
  sound::Play(&AudioManager::PlayClick);
  DialogCommon::DetachAndDestroy(node());
}
