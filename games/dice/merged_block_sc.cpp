// A die's face, pips, cover, marks and effects.
#include "games/dice/merged_block_sc.h"

#include "app/ui/sprites.h"
#include "engine/image.h"
#include "engine/mask.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/tween.h"
#include "games/dice/rules/utils_merged.h"

namespace {

// Start and end of the shine, left and right of the die's centre. The die reaches only 80 to each
// side and the tilted line about 81 from its own centre, so at 200 the line is fully outside the
// mask.
constexpr float kShineTravel = 200.f;
constexpr float kShineWidth = 60.f;

// One burst of 14 sparks. Gravity aside, a spark flies between 56 units (160 for 0.35 seconds) and
// 294 (420 for 0.7), so sparks can leave the die's own cell.
eng::ParticleSettings MergeSparkles() {
  eng::ParticleSettings s;
  s.sprite = std::string(ui::sprite::kSparkle);
  s.burst = 14;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.7f;
  s.speedMin = 160.f;
  s.speedMax = 420.f;
  s.gravity = {0.f, -300.f};
  s.sizeStart = 40.f;
  s.colorStart = eng::Color::Hex(0xFFF3A0);
  return s;
}

}  // namespace

std::string MergedBlockSc::SpriteOf(int number) {
  // A number outside 1 to 7 falls back to face 1, so 0 or 8 still yields an existing picture name.
  const int face = number >= 1 && number <= UtilsMerged::MAX_FACE ? number : 1;
  return "Images/dice/face_" + std::to_string(face);
}

// Builds the die from back to front: shadow, face, dark cover, shine, match mark, sparkles. The
// pips are children of the face and therefore lie under the cover and the shine.
MergedBlockSc* MergedBlockSc::Create(eng::Node* parent, std::string name) {
  eng::Node* root = eng::Node::New(parent, std::move(name));
  root->SetSize(DICE_SIZE, DICE_SIZE);
  auto* shadow = eng::Node::New<eng::Image>(root, "shadow", "Images/dice/shadow");
  shadow->SetSize(DICE_SIZE, DICE_SIZE);
  auto* face = eng::Node::New<eng::Image>(root, "blockImage", SpriteOf(1));
  face->SetSize(DICE_SIZE, DICE_SIZE);
  // Added before the pips are made, because the loop stores each one in the behaviour's dots.
  auto* block = root->AddBehaviour<MergedBlockSc>();
  for (int i = 0; i < PIP_COUNT; ++i) {
    auto* pip = eng::Node::New<eng::Image>(face, "Dot" + std::to_string(i + 1), "Images/dice/pip");
    pip->SetSize(PIP_SIZE, PIP_SIZE);
    pip->SetScale(0.f);
    block->dots[static_cast<size_t>(i)] = pip;
  }
  auto* dark = eng::Node::New<eng::Image>(root, "blockDarkImage", "Images/dice/shade");
  dark->SetSize(DICE_SIZE, DICE_SIZE);
  dark->SetAlpha(0.f);
  auto* mask = eng::Node::New<eng::Mask>(root, "highlighMask", "Images/dice/shade");
  mask->SetSize(DICE_SIZE, DICE_SIZE);
  auto* line = eng::Node::New<eng::Image>(mask, "highlightLine", std::string(ui::sprite::kBar));
  // 256 long. Tilted by 25 degrees it still covers about 232 of height, so its ends stay outside
  // the 160 high die.
  line->SetSize(kShineWidth, DICE_SIZE * 1.6f);
  line->SetRotation(-25.f);
  line->SetColor(eng::Color::Hex(0xFFFFFF, 0.55f));
  line->SetPosition(-kShineTravel, 0.f);
  mask->SetActive(false);
  auto* matching = eng::Node::New<eng::Image>(root, "matchingImage", "Images/dice/match");
  // As large as the cell, not the die, so the mark stands out 10 units on each side.
  matching->SetSize(UtilsMerged::BLOCK_SIZE, UtilsMerged::BLOCK_SIZE);
  matching->SetAlpha(0.f);
  auto* sparkles =
      eng::Node::New<eng::ParticleEffect>(root, "mergeEffectParticle", MergeSparkles());
  sparkles->SetSize(10, 10);
  sparkles->SetActive(false);

  block->shadow = shadow;
  block->blockImage = face;
  block->blockDarkImage = dark;
  block->highlighMask = mask;
  block->highlightLine = line;
  block->matchingImage = matching;
  block->mergeEffectParticle = sparkles;
  return block;
}

// The matched cell starts equal to the die's own cell, and the face is set without animation.
void MergedBlockSc::InitBlock(int r, int c, int number) {
  diceNumber = number;
  Row = MatchedRow = r;
  Col = MatchedCol = c;
  UpdateDice(false);
}

// Changes only the die's own cell; MatchedRow and MatchedCol keep their values.
void MergedBlockSc::SetCoords(DiceCell cell) {
  Row = cell.row;
  Col = cell.col;
}

// Draws diceNumber in one of three ways. Face 7 only changes the picture and leaves the pips
// alone, so a die that showed pips must have them hidden first, as UpgradeNumber does.
void MergedBlockSc::UpdateDice(bool animation) {
  if (diceNumber == UtilsMerged::MAX_FACE) {
    blockImage->SetSprite(SpriteOf(diceNumber));
    return;
  }
  // A die raised from 7 to 8 keeps the picture of 7, since no face exists beyond it.
  if (diceNumber > UtilsMerged::MAX_FACE) {
    HideAllDots();
    return;
  }
  blockImage->SetSprite(SpriteOf(diceNumber));
  const std::span<const DicePoint> places = UtilsMerged::GetDiceDotPositions(diceNumber);
  for (size_t i = 0; i < dots.size(); ++i) {
    eng::Image* pip = dots[i];
    // Each of the six pips is stopped and reset, used or not. A tween left running would pull it
    // away again, and pips of a former higher face would remain.
    eng::tw::KillTarget(pip);
    pip->SetPosition(0.f, 0.f);
    pip->SetScale(0.f);
    // For face 3, pips 0 to 2 are placed and 3 to 5 stay at scale zero.
    if (i >= places.size()) continue;
    const eng::Vec2 to{places[i].x, places[i].y};
    if (animation) {
      eng::tw::Scale(pip, 1.f, PIP_TIME).SetEase(eng::Ease::OutBack);
      eng::tw::Move(pip, to, PIP_TIME).SetEase(eng::Ease::OutBack);
    } else {
      pip->SetScale(1.f);
      pip->SetPosition(to);
    }
  }
}

// Hides the pips before the number rises, because UpdateDice does not touch them for face 7. Going
// from 6 to 7 would otherwise leave six pips on the new picture.
void MergedBlockSc::UpgradeNumber() {
  HideAllDots();
  ++diceNumber;
  UpdateDice(true);
  // A die raised past 7 does not swell, but the sparkles and the shine still play.
  if (diceNumber <= UtilsMerged::MAX_FACE) {
    eng::tw::NewSequence()
        .Append(eng::tw::Scale(node(), UPGRADE_SWELL, 0.15f).SetEase(eng::Ease::OutBack))
        .Append(eng::tw::Scale(node(), 1.f, 0.2f).SetEase(eng::Ease::OutBack))
        .SetTarget(node());
  }
  // Switched off and on before Play, so that a merge soon after another starts its burst afresh.
  mergeEffectParticle->SetActive(false);
  mergeEffectParticle->SetActive(true);
  mergeEffectParticle->Play();
  ShowHighlight();
}

void MergedBlockSc::SetEnabled(bool enable) {
  eng::tw::KillTarget(blockDarkImage);
  eng::tw::Fade(blockDarkImage, enable ? 0.f : 1.f, COVER_FADE_TIME);
}

void MergedBlockSc::ShowMatching() {
  matchingImage->SetAlpha(1.f);
}

void MergedBlockSc::HideMatching() {
  matchingImage->SetAlpha(0.f);
}

void MergedBlockSc::HideAllDots() {
  for (eng::Image* pip : dots) {
    // A pip still growing would otherwise carry on and reappear after being hidden.
    eng::tw::KillTarget(pip);
    pip->SetScale(0.f);
  }
}

// Stops any earlier shine first, which also puts the line back at its left start. After a full run
// it rests at the right end, so without this a second shine would have no way to travel.
void MergedBlockSc::ShowHighlight() {
  StopHighlight();
  highlighMask->SetActive(true);
  eng::Mask* mask = highlighMask;
  eng::tw::Move(highlightLine, {kShineTravel, 0.f}, HIGHLIGHT_TIME).OnComplete([mask] {
    mask->SetActive(false);
  });
}

void MergedBlockSc::StopHighlight() {
  eng::tw::KillTarget(highlightLine);
  highlightLine->SetPosition(-kShineTravel, 0.f);
  // Hidden here as well, because a shine cut off midway has not come to the completion step that
  // hides the mask.
  highlighMask->SetActive(false);
}

void MergedBlockSc::ShowRotateEffect() {
  if (diceNumber < 1 || diceNumber > 6) return;
  for (eng::Image* pip : dots) {
    // Hidden pips are skipped, as the sequence ends at scale 1 and would bring them out: a turned
    // 2 would show all six.
    if (pip->scale().x <= 0.f) continue;
    eng::tw::KillTarget(pip);
    eng::tw::NewSequence()
        .Append(eng::tw::Scale(pip, 0.5f, 0.05f))
        .Append(eng::tw::Scale(pip, 1.f, 0.5f).SetEase(eng::Ease::OutBack))
        .SetTarget(pip);
  }
}
