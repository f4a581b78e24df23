// DialogOptions: the options dialog: sound, music and vibration switches, the language row that
// opens the language list, the rate button and, on game screens, restart and home.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace ui {
class KitButton;
}

class IGameCallback;

class DialogOptions : public eng::Behaviour {
 public:
  // SetDialogType's type that hides the in-game section (the hub's).
  static constexpr int TYPE_NO_SECTION = 1;

  eng::Node* dialogTransform = nullptr;
  // Each has a child "On", shown while its switch is on.
  ui::KitButton* soundBtn = nullptr;
  ui::KitButton* musicBtn = nullptr;
  ui::KitButton* vibrateBtn = nullptr;
  // Opens the language list; languageName shows the current language in its own script.
  ui::KitButton* languageBtn = nullptr;
  eng::Text* languageName = nullptr;
  // Restart and home.
  eng::Node* btnSection = nullptr;
  // A themes button with a child "Hint"; this build's options have none.
  eng::Node* btnThemes = nullptr;
  IGameCallback* dialogCb = nullptr;
  // How much of the card's height the section takes (the layout's figure).
  float sectionSpace = 0.f;

  // Builds the dialog as the last child of dialogLayer.
  static DialogOptions* Create(eng::Node* dialogLayer, std::string name = "OptionDialog");

  void SetGameCallBack(IGameCallback* cb) { dialogCb = cb; }
  // Type 1 hides btnSection; the card shrinks to what is left.
  void SetDialogType(int type);

  void OnClickSound();
  void OnClickMusic();
  void OnClickVibrate();
  // Opens the language list above the options; the row follows the choice.
  void OnClickLanguage();
  void OnClickVote();
  void OnClickRestart();
  void OnClickHome();
  void OnClickClose();

  // Shown: the switches show the stored settings, then the entrance.
  void Start() override;

 private:
  void ShowSwitches();
  void ShowLanguage();
};
