// A sliding block's parts and its effects.
#include "games/slide/slide_block_sc.h"

#include <array>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/tween.h"
#include "games/slide/rules/utils_slide.h"

namespace {

// The gap between neighbouring tiles.
constexpr float kGap = 6.f;
constexpr const char* kNudgeId = "SlideHintNudge";
constexpr const char* kHammerWiggleId = "SlideHammerWiggle";

ui::SurfaceLook TileLook(eng::Color body, eng::Color lip) {
  ui::SurfaceLook look;
  look.body = body;
  look.lip = lip;
  look.lipHeight = 9.f;
  look.radius = 18.f;
  look.gloss = 0.28f;
  look.shadow = eng::Color::Hex(0x1B2A57, 0.25f);
  look.shadowOffset = 4.f;
  return look;
}

eng::Color Darker(eng::Color c) {
  return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
}

}  // namespace

eng::Color SlideBlockSc::ToneOf(int color) {
  constexpr std::array<unsigned, UtilsSlide::COLOR_TYPES + 1> kTones = {
      0x2C2A5A,  // lightning
      0x36A9F7, 0x6CCF2E, 0xFFCA28, 0xFF8C2A, 0xFF4D63, 0xF45ACB, 0x9A5CF0, 0x22CDB0};
  // A colour outside 0 to 8 takes the tone of colour 1 instead of reading past the table.
  const int index = color >= 0 && color <= UtilsSlide::COLOR_TYPES ? color : 1;
  return eng::Color::Hex(kTones[static_cast<size_t>(index)]);
}

std::string SlideBlockSc::GetGridName(int row, int col) {
  return std::to_string(row) + "_" + std::to_string(col);
}

SlideBlockSc* SlideBlockSc::Create(eng::Node* parent, int blockId, int row, int col, int size,
                                   int color) {
  eng::Node* root = eng::Node::New(parent, GetGridName(row, col));
  // With the pivot at the middle of the left edge, the node's x is the block's left edge, the same
  // x that SlideDrag and ColumnLeftX work in, whatever the width.
  root->SetPivot({0.f, 0.5f});
  auto* block = root->AddBehaviour<SlideBlockSc>();
  block->blockId = blockId;
  // Build has to come first: InitBlock sizes and colours the parts that it creates.
  block->Build();
  block->InitBlock(row, col, size, color);
  return block;
}

// Makes every part once, whatever the block turns out to be. The frame and hammer start hidden;
// sizes, tile colours and the choice of showing the lightning part are left to InitBlock.
void SlideBlockSc::Build() {
  eng::Node* root = node();
  blockImage = eng::Node::New<ui::Surface>(root, "blockImage");
  lightningSec = eng::Node::New(root, "lightningSec");
  lightningIcon =
      eng::Node::New<eng::Image>(lightningSec, "LightningIcon", "Images/slide/lightning");
  lightningIcon->SetSize(64, 80);
  lightningIcon->SetPreserveAspect(true);
  eng::ParticleSettings glitter;
  glitter.sprite = "Images/ui/sparkle";
  // No burst, only a steady rate: the glitter trickles for as long as the lightning block stands,
  // unlike the crush bits below, which come in one burst of 14.
  glitter.burst = 0;
  glitter.rate = 6.f;
  glitter.lifetimeMin = 0.5f;
  glitter.lifetimeMax = 0.9f;
  glitter.speedMin = 10.f;
  glitter.speedMax = 40.f;
  glitter.gravity = {0.f, 30.f};
  glitter.sizeStart = 22.f;
  glitter.colorStart = eng::Color::Hex(0xFFF38A);
  glitter.colorEnd = eng::Color::Hex(0xFFD21F, 0.f);
  lightningParticle =
      eng::Node::New<eng::ParticleEffect>(lightningSec, "lightningParticle", glitter);

  ui::SurfaceLook frame;
  frame.body = eng::Color::Hex(0xFFFFFF, 0.35f);
  frame.rim = eng::Color::White();
  frame.rimWidth = 7.f;
  frame.radius = 18.f;
  whiteFrame = eng::Node::New<ui::Surface>(root, "whiteFrame", frame);
  whiteFrame->SetActive(false);

  eng::ParticleSettings bits;
  bits.burst = 14;
  bits.lifetimeMin = 0.35f;
  bits.lifetimeMax = 0.7f;
  bits.speedMin = 150.f;
  bits.speedMax = 420.f;
  bits.sizeStart = 24.f;
  bits.sizeEnd = 4.f;
  crushParticle = eng::Node::New<eng::ParticleEffect>(root, "crushParticle", bits);

  hammerSec = eng::Node::New(root, "hammerSec");
  auto* disc = eng::Node::New<eng::Image>(hammerSec, "HammerBack", "Images/ui/disc");
  disc->SetSize(78, 78);
  disc->SetColor(eng::Color::Hex(0xFFFFFF, 0.9f));
  hammerIcon = eng::Node::New<eng::Image>(hammerSec, "hammerIcon", "Images/ui/hammer");
  hammerIcon->SetSize(62, 62);
  hammerIcon->SetPreserveAspect(true);
  hammerSec->SetActive(false);
}

void SlideBlockSc::InitBlock(int row, int col, int size, int c) {
  color = c;
  blockSize = size;
  const float width = UtilsSlide::BLOCK_WIDTH * static_cast<float>(size);
  node()->SetSize(width, UtilsSlide::BLOCK_HEIGHT);
  // The node keeps the full cell size while the tile is drawn kGap smaller: a block two cells wide
  // has a node of 220 by 110 and a tile of 214 by 104.
  const eng::Vec2 tile{width - kGap, UtilsSlide::BLOCK_HEIGHT - kGap};
  const eng::Color tone = ToneOf(c);
  blockImage->SetLook(TileLook(tone, Darker(tone)));
  blockImage->SetSize(tile);
  blockImage->SetActive(true);
  whiteFrame->SetSize(tile);
  whiteFrame->SetActive(false);
  // IsLightning reads the color field, so that field must be set before this point.
  lightningSec->SetActive(IsLightning());
  if (IsLightning()) {
    lightningParticle->settings().emitArea = {tile.x * 0.6f, tile.y * 0.6f};
    lightningParticle->Play();
  }
  // The sparkles start in the block's own tone and fade to the same tone at zero alpha.
  crushParticle->settings().colorStart = tone;
  crushParticle->settings().colorEnd = {tone.r, tone.g, tone.b, 0.f};
  hammerSec->SetPosition(width / 2.f - 40.f, 22.f);
  UpdateName(row, col);
}

void SlideBlockSc::UpdateName(int r, int c) {
  row = r;
  col = c;
  node()->SetName(GetGridName(r, c));
}

// Hides the parts but keeps the node, since the sparkles are its child and would go with it. They
// live 0.7 s at most, well within CRUSH_LIFE.
void SlideBlockSc::DoCrush() {
  // This also ends the hammer's endless wiggle before the node goes.
  HideHammer();
  blockImage->SetActive(false);
  whiteFrame->SetActive(false);
  lightningSec->SetActive(false);
  crushParticle->Play();
  eng::Node* self = node();
  eng::tw::NewSequence()
      .AppendInterval(CRUSH_LIFE)
      .AppendCallback([self] { self->Destroy(); })
      .SetTarget(self);
}

// Six loops of 0.25 s make 1.5 s. The frame ends at zero alpha but stays active, whereas ShineOnce
// switches it off.
void SlideBlockSc::ShowLightningAuraForCrush() {
  whiteFrame->SetActive(true);
  whiteFrame->SetAlpha(0.f);
  eng::tw::NewSequence()
      .Append(eng::tw::Fade(whiteFrame, 1.f, 0.2f))
      .Append(eng::tw::Fade(whiteFrame, 0.f, 0.05f))
      .SetLoops(6)
      .SetTarget(whiteFrame);
}

void SlideBlockSc::ShineOnce() {
  whiteFrame->SetActive(true);
  whiteFrame->SetAlpha(1.f);
  ui::Surface* frame = whiteFrame;
  eng::tw::NewSequence()
      .AppendInterval(0.5f)
      .Append(eng::tw::Fade(frame, 0.f, 0.5f))
      .AppendCallback([frame] { frame->SetActive(false); })
      .SetTarget(frame);
}

void SlideBlockSc::ShowHammer() {
  // A second call while the hammer shows does nothing, so the wiggle is not started twice on one
  // icon.
  if (hammerSec->active()) return;
  hasHammer = true;
  hammerSec->SetActive(true);
  hammerIcon->SetRotation(0.f);
  // One round lasts 2.4 s: 0.9 s of swinging that ends upright, then 1.5 s of rest. It repeats
  // until HideHammer kills it.
  eng::tw::NewSequence()
      .Append(eng::tw::Rotate(hammerIcon, -10.f, 0.2f))
      .Append(eng::tw::Rotate(hammerIcon, 10.f, 0.2f))
      .Append(eng::tw::Rotate(hammerIcon, -10.f, 0.2f))
      .Append(eng::tw::Rotate(hammerIcon, 10.f, 0.2f))
      .Append(eng::tw::Rotate(hammerIcon, 0.f, 0.1f))
      .AppendInterval(1.5f)
      .SetLoops(-1)
      .SetId(kHammerWiggleId)
      .SetTarget(hammerIcon);
}

void SlideBlockSc::HideHammer() {
  // The wiggle is killed before the angle is reset, or it would turn the icon again. DoCrush and
  // SlideBoardView::Split call this without checking that a hammer is shown.
  eng::tw::KillTarget(hammerIcon);
  hammerIcon->SetRotation(0.f);
  hammerSec->SetActive(false);
  hasHammer = false;
}

void SlideBlockSc::StartNudge(float homeX, float towardsX) {
  eng::Node* self = node();
  // Kills whatever is animating the node, so calling this again replaces the old nudge. A fall
  // targets the same node and would be cut short too, so the block should have landed first.
  eng::tw::KillTarget(self);
  // One round lasts 2.1 s and ends at homeX, so homeX must be the x where the block rests.
  eng::tw::NewSequence()
      .Append(eng::tw::MoveX(self, towardsX, 0.15f))
      .Append(eng::tw::MoveX(self, homeX, 0.15f))
      .Append(eng::tw::MoveX(self, towardsX, 0.15f))
      .Append(eng::tw::MoveX(self, homeX, 0.15f))
      .AppendInterval(1.5f)
      .SetLoops(-1)
      .SetId(kNudgeId)
      .SetTarget(self);
}

void SlideBlockSc::StopNudge(float homeX) {
  // The loop can be stopped anywhere between the two ends, hence the explicit return to homeX.
  // Only x is restored; y stays where the node is at that moment.
  eng::tw::KillTarget(node());
  node()->SetPosition(homeX, node()->position().y);
}
