// The daily-task dialog's node tree and its row template, in the kit's look.
#include <string>

#include "app/daily_task_utils.h"
#include "app/ui/kit.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/mask.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "rewards/daily_task_item.h"
#include "rewards/dialog_common.h"
#include "rewards/dialog_daily_task.h"
#include "rewards/localised_text.h"
#include "rewards/message_dialog.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"

namespace {

constexpr float kPanelWidth = 960.f;
constexpr float kListPadding = 10.f;
constexpr float kRowSpacing = 20.f;
constexpr float kViewportWidth = DailyTaskItem::ROW_WIDTH + 10.f;
// The rows of the whole table, stacked.
constexpr float kContentHeight = 2 * kListPadding +
                                 DailyTaskUtils::DAILY_QUESTS.size() * DailyTaskItem::ROW_HEIGHT +
                                 (DailyTaskUtils::DAILY_QUESTS.size() - 1) * kRowSpacing;
// The scroll range is the row pitch scaled by the scroll rule's proportion, so each row the rule
// counts moves the list by exactly one pitch.
constexpr float kRowPitch = DailyTaskItem::ROW_HEIGHT + kRowSpacing;
constexpr float kScrollRange =
    kRowPitch * DialogDailyTask::SCROLL_RANGE / DialogDailyTask::SCROLL_ROW_STEP;
constexpr float kViewportHeight = kContentHeight - kScrollRange;
// Room for the title ribbon above the list and the card's lip below it.
constexpr float kPanelHeight = kViewportHeight + 164.f;

}  // namespace

DialogDailyTask* DialogDailyTask::Create(eng::Node* dialogLayer, std::string name) {
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, std::move(name), {kPanelWidth, kPanelHeight},
                                          {.title = " ", .rest = DialogCommon::REST_DAILY_TASK});
  localised::Follow(frame.title, TextKeys::TITLE_DAILY_TASKS);

  // The list: a clipping viewport at the top of the card's content, a slim scroll bar beside it.
  const float viewportTop = frame.content->size().y * 0.5f - 10.f;
  auto* viewport = eng::Node::New<eng::Mask>(frame.content, "ScrollView");
  viewport->SetSize(kViewportWidth, kViewportHeight);
  viewport->SetPosition(-15.f, viewportTop - kViewportHeight * 0.5f);
  viewport->SetRaycastTarget(true);
  auto* list = eng::Node::New(viewport, "TaskList");
  list->SetSize(kViewportWidth, kContentHeight);

  ui::SurfaceLook trackLook;
  trackLook.body = ui::color::kProgressTrack;
  trackLook.radius = 6.f;
  auto* track = eng::Node::New<ui::Surface>(frame.content, "ScrollTrack", trackLook);
  track->SetSize(12.f, kViewportHeight - 40.f);
  track->SetPosition(kViewportWidth * 0.5f + 5.f, viewport->position().y);
  ui::SurfaceLook thumbLook = trackLook;
  thumbLook.body = ui::color::kSecondary;
  auto* thumb = eng::Node::New<ui::Surface>(track, "ScrollThumb", thumbLook);
  thumb->SetSize(12.f, 100.f);

  auto* scroll = viewport->AddBehaviour<TaskScrollView>();
  scroll->content = list;
  scroll->thumb = thumb;
  scroll->padding = kListPadding;
  scroll->spacing = kRowSpacing;
  scroll->Relayout();

  // The coins-received message floats over the middle of the card.
  auto* message = eng::Node::New(frame.panel, "messageGetCoin");
  message->SetSize(660.f, 170.f);
  ui::Surface* pill =
      ui::Panel(message, "MessageBg", {660.f, 170.f}, ui::PanelStyle::Glass, {0.f, 0.f});
  // Opaque, with a golden rim, so the rows beneath do not show through.
  ui::SurfaceLook pillLook = pill->look();
  pillLook.body = eng::Color::Hex(0x2B2F6B);
  pillLook.radius = 60.f;
  pillLook.rim = ui::color::kGold;
  pillLook.rimWidth = 5.f;
  pillLook.shadow = ui::color::kShadow;
  pillLook.shadowOffset = 12.f;
  pill->SetLook(pillLook);
  auto* coin = eng::Node::New<eng::Image>(message, "Coin", std::string(ui::sprite::kCoin));
  coin->SetSize(120.f, 120.f);
  coin->SetPreserveAspect(true);
  coin->SetPosition(-240.f, 0.f);
  auto* received =
      ui::Label(message, "ReceivedText", "", ui::text::kToast, {420.f, 64.f}, {60.f, 34.f});
  localised::Follow(received, TextKeys::DAILY_COINS_RECEIVED);
  eng::Text* amount = ui::Label(message, "coinAddAmount", "", {68.f, true, ui::color::kGold},
                                {420.f, 80.f}, {60.f, -36.f});
  eng::ParticleEffect* sparkles = ui::SparkleBurst(message, "getCoinEffect", 1.8f);
  // Golden to the end: a fade towards white turns grey over the dark pill.
  sparkles->settings().colorEnd = eng::Color::Hex(0xFFC928, 0.f);
  sparkles->SetPosition(coin->position());

  auto* dialog = frame.root->AddBehaviour<DialogDailyTask>();
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  dialog->dialogTransform = frame.panel;
  dialog->taskListLayer = list;
  dialog->mTaskListLayer = list;
  dialog->messageGetCoin = message;
  dialog->coinAddAmount = amount;
  dialog->getCoinEffect = sparkles;
  dialog->messageDialog = MessageDialog::Create(frame.root, {0.f, -kPanelHeight * 0.5f - 130.f});
  return dialog;
}

DailyTaskItem* DailyTaskItem::Create(eng::Node* list) {
  ui::Surface* row =
      ui::Panel(list, "DailyTaskItem", {ROW_WIDTH, ROW_HEIGHT}, ui::PanelStyle::Inset);
  row->SetMirrorsChildren(true);

  // Left: what to do and how far it is; right: the reward and the action.
  eng::Text* desc =
      ui::Label(row, "taskDesc", "", ui::text::kBodyBold, {470.f, 66.f}, {-165.f, 62.f});
  desc->SetAlignment(eng::HAlign::Left);
  eng::Image* fill = ui::ProgressBar(row, "progressBar", {410.f, 40.f}, {-195.f, -14.f});
  eng::Text* progress =
      ui::Label(row, "progressText", "", ui::text::kSmall, {410.f, 46.f}, {-195.f, -66.f});

  auto* coin = eng::Node::New<eng::Image>(row, "RewardCoin", std::string(ui::sprite::kCoin));
  coin->SetSize(68.f, 68.f);
  coin->SetPreserveAspect(true);
  coin->SetPosition(146.f, 62.f);
  eng::Text* reward = ui::Label(row, "rewardAmount", "", {52.f, true, ui::color::kCoinInk},
                                {220.f, 64.f}, {300.f, 62.f});
  reward->SetAlignment(eng::HAlign::Left);

  constexpr eng::Vec2 kButton{290.f, 116.f};
  constexpr eng::Vec2 kButtonAt{255.f, -45.f};
  ui::KitButton* get = ui::Button(row, "btnGet", "OnClickGet", " ", ui::ButtonStyle::Green, kButton,
                                  {.shine = true}, kButtonAt);
  localised::Follow(get->label(), TextKeys::BTN_COLLECT);
  ui::KitButton* watch = ui::Button(row, "btnWatch", "OnClickWatch", {ui::sprite::kAdvert, " "},
                                    ui::ButtonStyle::Advert, kButton, {.shine = true}, kButtonAt);
  localised::Follow(watch->label(), TextKeys::BTN_WATCH);
  auto* check = eng::Node::New<eng::Image>(row, "tick", std::string(ui::sprite::kCheck));
  check->SetSize(104.f, 104.f);
  check->SetPreserveAspect(true);
  check->SetColor(ui::color::kGreen);
  check->SetPosition(kButtonAt);

  auto* item = row->AddBehaviour<DailyTaskItem>();
  item->taskDesc = desc;
  item->rewardAmount = reward;
  item->progressText = progress;
  item->progressBar = fill;
  item->btnGet = get;
  item->btnWatch = watch;
  item->tick = check;
  get->onClick = [item] { item->OnClickGet(); };
  watch->onClick = [item] { item->OnClickWatch(); };
  return item;
}
