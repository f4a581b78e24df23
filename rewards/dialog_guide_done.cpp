// The tutorial-done dialog: layout, entrance, shine and the play button.
#include "rewards/dialog_guide_done.h"

#include "app/ui/kit.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/dialog_common.h"
#include "rewards/shine_sweep.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

constexpr eng::Vec2 kGuideDonePanel{860.f, 760.f};
constexpr ShineSweepParams kGuideDoneShine{
    {-440.f, 380.f, 1.f, 0.6f}, {-380.f, 440.f, 1.f, 0.6f}, 0.5f};

}  // namespace

DialogGuideDone* DialogGuideDone::Create(eng::Node* dialogLayer, std::string name) {
  // With no close button, the play button is the only control built here.
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, std::move(name), kGuideDonePanel,
                                          {.title = GetLocaleString(TextKeys::TITLE_TUTORIAL_DONE),
                                           .closeButton = false,
                                           .rest = REST});
  // Each text is set from a key now and its listener gets the same key; change both together.
  if (frame.title) frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_TUTORIAL_DONE);
  eng::Text* desc =
      ui::Label(frame.panel, "GuideDoneDesc", GetLocaleString(TextKeys::TUTORIAL_DONE_DESC),
                ui::text::kBody, {740, 220}, {0, 90});
  desc->AddBehaviour<LanguageChangeListner>(TextKeys::TUTORIAL_DONE_DESC);
  ui::KitButton* play =
      ui::Button(frame.panel, "btnPlay", "OnClickPlay", GetLocaleString(TextKeys::BTN_PLAY),
                 ui::ButtonStyle::Green, {480, 160}, {.shine = true}, {0, -200});
  play->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_PLAY);

  auto* dialog = frame.root->AddBehaviour<DialogGuideDone>();
  dialog->dialogTransform = frame.panel;
  dialog->btnPlay = play;
  play->onClick = [dialog] { dialog->OnClickPlay(); };
  // Hidden from the moment it is built, so the panel does not show at full strength before Start
  // begins the fade.
  frame.root->SetAlpha(0.f);
  return dialog;
}

void DialogGuideDone::Start() {
  // The longer overload is used because this panel starts at the origin and rises only 50 units in
  // 0.5 seconds, not the shared 200 in 0.3.
  DialogCommon::PlayEntrance(node(), dialogTransform, {0.f, 0.f}, REST, ENTRANCE_TIME);
  ShineSweep::Start(btnPlay, kGuideDoneShine);
}

void DialogGuideDone::OnDestroy() {
  // Ends the sweep that Start began on this same button.
  ShineSweep::Stop(btnPlay);
}

void DialogGuideDone::OnClickPlay() {
  sound::Play(&AudioManager::PlayClick);
  // Without a handler only the click is heard. The handler gets a view of gameName, so it must
  // copy the id if it needs it after the dialog is gone.
  if (onPlay) onPlay(gameName);
}
