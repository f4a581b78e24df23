// MergedBlockSc: one die of dice merge, on the board or in the tray shape: its shadow, the face
// picture with up to six pips, the dark cover of a shape that fits nowhere, the mark of a die
// that would merge, a shine and the sparkles of a merge.
#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "games/dice/rules/dice_cell.h"

namespace eng {
class Image;
class Mask;
class Node;
class ParticleEffect;
}  // namespace eng

class MergedBlockSc : public eng::Behaviour {
 public:
  // The die's side at scale 1, inside a cell of 180.
  static constexpr float DICE_SIZE = 160.f;
  static constexpr float PIP_SIZE = 34.f;
  static constexpr float PIP_TIME = 0.2f;
  static constexpr float COVER_FADE_TIME = 0.1f;
  static constexpr float UPGRADE_SWELL = 1.35f;
  static constexpr float HIGHLIGHT_TIME = 0.7f;
  static constexpr int PIP_COUNT = 6;

  eng::Image* shadow = nullptr;
  eng::Image* blockImage = nullptr;
  eng::Image* blockDarkImage = nullptr;
  eng::Mask* highlighMask = nullptr;
  eng::Image* highlightLine = nullptr;
  eng::Image* matchingImage = nullptr;
  eng::ParticleEffect* mergeEffectParticle = nullptr;
  std::array<eng::Image*, PIP_COUNT> dots{};

  int diceNumber = 1;
  // The board cell, or the cell inside its shape; -1 before set.
  int Row = -1;
  int Col = -1;
  // The board cell under it while its shape is dragged; -1 for none.
  int MatchedRow = -1;
  int MatchedCol = -1;

  // The face picture of 1 to 7 (face 1's for any other number).
  static std::string SpriteOf(int number);
  // A die under parent, named name, showing no face until InitBlock.
  static MergedBlockSc* Create(eng::Node* parent, std::string name);

  void InitBlock(int r, int c, int number);
  DiceCell GetCoords() const { return {Row, Col}; }
  int GetNumber() const { return diceNumber; }
  void SetCoords(DiceCell cell);

  // Shows the face: 7 its own picture, 1 to 6 the pips laid out (moving there when animated);
  // 8 or more hides the pips and keeps the picture.
  void UpdateDice(bool animation);
  // One face up: the pips hide and come back for the new face, the die swells, sparkles and
  // shines.
  void UpgradeNumber();
  // Enabled: the cover fades out; disabled: it fades in. A fade still running is cut off.
  void SetEnabled(bool enable);
  void ShowMatching();
  void HideMatching();
  void HideAllDots();
  void ShowHighlight();
  void StopHighlight();
  // The pips shrink to half and spring back: the look of a turn.
  void ShowRotateEffect();
};
