// NumberDrop: one numbered block of drop numbers, on the board, falling, in a dialog or in the
// preview: the tile tinted by its power, the number sized to fit, the star and light streaks of
// the big numbers, and its glow, landing, merge and vanish effects.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace eng {
class Image;
class Mask;
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

enum class BlockStatus : int {
  ON_BOARD = 1,        // resting on the board and part of it
  DROPPING = 2,        // the player's block, sinking under control
  TOUCHED_MOVING = 3,  // released, moving straight to its landing cell
};

class NumberDrop : public eng::Behaviour {
 public:
  // The tile's side at scale 1: a cell pitch less the gap between blocks.
  static constexpr float TILE_SIZE = 176.f;
  // Numbers from this power up wear the star and a repeating light.
  static constexpr int STAR_POWER = 10;

  eng::Image* bgImage = nullptr;
  eng::Image* star = nullptr;
  eng::Text* numberText = nullptr;
  eng::Text* numberShadow = nullptr;
  eng::Text* countText = nullptr;
  eng::Image* light1 = nullptr;
  eng::Image* light2 = nullptr;
  eng::Image* bgGlow = nullptr;
  eng::Image* bottomGlow = nullptr;
  eng::Image* highlightImage = nullptr;
  eng::ParticleEffect* particleEffect = nullptr;

  int powerOf2 = -1;
  int col = 0;
  int row = -1;
  BlockStatus blockStatus = BlockStatus::ON_BOARD;
  // The board's id of this block (-1 for blocks that only show a number).
  int blockId = -1;

  // A block node named name under parent, not yet showing a number.
  static NumberDrop* Create(eng::Node* parent, std::string name);

  void InitBlock(int power, int column, int rowIndex, BlockStatus status);
  void OnDropComplete() { blockStatus = BlockStatus::ON_BOARD; }
  // Shows the new power with its glow, merge light, sparkles and a pop.
  void UpgradeNumber(int targetPower);
  void ShowDropDoneEffect();
  // Fades out in a white flash and destroys itself after about a second.
  void ShineAndCrush();
  // "×" and the count under the block (the best numbers of a game, the collection).
  void ShowCount(int count);

 private:
  void UpdateBlock();
  void Glow();
  void StartRepeatingLight();
};
