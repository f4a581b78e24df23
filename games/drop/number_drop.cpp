// A numbered block's parts and its effects.
#include "games/drop/number_drop.h"

#include "app/ui/palette.h"
#include "app/ui/sprites.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/mask.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/drop/rules/drop2048_utils.h"

namespace {

// Assembles a block from child nodes and drives its effects. Create builds the parts and wires
// them into the NumberDrop; InitBlock must follow to give it a number. InitBlock and UpgradeNumber
// both go through UpdateBlock, which sets colour, texts and star from powerOf2. Effects are tweens
// targeted at the part they move, so one can be stopped without touching the others.
constexpr float kLightStart[2] = {-150.f, -120.f};
// Both streaks travel 290 and keep 30 apart. A streak is 60 wide and the tile reaches 88 each way,
// so at either end it lies wholly outside the mask and can't be seen.
constexpr float kLightEnd[2] = {140.f, 170.f};

eng::Color PowerColor(int power, float alpha = 1.f) {
  return eng::Color::Hex(Drop2048Utils::GetColorByPower(power), alpha);
}

}  // namespace

NumberDrop* NumberDrop::Create(eng::Node* parent, std::string name) {
  eng::Node* root = eng::Node::New(parent, std::move(name));
  root->SetSize(TILE_SIZE, TILE_SIZE);

  // Made first so that the glow lies behind the tile and shows just around its edges.
  auto* glow = eng::Node::New<eng::Image>(root, "bgGlow", std::string(ui::sprite::kGlow));
  glow->SetSize(TILE_SIZE * 1.5f, TILE_SIZE * 1.5f);
  glow->SetAlpha(0.f);
  auto* bottom = eng::Node::New<eng::Image>(root, "bottomGlow", "Images/drop/bottom_glow");
  bottom->SetSize(TILE_SIZE * 1.3f, 60.f);
  bottom->SetPosition({0.f, -TILE_SIZE / 2.f});
  bottom->SetAlpha(0.f);
  auto* bg = eng::Node::New<eng::Image>(root, "bgImage", "Images/drop/tile");
  bg->SetSize(TILE_SIZE, TILE_SIZE);

  // The light streaks are clipped to the tile.
  auto* mask = eng::Node::New<eng::Mask>(bg, "Mask", "Images/drop/tile");
  mask->SetSize(TILE_SIZE, TILE_SIZE);
  auto streak = [mask](const char* n, float x) {
    auto* light = eng::Node::New<eng::Image>(mask, n, "Images/drop/light");
    light->SetSize(60.f, 240.f);
    light->SetPosition({x, 0.f});
    // Hidden until UpgradeNumber or StartRepeatingLight sets the scale to 1.
    light->SetScale(0.f);
    return light;
  };
  eng::Image* l1 = streak("light1", kLightStart[0]);
  eng::Image* l2 = streak("light2", kLightStart[1]);

  auto* starImage = eng::Node::New<eng::Image>(root, "star", "Images/drop/star");
  starImage->SetSize(64.f, 64.f);
  starImage->SetPosition({0.f, TILE_SIZE / 2.f - 6.f});
  starImage->SetActive(false);

  // The number sits on a soft dark copy of itself, so it reads on every colour.
  auto digits = [root](const char* n, eng::Vec2 at) {
    auto* text = eng::Node::New<eng::Text>(root, n, "");
    text->SetSize(TILE_SIZE - 12.f, TILE_SIZE - 20.f);
    text->SetPosition(at);
    text->SetBold(true);
    text->SetWrap(false);
    text->SetBestFit(true, 30.f);
    return text;
  };
  // Made before the number so that it lies beneath it, 5 lower.
  eng::Text* shadow = digits("numberShadow", {0.f, -5.f});
  shadow->SetColor(eng::Color::Hex(0x141833, 0.35f));
  eng::Text* number = digits("numberText", {0.f, 0.f});

  auto* count = eng::Node::New<eng::Text>(root, "countText", "");
  count->SetSize(TILE_SIZE * 1.6f, 90.f);
  count->SetPosition({0.f, -TILE_SIZE / 2.f - 70.f});
  count->SetFontSize(78.f);
  count->SetBestFit(true, 30.f);
  count->SetBold(true);
  count->SetColor(ui::color::kInk);
  count->SetWrap(false);
  count->SetActive(false);

  // A plain white tile: the flash of a block that vanishes.
  auto* highlight = eng::Node::New<eng::Image>(root, "highlightImage");
  highlight->SetSize(TILE_SIZE - 8.f, TILE_SIZE - 8.f);
  highlight->SetCornerRadius(30.f);
  highlight->SetAlpha(0.f);

  eng::ParticleSettings s;
  s.burst = 10;
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.6f;
  s.speedMin = 180.f;
  s.speedMax = 420.f;
  s.sizeStart = 22.f;
  s.sizeEnd = 3.f;
  // The start colour is not set here: UpgradeNumber and ShowDropDoneEffect set it before each
  // Play.
  auto* particles = eng::Node::New<eng::ParticleEffect>(root, "particleEffect", s);
  particles->SetSize(10.f, 10.f);

  // The parts are wired by hand, and UpdateBlock and the effects use them without checks, so a new
  // part needs its line here too.
  auto* block = root->AddBehaviour<NumberDrop>();
  block->bgImage = bg;
  block->star = starImage;
  block->numberText = number;
  block->countText = count;
  block->light1 = l1;
  block->light2 = l2;
  block->bgGlow = glow;
  block->bottomGlow = bottom;
  block->highlightImage = highlight;
  block->particleEffect = particles;
  block->numberShadow = shadow;
  return block;
}

// Leaves blockId alone: the board sets that in Adopt, and a block that merely shows a number keeps
// -1.
void NumberDrop::InitBlock(int power, int column, int rowIndex, BlockStatus status) {
  powerOf2 = power;
  col = column;
  row = rowIndex;
  blockStatus = status;
  UpdateBlock();
}

void NumberDrop::UpdateBlock() {
  // Power 10, the number 1024, is the first with a star.
  const bool big = powerOf2 >= STAR_POWER;
  star->SetActive(big);
  bgImage->SetColor(PowerColor(powerOf2));
  const std::string text = Drop2048Utils::GetNumberText(powerOf2);
  const float size = static_cast<float>(Drop2048Utils::GetFontSizeByPower(powerOf2));
  numberText->SetText(text);
  numberText->SetFontSize(size);
  // The shadow is a separate text and must get the same number and size, or the old number would
  // show through.
  numberShadow->SetText(text);
  numberShadow->SetFontSize(size);
  // Each update of a big block schedules this again; StartRepeatingLight skips streaks that are
  // already running.
  if (big) eng::Engine::Get().scheduler().After(node(), 0.5f, [this] { StartRepeatingLight(); });
}

void NumberDrop::Glow() {
  // Without this, a fade still running from the last glow would keep pulling the new one's alpha
  // down.
  eng::tw::KillTarget(bgGlow);
  bgGlow->SetColor(PowerColor(powerOf2));
  bgGlow->SetAlpha(1.f);
  eng::tw::Fade(bgGlow, 0.f, 0.8f).SetTarget(bgGlow);
}

void NumberDrop::UpgradeNumber(int targetPower) {
  powerOf2 = targetPower;
  UpdateBlock();
  Glow();
  // Smaller numbers get a single pass of light in half a second. From the star power up, the
  // streaks are left alone, so a repeating light already running isn't cut off.
  if (targetPower < STAR_POWER) {
    for (int i = 0; i < 2; ++i) {
      eng::Image* light = i == 0 ? light1 : light2;
      eng::tw::KillTarget(light);
      light->SetScale(1.f);
      light->SetPosition({kLightStart[i], 0.f});
      eng::tw::MoveX(light, kLightEnd[i], 0.5f).SetTarget(light);
    }
  }
  particleEffect->Stop(true);
  particleEffect->settings().colorStart = PowerColor(targetPower);
  particleEffect->Play();
  // Stops whatever still moves the block's node, including the board's falls, which use the same
  // target. An unfinished pop would otherwise fight the new one over the scale.
  eng::tw::KillTarget(node());
  node()->SetScale(0.5f);
  // OutBack overshoots full size slightly before settling, which makes the pop.
  eng::tw::Scale(node(), 1.f, 0.4f).SetEase(eng::Ease::OutBack).SetTarget(node());
}

void NumberDrop::StartRepeatingLight() {
  // The call comes half a second late, and the block may have been hidden by then.
  if (!node()->ActiveInHierarchy()) return;
  for (int i = 0; i < 2; ++i) {
    eng::Image* light = i == 0 ? light1 : light2;
    // A second sequence on the same streak would make it jump between two positions.
    if (eng::tw::IsTweeningTarget(light)) continue;
    light->SetScale(1.f);
    light->SetPosition({kLightStart[i], 0.f});
    // One round lasts 0.8 + 10.5 = 11.3 seconds. The callback puts the streak back at its start at
    // the beginning of every round.
    eng::tw::NewSequence()
        .AppendCallback([light, i] {
          light->SetPosition({kLightStart[i], 0.f});
        })
        .Append(eng::tw::MoveX(light, kLightEnd[i], 0.8f))
        .AppendInterval(10.5f)
        .SetLoops(-1)
        .SetTarget(light);
  }
}

void NumberDrop::ShowDropDoneEffect() {
  Glow();
  particleEffect->Stop(true);
  // White sparkles mark a landing; a merge uses the colour of the new power.
  particleEffect->settings().colorStart = eng::Color::White();
  particleEffect->Play();
  eng::tw::KillTarget(bottomGlow);
  bottomGlow->SetColor(eng::Color::White());
  bottomGlow->SetAlpha(1.f);
  eng::tw::Fade(bottomGlow, 0.f, 0.5f).SetTarget(bottomGlow);
}

void NumberDrop::ShineAndCrush() {
  // The visible parts are switched off at once, so just the white tile is left to fade. The root
  // must stay active because that tile is its child.
  bgGlow->SetActive(false);
  bgImage->SetActive(false);
  numberText->SetActive(false);
  numberShadow->SetActive(false);
  star->SetActive(false);
  highlightImage->SetAlpha(1.f);
  eng::Node* self = node();
  // Destroying the node ends this behaviour too, so the callback holds the node and touches no
  // member.
  eng::tw::Fade(highlightImage, 0.f, 1.f).SetTarget(highlightImage).OnComplete([self] {
    self->Destroy();
  });
}

void NumberDrop::ShowCount(int count) {
  countText->SetActive(true);
  countText->SetText("\xC3\x97" + std::to_string(count));
}
