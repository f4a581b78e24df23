// A board cell and its preview.
#include "games/block/grid_sc.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "games/block/block1010_sc.h"
#include "games/block/rules/utils1010.h"

// Builds a cell with a block picture stretched over it and previews by changing only that
// picture's sprite and alpha. The picture starts at alpha 0, and an alpha above 0 is what counts
// as showing. ShowTarget starts an endless fade, so HideMatch has to end it before setting alpha
// to 0, or the fade would bring the picture back.
GridSc* GridSc::Create(eng::Node* parent, int row, int col) {
  auto* cell =
      eng::Node::New<eng::Image>(parent, Utils1010::GetGridName(row, col), "Images/block/cell");
  cell->SetSize(Block1010Sc::TILE_SIZE, Block1010Sc::TILE_SIZE);
  const Point1010 at = Utils1010::GetBlockPos(row, col);
  cell->SetPosition(at.x, at.y);
  auto* match = eng::Node::New<eng::Image>(cell, "Match", Block1010Sc::SpriteOf(0));
  match->SetStretch(true);
  match->SetAlpha(0.f);
  auto* grid = cell->AddBehaviour<GridSc>();
  grid->Row = row;
  grid->Col = col;
  grid->matchImage = match;
  return grid;
}

void GridSc::ShowMatch(int colorType) {
  if (!matchImage) return;
  matchImage->SetSprite(Block1010Sc::SpriteOf(colorType));
  matchImage->SetAlpha(MATCH_ALPHA);
}

void GridSc::ShowTarget(int colorType) {
  if (!matchImage) return;
  matchImage->SetSprite(Block1010Sc::SpriteOf(colorType));
  // Ends an earlier fade first, so repeated calls do not leave two loops driving one alpha.
  eng::tw::KillTarget(matchImage);
  matchImage->SetAlpha(1.f);
  eng::tw::Fade(matchImage, TARGET_LOW_ALPHA, TARGET_BREATH)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Yoyo);
}

void GridSc::HideMatch() {
  if (!matchImage) return;
  eng::tw::KillTarget(matchImage);
  matchImage->SetAlpha(0.f);
}

bool GridSc::IsShowingMatch() const {
  return matchImage && matchImage->alpha() > 0.f;
}
