// The component of a text label that shows a localised text and follows language changes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "services/language_manager.h"

// Attach to an eng::Text node with the label's key (TextKeys). The label shows the key's text in
// the current language from the moment it is attached, and every language change redraws it at
// once. Texts with placeholders keep their arguments and are refilled in the new language.
class LanguageChangeListner : public eng::Behaviour {
 public:
  LanguageChangeListner() = default;
  explicit LanguageChangeListner(std::string labelKey) : key(std::move(labelKey)) {}
  ~LanguageChangeListner() override;

  // A new key (and arguments for its {0}, {1}, ...), shown at once.
  void SetKey(std::string labelKey, std::initializer_list<LocaleArg> args = {});
  // The label's text = the key's text in the current language, placeholders filled.
  void UpdateLanguage(const std::string& lanName);

  // Follows the manager's changes from the start and shows the current language.
  void Awake() override;
  // The label is first shown: shows the current language (following a manager that replaced an
  // earlier one, as after a test reset).
  void Start() override;
  void OnDestroy() override;

  std::string key;     // the label's localisation key
  std::string lanKey;  // the language the label last showed

 private:
  // Subscribes to the current manager's change event unless already subscribed to it.
  void Follow();
  void Unsubscribe();

  std::vector<std::string> args_;
  uint64_t subscribedTo_ = 0;  // the serial of the manager subscribed to; 0: none
  int subscription_ = 0;
};
