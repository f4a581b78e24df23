// Quest1010Item: one row of the quest list: the group's first shape, the quest's text, and by its
// state the collected label, the new label and collect button, the watch button with the adverts
// still to watch, or the progress bar.
#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "games/block/rules/shape1010_utils.h"
#include "rewards/rewarded_offer.h"

class Shape1010Sc;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace ui {
class KitButton;
}

class Quest1010Item : public eng::Behaviour {
 public:
  static constexpr float ROW_HEIGHT = 325.f;
  static constexpr float ROW_WIDTH = 1050.f;
  // The size of a five-cell shape in the row, against the tray's.
  static constexpr float SHAPE_SCALE = 0.7f;
  // Degrees per second of the two bursts behind a ready quest's shape.
  static constexpr float BURST1_SPEED = -40.f;
  static constexpr float BURST2_SPEED = 23.f;
  static constexpr float SHINE_DELAY = 0.5f;

  int gid = 0;
  UnlockCondition condition;
  int shapeColor = 0;
  // What the row reports to its list, handed over at creation.
  struct Events {
    std::function<void(const std::string& message)> toast = {};
    // One more advert was watched for the quests.
    std::function<void()> advertWatched = {};
    // The group's shapes were collected.
    std::function<void(int gid, int color)> shapeCollected = {};
  };
  Events events;

  Shape1010Sc* shape = nullptr;
  ui::KitButton* btnCollect = nullptr;
  ui::KitButton* btnWatch = nullptr;
  eng::Text* watchText = nullptr;
  eng::Image* progressBar = nullptr;
  eng::Text* progressText = nullptr;
  eng::Text* descText = nullptr;
  eng::Node* labelNew = nullptr;
  eng::Node* labelComplete = nullptr;
  eng::Node* lockIcon = nullptr;
  eng::Image* burst1 = nullptr;
  eng::Image* burst2 = nullptr;

  // A row under parent (the list) at its place for index; call SetShapeID next.
  static Quest1010Item* Create(eng::Node* parent, Events events, int index, float listHeight);

  // The group, its condition, its shape and text, then its state.
  void SetShapeID(int groupId);
  void UpdateStatus();
  bool IsReady() const;

  void OnWatch();
  void OnCollect();
  // One more advert watched for the quests; the list shows it.
  void OnAdComplete();

  void Start() override;

 private:
  RewardedOffer offer_;
};
