// A preview bar of the next row.
#include "games/slide/next_block_sc.h"

#include <string>

#include "app/ui/surface.h"
#include "engine/node.h"
#include "games/slide/rules/utils_slide.h"

// Creates one bar of the preview strip and sizes it for the block it announces. Create must set
// objRect before it calls InitBlock, which uses that pointer to place the bar.
NextBlockSc* NextBlockSc::Create(eng::Node* strip, int col, int size, bool isBomb) {
  ui::SurfaceLook look;
  look.body = eng::Color::Hex(0xFFFFFF, 0.9f);
  look.radius = BAR_HEIGHT / 2.f;
  auto* bar = eng::Node::New<ui::Surface>(strip, "NextBlock_" + std::to_string(col), look);
  auto* view = bar->AddBehaviour<NextBlockSc>();
  view->objRect = bar;
  view->InitBlock(col, size, isBomb);
  return view;
}

void NextBlockSc::InitBlock(int c, int s, bool bomb) {
  col = c;
  size = s;
  isBomb = bomb;
  // The bar is 10 units shorter than its block, so bars of touching blocks stay apart.
  objRect->SetSize(UtilsSlide::BLOCK_WIDTH * static_cast<float>(s) - 10.f, BAR_HEIGHT);
  objRect->SetPosition(UtilsSlide::GetNextBlockPos(c, s), 0.f);
}
