// The quest list's node tree: a tall card under its title with a clipped, scrolling list of rows,
// sized to the screen so the list's viewport is the screen's height less 500 units.
#include <string>

#include "app/layout_utils.h"
#include "app/ui/kit.h"
#include "engine/mask.h"
#include "engine/node.h"
#include "engine/text.h"
#include "games/block/dialog_quest1010_sc.h"
#include "games/block/quest1010_item.h"
#include "games/block/quest1010_utils.h"
#include "games/block/quest_list_scroll.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"
#include "shell/game_screen_layout.h"

namespace {

constexpr float kPanelWidth = 1070.f;
// The rows' width on the card: 50 units of card on either side, as the daily-task list has.
constexpr float kListScale = (kPanelWidth - 100.f) / Quest1010Rules::QUEST_LIST_WIDTH;
// The card is this much taller than the list's viewport (the title and the margins).
constexpr float kPanelExtra = 200.f;
// The card's lowest edge above the banner strip.
constexpr float kAboveBanner = 20.f;
constexpr float kViewportY = 10.f;

}  // namespace

DialogQuest1010Sc* DialogQuest1010Sc::Create(eng::Node* dialogLayer) {
  const float screenHeight = LayoutUtils::RealHeight();
  const float viewport = screenHeight - Quest1010Rules::QUEST_LIST_MARGIN;
  const eng::Vec2 panel{kPanelWidth, viewport + kPanelExtra};
  const eng::Vec2 rest{
      0.f, -screenHeight * 0.5f + GameScreenLayout::BANNER_STRIP + kAboveBanner + panel.y * 0.5f};
  ui::DialogParts frame =
      ui::DialogFrame(dialogLayer, NODE_NAME, panel,
                      {.title = GetLocaleString(TextKeys::TITLE_QUESTS), .rest = rest});
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_QUESTS);

  auto* view = eng::Node::New<eng::Mask>(frame.panel, "ScrollView");
  view->SetSize(Quest1010Rules::QUEST_LIST_WIDTH, viewport);
  view->SetPosition(0.f, kViewportY);
  // Drawn a little smaller, the rows keep margins from the card's edges like every other list.
  view->SetScale(kListScale);
  view->SetRaycastTarget(true);
  const std::vector<int32_t> groups = Shape1010Utils::GetShapeGroupList2Unlock();
  const float listHeight = static_cast<float>(groups.size()) * Quest1010Item::ROW_HEIGHT;
  eng::Node* content = eng::Node::New(view, "Content");
  content->SetSize(Quest1010Rules::QUEST_LIST_WIDTH, listHeight);
  auto* scroll = view->AddBehaviour<QuestListScroll>();
  scroll->content = content;
  scroll->listHeight = listHeight;
  scroll->SetVerticalNormalizedPosition(1.f);

  auto* dialog = frame.root->AddBehaviour<DialogQuest1010Sc>();
  dialog->dialogTransform = frame.panel;
  dialog->scroll = scroll;
  int index = 0;
  for (int32_t gid : groups) {
    Quest1010Item* item = Quest1010Item::Create(
        content,
        {.toast = [dialog](const std::string& msg) { dialog->ShowMessage(msg); },
         .advertWatched = [dialog] { dialog->RefreshQuestList(); },
         .shapeCollected = [dialog](int gid, int color) { dialog->OnCollectShape(gid, color); }},
        index++, listHeight);
    item->SetShapeID(gid);
    dialog->items.push_back(item);
  }
  dialog->messageDialog = MessageDialog::Create(frame.root, {0.f, 0.f});
  // The card is nearly as wide as a tall screen: the close button moves inside its corner.
  frame.close->SetPosition(panel.x * 0.5f - 80.f, panel.y * 0.5f - 30.f);
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  DialogCommon::PlayEntrance(frame.root, frame.panel, rest);
  dialog->RefreshQuestList();
  return dialog;
}
