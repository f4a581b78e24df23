// DialogLanguage: the list of the eight languages, each named in its own language, opened from the
// options dialog's language row. Choosing one changes the language at once and closes the list.
#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"

namespace eng {
class Node;
}

class DialogLanguage : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "LanguageDialog";

  eng::Node* dialogTransform = nullptr;
  // Told the chosen code after the language has changed, before the list closes.
  std::function<void(const std::string& code)> onChosen;

  // Builds the dialog as the last child of dialogLayer: one button "Lan_" + code per language,
  // bound to OnClickLanguageItem, the current one marked.
  static DialogLanguage* Create(eng::Node* dialogLayer);

  // The player chose a language: LanguageManager::ChangeLanguage, onChosen, close.
  void OnClickLanguageItem(const std::string& code);
  void OnClickClose();

  void Start() override;
};
