// DialogDailyTask: the daily-task dialog, one row per task in a scrolling list, with the
// coins-received message; and TaskScrollView, the clipped list it scrolls.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

class IGameCallback;
class MessageDialog;

// A vertical list inside a clipping viewport (the behaviour's node, a Mask). The content node's
// children are stacked top to bottom; the vertical normalised position runs from 1 (content top
// at the viewport top) to 0 (content bottom at the viewport bottom). Dragging the viewport
// scrolls it.
class TaskScrollView : public eng::Behaviour {
 public:
  eng::Node* content = nullptr;
  // A thumb that follows the position along its parent, the track (optional).
  eng::Node* thumb = nullptr;
  float padding = 0.f;
  float spacing = 0.f;

  // Stacks the content's children from the top, fits the content's height to them and keeps the
  // normalised position.
  void Relayout();
  // How far the content can move: its height above the viewport's, or 0.
  float ScrollRange() const;
  float verticalNormalizedPosition() const { return normalized_; }
  // Clamped to [0, 1].
  void SetVerticalNormalizedPosition(float position);

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerMove(const eng::PointerEvent& e) override;

 private:
  void Place();

  float normalized_ = 1.f;
  float dragY_ = 0.f;
};

class DialogDailyTask : public eng::Behaviour {
 public:
  // The scroll rule: the list moves by ROW_STEP / RANGE of its full scroll per row above the
  // first ready one. The layout's row pitch and scroll range keep that proportion, so the rule
  // brings the row to the viewport's top (or the list to its end).
  static constexpr float SCROLL_ROW_STEP = 190.f;
  static constexpr float SCROLL_RANGE = 345.f;
  static constexpr float SCROLL_TIME = 0.1f;
  // After the dialog shows, and after each collection.
  static constexpr float SCROLL_DELAY = 0.5f;
  static constexpr float MESSAGE_HOLD = 1.f;
  static constexpr float MESSAGE_FADE = 1.f;

  eng::Node* dialogTransform = nullptr;
  // Where the rows are created, and where the scroll looks for the first ready one; its parent
  // carries the scroll view.
  eng::Node* taskListLayer = nullptr;
  eng::Node* mTaskListLayer = nullptr;
  MessageDialog* messageDialog = nullptr;
  // The coins-received message (faded as a group), its amount and its sparkles.
  eng::Node* messageGetCoin = nullptr;
  eng::Text* coinAddAmount = nullptr;
  eng::ParticleEffect* getCoinEffect = nullptr;
  IGameCallback* dialogCb = nullptr;

  // Builds the dialog as the last child of dialogLayer; the rows come when it is shown.
  static DialogDailyTask* Create(eng::Node* dialogLayer, std::string name = "DailyDialog");

  void SetGameCallBack(IGameCallback* cb) { dialogCb = cb; }
  // A row's reward was collected (its coins are already added).
  void OnGetReward(int amount);
  void RefreshTaskList();
  void OnClickClose();
  void ShowMessage(const std::string& msg);
  // Brings the first ready row of mTaskListLayer into view; nothing moves without one.
  void ScrollToFirstReady();

  // Shown: the entrance, the message hidden, one row per task, then the scroll.
  void Start() override;
};
