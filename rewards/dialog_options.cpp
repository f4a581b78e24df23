// The options dialog's behaviour: the three switches, rate, restart, home and close.
#include "rewards/dialog_options.h"

#include <string>

#include "app/common_utils.h"
#include "app/i_game_callback.h"
#include "app/scene_controller.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/dialog_common.h"
#include "rewards/dialog_language.h"
#include "services/audio_manager.h"
#include "services/language_config.h"
#include "services/language_manager.h"

namespace {

void PlayClick() {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayClick();
}

// The "On" mark, and the row's icon in its on or off picture.
void ShowSwitch(ui::KitButton* button, bool on, std::string_view onIcon, std::string_view offIcon) {
  if (!button) return;
  if (eng::Node* mark = button->FindDescendant("On")) mark->SetActive(on);
  if (auto* icon = dynamic_cast<eng::Image*>(button->FindDescendant("Icon")))
    icon->SetSprite(std::string(on ? onIcon : offIcon));
}

}  // namespace

void DialogOptions::Start() {
  ShowSwitches();
  ShowLanguage();
  if (btnThemes)
    if (eng::Node* hint = btnThemes->FindChild("Hint")) hint->SetActive(false);
  DialogCommon::PlayEntrance(node(), dialogTransform, DialogCommon::REST_OPTIONS);
}

void DialogOptions::ShowSwitches() {
  namespace sprite = ui::sprite;
  ShowSwitch(soundBtn, UserData::IsSoundEnable(), sprite::kSoundOn, sprite::kSoundOff);
  ShowSwitch(musicBtn, UserData::IsMusicEnable(), sprite::kMusicOn, sprite::kMusicOff);
  ShowSwitch(vibrateBtn, UserData::IsVibrateEnable(), sprite::kVibrationOn, sprite::kVibrationOff);
}

void DialogOptions::SetDialogType(int type) {
  if (type != TYPE_NO_SECTION || !btnSection || !btnSection->active()) return;
  btnSection->SetActive(false);
  // Everything on the card hangs from its top edge, so the card shortens from the bottom.
  if (dialogTransform) {
    const eng::Vec2 size = dialogTransform->size();
    dialogTransform->SetSize(size.x, size.y - sectionSpace);
  }
}

void DialogOptions::ShowLanguage() {
  if (!languageName) return;
  const std::string current = LanguageManager::Instance()->GetCurrentLanguage();
  for (const LanguageInfo& lan : LanguageConfig::LAN_LIST)
    if (current == lan.code) {
      languageName->SetText(lan.name);
      languageName->SetLanguage(LanguageConfig::RendererLanguage(lan.code));
    }
}

void DialogOptions::OnClickLanguage() {
  PlayClick();
  eng::Node* layer = node()->parent();
  if (!layer) return;
  DialogLanguage* list = DialogLanguage::Create(layer);
  // The options stay open under the list and show the new choice when it closes.
  std::weak_ptr<eng::Node> self = node()->Weak();
  list->onChosen = [this, self](const std::string&) {
    if (!self.expired()) ShowLanguage();
  };
}

void DialogOptions::OnClickSound() {
  UserData::SetSoundEnable(!UserData::IsSoundEnable());
  ShowSwitches();
  // After the switch: heard only when sound is now on.
  PlayClick();
}

void DialogOptions::OnClickMusic() {
  const bool on = !UserData::IsMusicEnable();
  UserData::SetMusicEnable(on);
  ShowSwitches();
  if (AudioManager* audio = AudioManager::Instance()) {
    if (on)
      audio->PlayBgm();
    else
      audio->StopBgm();
  }
  PlayClick();
}

void DialogOptions::OnClickVibrate() {
  PlayClick();
  UserData::SetVibrateEnable(!UserData::IsVibrateEnable());
  ShowSwitches();
  // Buzzes only when vibration is now on.
  CommonUtils::VibrateMedium();
}

void DialogOptions::OnClickVote() {
  PlayClick();
  CommonUtils::GoToStore();
}

void DialogOptions::OnClickRestart() {
  PlayClick();
  if (dialogCb) dialogCb->OnRestart();
}

void DialogOptions::OnClickHome() {
  PlayClick();
  SceneController::GotoIndexScene();
}

void DialogOptions::OnClickClose() {
  PlayClick();
  IGameCallback* cb = dialogCb;
  DialogCommon::DetachAndDestroy(node(), [cb] {
    if (cb) cb->OnDialogClosed();
  });
}
