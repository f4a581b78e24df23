// A quest row: its parts, its state and its two buttons.
#include "games/block/quest1010_item.h"

#include <algorithm>
#include <string>

#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/block/data1010_utils.h"
#include "games/block/quest1010_utils.h"
#include "games/block/shape1010_sc.h"
#include "rewards/shine_sweep.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"
#include "shell/game_screen.h"

namespace {

// Builds a quest row with the widgets of all states in place, then switches them to suit the
// quest's current state. Create lays out the row, SetShapeID binds it to a group and draws its
// shape, and UpdateStatus reads the state afresh, so it can run again whenever the counters
// change. The collect and advert handlers first write the player's data and then report through
// events; they do not refresh the row themselves.
constexpr eng::Vec2 kCard{1010.f, 300.f};
constexpr eng::Vec2 kWellAt{-360.f, 0.f};
constexpr float kWell = 250.f;
// The span a row's shape takes at most, and its largest scale.
constexpr float kShapeSpan = 5 * Utils1010::TRAY_BLOCK_PITCH * Quest1010Item::SHAPE_SCALE;
constexpr float kShapeScaleMax = 1.1f;
constexpr float kTextX = 10.f;
constexpr float kTextW = 400.f;
constexpr eng::Vec2 kButtonAt{340.f, -10.f};
constexpr eng::Vec2 kButton{280.f, 130.f};
constexpr ShineSweepParams kQuest1010ItemShine{
    {-260.f, 260.f, 1.5f, 1.4f}, {-220.f, 300.f, 1.5f, 1.4f}, Quest1010Item::SHINE_DELAY};

// The look follows from the height: at 80 the ends are half circles of radius 40 and the text size
// is 44.8, with 12 units kept free on either side.
eng::Node* Pill(eng::Node* parent, const char* name, const char* key, eng::Color body,
                eng::Vec2 size, eng::Vec2 at) {
  ui::SurfaceLook look;
  look.body = body;
  look.radius = size.y * 0.5f;
  auto* pill = eng::Node::New<ui::Surface>(parent, name, look);
  pill->SetSize(size);
  pill->SetPosition(at);
  eng::Text* text = ui::Label(pill, "Text", GetLocaleString(key),
                              {size.y * 0.56f, true, ui::color::kOnColor}, {size.x - 24, size.y});
  text->AddBehaviour<LanguageChangeListner>(key);
  return pill;
}

void Spin(eng::Image* image, float degreesPerSecond) {
  // UpdateStatus may call this for an image that already turns; without the kill a second endless
  // turn would be added to the first.
  eng::tw::KillTarget(image);
  eng::tw::Rotate(image, degreesPerSecond, 1.f)
      .SetRelative()
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Incremental);
}

}  // namespace

Quest1010Item* Quest1010Item::Create(eng::Node* parent, Events events, int index,
                                     float listHeight) {
  eng::Node* row = eng::Node::New(parent, "QuestItem");
  row->SetSize(ROW_WIDTH, ROW_HEIGHT);
  // Rows are stacked from the list's top edge, each placed by its centre. With a list height of
  // 3250, row 0 sits at 1462.5 and row 1 at 1137.5.
  row->SetPosition(0, listHeight * 0.5f - ROW_HEIGHT * (static_cast<float>(index) + 0.5f));
  ui::Panel(row, "Card", kCard, ui::PanelStyle::Card);

  ui::Surface* well = ui::Panel(row, "ShapeWell", {kWell, kWell}, ui::PanelStyle::Inset, kWellAt);
  // Starts from the inset panel's look, so only the body and rim colours differ from it.
  ui::SurfaceLook look = well->look();
  look.body = eng::Color::Hex(0x1B2A57, 0.88f);
  look.rim = eng::Color::Hex(0x1B2A57);
  well->SetLook(look);
  auto burst = [well](const char* name, float alpha) {
    auto* b = eng::Node::New<eng::Image>(well, name, std::string(ui::sprite::kBurst));
    b->SetSize(kWell * 1.15f, kWell * 1.15f);
    b->SetColor(eng::Color::Hex(0xFFD34D, alpha));
    b->SetActive(false);
    return b;
  };
  eng::Image* burst1 = burst("burst1", 0.55f);
  eng::Image* burst2 = burst("burst2", 0.35f);
  // Made after the bursts and before the lock, so the shape is drawn between them.
  eng::Node* holder = eng::Node::New(well, "ShapeHolder");
  holder->SetSize(kWell, kWell);
  auto* lock = eng::Node::New<eng::Image>(well, "lockIcon", std::string(ui::sprite::kLock));
  lock->SetSize(86, 86);
  lock->SetPreserveAspect(true);
  lock->SetPosition(kWell * 0.5f - 24.f, -kWell * 0.5f + 24.f);

  eng::Text* desc =
      ui::Label(row, "descText", "", {46.f, true, ui::color::kInk}, {kTextW, 120}, {kTextX, 55});
  desc->SetWrap(true);
  eng::Node* labelNew = Pill(row, "labelNew", TextKeys::LABEL_NEW, ui::color::kBadge, {150, 64},
                             {kWellAt.x + 70.f, kWell * 0.5f + 4.f});
  // Shares its place with both buttons; UpdateStatus decides which of the three is visible.
  eng::Node* labelComplete = Pill(row, "labelComplete", TextKeys::LABEL_COLLECTED,
                                  ui::color::kGreen, {300, 80}, kButtonAt);

  eng::Image* fill = ui::ProgressBar(row, "progressBar", {kTextW, 44}, {kTextX, -60});
  eng::Text* progress =
      ui::Label(row, "progressText", "", ui::text::kSmall, {kTextW, 50}, {kTextX, -110});

  ui::KitButton* collect = ui::Button(row, "BtnCollect", "OnCollect", " ", ui::ButtonStyle::Green,
                                      kButton, {.shine = true}, kButtonAt);
  collect->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_COLLECT);
  ui::KitButton* watch = ui::Button(row, "BtnWatch", "OnWatch", {ui::sprite::kAdvert, "×1"},
                                    ui::ButtonStyle::Advert, kButton, {.shine = true}, kButtonAt);

  auto* item = row->AddBehaviour<Quest1010Item>();
  item->events = std::move(events);
  item->shape = Shape1010Sc::Create(holder, "QuestShape");
  item->btnCollect = collect;
  item->btnWatch = watch;
  item->watchText = watch->label();
  item->progressBar = fill;
  item->progressText = progress;
  item->descText = desc;
  item->labelNew = labelNew;
  item->labelComplete = labelComplete;
  item->lockIcon = lock;
  item->burst1 = burst1;
  item->burst2 = burst2;
  // The buttons belong to the row that carries item, so the captured pointer is to their own row.
  collect->onClick = [item] { item->OnCollect(); };
  watch->onClick = [item] { item->OnWatch(); };
  return item;
}

void Quest1010Item::Start() {
  ShineSweep::Start(btnCollect, kQuest1010ItemShine);
  ShineSweep::Start(btnWatch, kQuest1010ItemShine);
}

void Quest1010Item::SetShapeID(int groupId) {
  gid = groupId;
  condition = Shape1010Utils::GetUnlockCondition(groupId);
  shapeColor = Quest1010Rules::GetQuestShapeColor(groupId);
  if (shape) {
    const Shape1010Info first = Shape1010Utils::GetFirstShapeOfGroup(groupId);
    shape->InitShapeInfo(first.shapeID, shapeColor, 0);
    shape->ShowRotateIcon(false);
    // The longest shapes show at SHAPE_SCALE; smaller ones grow to fill the well a little more.
    const int cells = std::max(first.MaxRow(), first.MaxCol()) + 1;
    // Amounts to five cells' worth of SHAPE_SCALE divided by the shape's longer side. Five cells
    // give 0.7, four give 0.875, and three would give about 1.17, which the next line caps at 1.1.
    const float fit = kShapeSpan / (static_cast<float>(cells) * Utils1010::TRAY_BLOCK_PITCH);
    shape->node()->SetScale(std::min(kShapeScaleMax, fit));
  }
  if (descText) descText->SetText(Quest1010Utils::GetQuestDesc(condition));
  UpdateStatus();
}

bool Quest1010Item::IsReady() const {
  return Quest1010Utils::GetItemState(condition).status == QuestStatus::READY;
}

void Quest1010Item::UpdateStatus() {
  // One state is read for the whole update, so the label, buttons, bar and bursts cannot disagree.
  const QuestItemState state = Quest1010Utils::GetItemState(condition);
  const bool collected = state.status == QuestStatus::COLLECTED;
  const bool ready = state.status == QuestStatus::READY;
  if (labelComplete) labelComplete->SetActive(collected);
  if (labelNew) labelNew->SetActive(ready);
  if (lockIcon) lockIcon->SetActive(state.status == QuestStatus::LOCKED);
  if (btnCollect) btnCollect->SetActive(ready);
  if (btnWatch) btnWatch->SetActive(state.showWatchButton);
  if (watchText && state.showWatchButton) watchText->SetText("×" + std::to_string(state.watchLeft));
  if (progressBar) {
    // progressBar is the fill image inside the bar, so its parent has to be switched to hide the
    // frame with it.
    progressBar->parent()->SetActive(state.showProgress);
    progressBar->SetFillAmount(state.progressFill);
  }
  if (progressText) {
    progressText->SetActive(state.showProgress);
    progressText->SetText(state.progressText);
  }
  if (shape) shape->SetEnable(state.status != QuestStatus::LOCKED, false);
  // A quest that is no longer ready has its endless turn stopped as well as its burst hidden, so
  // no tween keeps running on an unseen image.
  for (eng::Image* burst : {burst1, burst2}) {
    if (!burst) continue;
    burst->SetActive(ready);
    if (ready)
      Spin(burst, burst == burst1 ? BURST1_SPEED : BURST2_SPEED);
    else
      eng::tw::KillTarget(burst);
  }
}

void Quest1010Item::OnWatch() {
  // The advert is counted only from onEarned, so a tap that earns nothing changes no counter. The
  // toast is passed on through a check, since the list may leave that event empty.
  offer_.Show(node(), {.toast =
                           [this](const std::string& msg) {
                             if (events.toast) events.toast(msg);
                           },
                       .onEarned = [this] { OnAdComplete(); }});
}

void Quest1010Item::OnAdComplete() {
  // The count carries no group id, so it is not this row's alone; the event lets the list bring
  // its other rows up to date.
  Data1010Utils::AddWatchVideoCount();
  if (events.advertWatched) events.advertWatched();
}

void Quest1010Item::OnCollect() {
  // Reads the state again at the tap, so a tap on a quest that is not ready, or has just been
  // collected, unlocks and reports nothing.
  if (!IsReady()) return;
  Data1010Utils::UnlockShape(gid);
  // Reported after the unlock, so a listener that reads the quest's state sees the new one.
  if (events.shapeCollected) events.shapeCollected(gid, shapeColor);
}
