// A block's tile and its cover.
#include "games/block/block1010_sc.h"

#include <array>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "games/block/rules/utils1010.h"

std::string Block1010Sc::SpriteOf(int colorIndex) {
  // ToneOf falls back to colour 0 in the same way, so a tile and the effects matched to it agree
  // even for an index out of range.
  const int color = Utils1010::IsColorValid(colorIndex) ? colorIndex : 0;
  return "Images/block/block_" + std::to_string(color);
}

eng::Color Block1010Sc::ToneOf(int colorIndex) {
  // The face colours of the tiles under assets/Images/block/.
  constexpr std::array<unsigned, Utils1010::COLOR_TYPE> kTones = {
      0x36A9F7, 0x6CCF2E, 0xFFCA28, 0xFF8C2A, 0xFF4D63, 0xF45ACB, 0x9A5CF0, 0x22CDB0};
  return eng::Color::Hex(
      kTones[static_cast<size_t>(Utils1010::IsColorValid(colorIndex) ? colorIndex : 0)]);
}

Block1010Sc* Block1010Sc::Create(eng::Node* parent, std::string name, int colorIndex) {
  auto* tile = eng::Node::New<eng::Image>(parent, std::move(name), SpriteOf(colorIndex));
  tile->SetSize(TILE_SIZE, TILE_SIZE);
  auto* cover = eng::Node::New<eng::Image>(tile, "Cover", "Images/block/shade");
  cover->SetStretch(true);
  // A new block starts uncovered, the same state SetEnabled(true) fades to.
  cover->SetAlpha(0.f);
  auto* block = tile->AddBehaviour<Block1010Sc>();
  block->image = tile;
  block->cover = cover;
  // The index is kept as given, even when the picture fell back to colour 0.
  block->colorIndex = colorIndex;
  return block;
}

void Block1010Sc::SetColor(int color) {
  colorIndex = color;
  if (image) image->SetSprite(SpriteOf(color));
}

void Block1010Sc::SetEnabled(bool enabled) {
  if (!cover) return;
  // A fade still running towards the other state would compete with the new one when a block is
  // switched twice within COVER_FADE_TIME.
  eng::tw::KillTarget(cover);
  eng::tw::Fade(cover, enabled ? 0.f : 1.f, COVER_FADE_TIME);
}
