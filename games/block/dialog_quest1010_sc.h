// DialogQuest1010Sc: the quest list ("DialogQuest"): one row per quest group in table order,
// scrolled to the first quest ready to collect; collecting shows the new shape in a popup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

class DialogGetShapeSc;
class MessageDialog;
class Quest1010Item;
class QuestListScroll;

namespace eng {
class Node;
}

class DialogQuest1010Sc : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "DialogQuest";
  static constexpr float SCROLL_DELAY = 0.25f;
  static constexpr float SCROLL_TIME = 0.2f;

  // A quest's shapes were collected: the screen redraws its balance and quest badge.
  std::function<void()> onShapeCollected;
  eng::Node* dialogTransform = nullptr;
  QuestListScroll* scroll = nullptr;
  MessageDialog* messageDialog = nullptr;
  std::vector<Quest1010Item*> items;
  // The popup of the last collected shape; it destroys itself after its short life.
  std::weak_ptr<eng::Node> getShapePopup;

  // Builds the dialog with its rows as the last child of dialogLayer; the entrance starts at
  // once and the list scrolls to its first ready quest.
  static DialogQuest1010Sc* Create(eng::Node* dialogLayer);

  // Every row's state again, then the scroll to the first ready quest.
  void RefreshQuestList();
  // A quest was collected: the sound, the new shape's popup, the list, the screen's coins and
  // badge.
  void OnCollectShape(int gid, int color);
  void ShowMessage(const std::string& msg);
  void OnClickClose();

 private:
  void ScrollToFirstReady();
};
