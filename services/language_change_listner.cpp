// Localised labels that follow language changes.
#include "services/language_change_listner.h"

#include "engine/log.h"
#include "engine/text.h"

LanguageChangeListner::~LanguageChangeListner() {
  Unsubscribe();
}

void LanguageChangeListner::Awake() {
  // From its creation, not only from its first frame, the label reads in the current language
  // and follows changes: a screen may switch the language before its labels are first drawn.
  Follow();
  if (!key.empty()) UpdateLanguage(LanguageManager::Instance()->GetCurrentLanguage());
}

void LanguageChangeListner::Start() {
  Follow();
  lanKey = LanguageManager::Instance()->GetCurrentLanguage();
  if (!lanKey.empty()) UpdateLanguage(lanKey);
}

void LanguageChangeListner::OnDestroy() {
  Unsubscribe();
}

void LanguageChangeListner::SetKey(std::string labelKey, std::initializer_list<LocaleArg> args) {
  key = std::move(labelKey);
  args_.clear();
  for (const LocaleArg& a : args) args_.push_back(a.text());
  UpdateLanguage(LanguageManager::Instance()->GetCurrentLanguage());
}

void LanguageChangeListner::UpdateLanguage(const std::string& lanName) {
  auto* label = dynamic_cast<eng::Text*>(node());
  if (!label) {
    eng::log::WarnOnce("listener-not-text:" + key, "a localised label needs a text node: " + key);
    return;
  }
  lanKey = lanName;
  label->SetText(FormatText(LanguageManager::Instance()->GetLocaleString(key), args_));
}

void LanguageChangeListner::Follow() {
  LanguageManager* mgr = LanguageManager::Instance();
  if (subscribedTo_ == mgr->serial()) return;
  Unsubscribe();
  subscription_ = mgr->OnLanguateChangedEvent.Subscribe(
      [this](const std::string& lan) { UpdateLanguage(lan); });
  subscribedTo_ = mgr->serial();
}

void LanguageChangeListner::Unsubscribe() {
  if (subscribedTo_ == 0) return;
  // Only the manager subscribed to knows the id; a later one (after a reset) does not.
  LanguageManager* mgr = LanguageManager::Peek();
  if (mgr && mgr->serial() == subscribedTo_) mgr->OnLanguateChangedEvent.Unsubscribe(subscription_);
  subscribedTo_ = 0;
  subscription_ = 0;
}
