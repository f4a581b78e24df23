// The block-break offer's node tree and its advert.
#include "games/slide/dialog_block_break.h"

#include "app/ui/kit.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/slide/rules/utils_slide.h"
#include "games/slide/slide_block_sc.h"
#include "rewards/dialog_common.h"
#include "rewards/shine_sweep.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// Builds the offer to break a wide block and runs its buttons. Create assembles the node tree,
// attaches the behaviour and starts the entrance; OnShow has to follow, since it brings the events
// and fills the two empty rects with the block and its cells. The advert button goes through
// offer_, whose earned callback sets givingReward and whose paid callback closes the dialog and
// then reports the break.
constexpr eng::Vec2 kBlockBreakPanel{900.f, 900.f};
constexpr float kCopyScale = 0.8f;
constexpr ShineSweepParams kBlockBreakShine{
    {-260.f, 260.f, 1.5f, 1.4f}, {-220.f, 300.f, 1.5f, 1.4f}, 0.5f};

// A copy of a block, centred in its holder.
void ShowCopy(eng::Node* holder, const char* name, int width, int color, float x) {
  SlideBlockSc* copy = SlideBlockSc::Create(holder, 0, 0, 0, width, color);
  copy->node()->SetName(name);
  // The copy is placed by its left edge, so half its width comes off x: width 3 at x 0 starts 1.5
  // block widths left of the holder's centre.
  copy->node()->SetPosition(x - UtilsSlide::BLOCK_WIDTH * static_cast<float>(width) / 2.f, 0.f);
}

}  // namespace

DialogBlockBreak* DialogBlockBreak::Create(eng::Node* dialogLayer) {
  ui::DialogParts frame = ui::DialogFrame(
      dialogLayer, NODE_NAME, kBlockBreakPanel,
      {.title = GetLocaleString(TextKeys::TITLE_BREAK_BLOCK), .rest = {0.f, REST_Y}});
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_BREAK_BLOCK);
  eng::Text* desc = ui::Label(frame.panel, "BreakDesc", GetLocaleString(TextKeys::BREAK_BLOCK_DESC),
                              ui::text::kBody, {780, 130}, {0, 285});
  desc->AddBehaviour<LanguageChangeListner>(TextKeys::BREAK_BLOCK_DESC);

  ui::Surface* well =
      ui::Panel(frame.panel, "BlockWell", {780, 340}, ui::PanelStyle::Inset, {0, 20});
  ui::SurfaceLook look = well->look();
  look.body = eng::Color::Hex(0x1B2A57, 0.85f);
  look.rim = eng::Color::Hex(0x1B2A57);
  well->SetLook(look);
  eng::Node* large = eng::Node::New(well, "blockLargeRect");
  large->SetSize(480, 110);
  large->SetPosition(0, 85);
  large->SetScale(kCopyScale);
  auto* arrow = eng::Node::New<eng::Text>(well, "Arrow", "▼");
  arrow->SetSize(120, 70);
  arrow->SetFontSize(54.f);
  arrow->SetColor(ui::color::kGold);
  eng::Node* small = eng::Node::New(well, "blockSmallRect");
  small->SetSize(480, 110);
  small->SetPosition(0, -85);
  small->SetScale(kCopyScale);

  ui::KitButton* watch =
      ui::Button(frame.panel, "BtnWatch", "OnClickWatch", {ui::sprite::kAdvert, " "},
                 ui::ButtonStyle::Advert, {440, 150}, {.shine = true}, {0, -290});
  watch->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_FREE);

  auto* dialog = frame.root->AddBehaviour<DialogBlockBreak>();
  dialog->dialogTransform = frame.panel;
  dialog->blockLargeRect = large;
  dialog->blockSmallRect = small;
  watch->onClick = [dialog] { dialog->OnClickWatch(); };
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  ShineSweep::Start(watch, kBlockBreakShine);

  // The start pose is set before the tweens run on from it: the root fades in while the panel
  // moves from y 520 to 220, both over 0.7 s and regardless of the time scale.
  frame.root->SetAlpha(0.f);
  frame.panel->SetPosition(0.f, ENTRANCE_FROM_Y);
  eng::tw::Fade(frame.root, 1.f, ENTRANCE_TIME).SetEase(eng::Ease::OutBack).SetUnscaledTime();
  eng::tw::MoveY(frame.panel, REST_Y, ENTRANCE_TIME).SetEase(eng::Ease::OutBack).SetUnscaledTime();
  return dialog;
}

void DialogBlockBreak::OnShow(int width, int color, Events events) {
  events_ = std::move(events);
  ShowCopy(blockLargeRect, "BlockCopy", width, color, 0.f);
  for (int i = 0; i < width; ++i) {
    // Centres the row of cells on 0, from right to left: for width 3 the centres are +1, 0 and -1
    // block widths.
    const float x =
        -(static_cast<float>(i) - static_cast<float>(width) / 2.f + 0.5f) * UtilsSlide::BLOCK_WIDTH;
    ShowCopy(blockSmallRect, "CellCopy", 1, color, x);
  }
}

void DialogBlockBreak::OnClickWatch() {
  // Between the earned and the paid callback the dialog is still open, so without this test a
  // second press would ask for another advert.
  if (givingReward) return;
  offer_.Show(node(), {.toast = events_.toast,
                       .onEarned = [this] { givingReward = true; },
                       .onPaid =
                           [this] {
                             // The callback is copied out first because events_ belongs to this
                             // dialog, which the next line destroys. It therefore runs with the
                             // dialog already detached.
                             const auto broken = events_.broken;
                             DialogCommon::DetachAndDestroy(node());
                             if (broken) broken();
                           }});
}

void DialogBlockBreak::OnClickClose() {
  sound::Play(&AudioManager::PlayClick);
  DialogCommon::DetachAndDestroy(node());
}
