// The language list's behaviour: the change of language and the close.
#include "rewards/dialog_language.h"

#include "engine/node.h"
#include "rewards/dialog_common.h"
#include "services/audio_manager.h"
#include "services/language_manager.h"

void DialogLanguage::Start() {
  DialogCommon::PlayEntrance(node(), dialogTransform, DialogCommon::REST_OPTIONS);
}

void DialogLanguage::OnClickLanguageItem(const std::string& code) {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayClick();
  LanguageManager::Instance()->ChangeLanguage(code);
  // The callback may be the list's last user: keep a copy while it runs.
  auto chosen = onChosen;
  if (chosen) chosen(code);
  node()->Destroy();
}

void DialogLanguage::OnClickClose() {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayClick();
  node()->Destroy();
}
