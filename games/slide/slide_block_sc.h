// SlideBlockSc: one block of the sliding puzzle on screen: a rounded tile of its colour and width
// (a dark tile with a gold bolt for a lightning block), the white frame that blinks or shines,
// the crush sparkles and the hammer it may carry.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Image;
class Node;
class ParticleEffect;
}  // namespace eng
namespace ui {
class Surface;
}

class SlideBlockSc : public eng::Behaviour {
 public:
  // Seconds from DoCrush until the block's node is gone (its sparkles play meanwhile).
  static constexpr float CRUSH_LIFE = 2.f;

  // The rules' block this view shows.
  int blockId = 0;
  // Where it is drawn: its row and first cell (they follow the animation, not the rules).
  int row = 0;
  int col = 0;
  int color = 1;
  int blockSize = 1;
  bool hasHammer = false;

  ui::Surface* blockImage = nullptr;
  eng::Node* lightningSec = nullptr;  // holds "LightningIcon"
  eng::Image* lightningIcon = nullptr;
  eng::ParticleEffect* lightningParticle = nullptr;
  ui::Surface* whiteFrame = nullptr;
  eng::ParticleEffect* crushParticle = nullptr;
  eng::Node* hammerSec = nullptr;
  eng::Image* hammerIcon = nullptr;

  // The body tone of an ordinary colour (1 to 8; 0 is the lightning tile's).
  static eng::Color ToneOf(int color);
  // "row_col".
  static std::string GetGridName(int row, int col);
  // A block node under parent: its origin is its left edge at its row's height.
  static SlideBlockSc* Create(eng::Node* parent, int blockId, int row, int col, int size,
                              int color);

  void InitBlock(int row, int col, int size, int color);
  // Takes a new place and renames the node after it.
  void UpdateName(int row, int col);
  bool IsLightning() const { return color == 0; }

  // The tile, frame and hammer go, the sparkles burst, and the node is destroyed 2 s later.
  void DoCrush();
  // The white frame blinks six times (up in 0.2 s, down in 0.05 s).
  void ShowLightningAuraForCrush();
  // The white frame shows for 0.5 s and fades out in 0.5 s.
  void ShineOnce();
  void ShowHammer();
  void HideHammer();
  // The hint's nudge towards `towardsX` (the block's x half a cell away) and back, twice, then a
  // rest of 1.5 s, for ever; StopNudge puts it back at homeX.
  void StartNudge(float homeX, float towardsX);
  void StopNudge(float homeX);

 private:
  void Build();
};
