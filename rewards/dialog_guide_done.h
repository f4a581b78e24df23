// DialogGuideDone: the tutorial-done dialog the drop numbers, dice merge and sliding puzzle
// tutorials end with ("GuideDoneDialog"). It fades and rises in, its play button shines, and play
// hands the finished game's id to the screen, which stores its tutorial as done and opens a new
// game.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace ui {
class KitButton;
}

class DialogGuideDone : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "GuideDoneDialog";
  // The entrance: from (0, 0) to REST while fading in, both in ENTRANCE_TIME of unscaled time.
  static constexpr eng::Vec2 REST{0.f, 50.f};
  static constexpr float ENTRANCE_TIME = 0.5f;

  eng::Node* dialogTransform = nullptr;
  ui::KitButton* btnPlay = nullptr;
  // The game id of the finished tutorial.
  std::string gameName;
  // The player chose to play: the game id is handed over (the dialog stays until the screen
  // changes).
  std::function<void(std::string_view game)> onPlay;

  // Builds the dialog as the last child of dialogLayer, transparent; it enters when started.
  static DialogGuideDone* Create(eng::Node* dialogLayer, std::string name = NODE_NAME);

  void SetGame(std::string name) { gameName = std::move(name); }
  // Click sound; onPlay with the game id.
  void OnClickPlay();

  // Shown: the entrance, then the play button's shine.
  void Start() override;
  void OnDestroy() override;
};
