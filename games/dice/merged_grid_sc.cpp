// A background cell's well, landing preview, target frame and flash.
#include "games/dice/merged_grid_sc.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "games/dice/merged_block_sc.h"
#include "games/dice/rules/utils_merged.h"

// Builds one board cell as a background image with three children over it: a preview face, a
// target frame and a flash. The preview and the flash stay active and are hidden by alpha 0, while
// the frame is switched on and off. Create stores the child pointers that the later show and hide
// calls use without a null check.
MergedGridSc* MergedGridSc::Create(eng::Node* parent, int row, int col) {
  constexpr float kCell = UtilsMerged::BLOCK_SIZE;
  auto* bg =
      eng::Node::New<eng::Image>(parent, UtilsMerged::GetGridName(row, col), "Images/dice/cell");
  bg->SetSize(kCell, kCell);
  auto* match = eng::Node::New<eng::Image>(bg, "matchImage", MergedBlockSc::SpriteOf(1));
  match->SetSize(MergedBlockSc::DICE_SIZE, MergedBlockSc::DICE_SIZE);
  match->SetAlpha(0.f);
  auto* frame = eng::Node::New<eng::Image>(bg, "gridFrame", "Images/dice/frame");
  frame->SetSize(kCell, kCell);
  frame->SetActive(false);
  auto* flash = eng::Node::New<eng::Image>(bg, "highlightImage", "Images/dice/flash");
  flash->SetSize(kCell, kCell);
  flash->SetAlpha(0.f);
  auto* cell = bg->AddBehaviour<MergedGridSc>();
  cell->bgImage = bg;
  cell->matchImage = match;
  cell->gridFrame = frame;
  cell->highlightImage = flash;
  cell->SetPosition(row, col);
  return cell;
}

void MergedGridSc::SetPosition(int r, int c) {
  Row = r;
  Col = c;
  const DicePoint at = UtilsMerged::GetBlockPos(r, c);
  node()->SetPosition(at.x, at.y);
}

void MergedGridSc::ShowMatch(int number) {
  matchImage->SetSprite(MergedBlockSc::SpriteOf(number));
  matchImage->SetAlpha(MATCH_ALPHA);
}

void MergedGridSc::HideMatch() {
  matchImage->SetAlpha(0.f);
}

// Reads the alpha that ShowMatch and HideMatch leave behind, so there is no separate flag to keep
// in step.
bool MergedGridSc::IsMatchShown() const {
  return matchImage->alpha() > 0.f;
}

void MergedGridSc::ShowGuideMatch() {
  gridFrame->SetActive(true);
}

void MergedGridSc::HideGuideMatch() {
  gridFrame->SetActive(false);
}

void MergedGridSc::ShowHighlight() {
  // Ends a flash still running on this image, since two sequences would otherwise drive the same
  // alpha at once.
  eng::tw::KillTarget(highlightImage);
  eng::tw::NewSequence()
      .Append(eng::tw::Fade(highlightImage, 1.f, 0.05f))
      .Append(eng::tw::Fade(highlightImage, 0.f, 1.f))
      .SetTarget(highlightImage);
}
