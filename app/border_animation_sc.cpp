// The border lines' endless slide back into place.
#include "app/border_animation_sc.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace {

// Builds a clipped frame of four thin images and tweens them from a shifted spot back to their
// edges, over and over. The table of names and offsets joins the two halves: Create names the
// children from it, and Awake finds them again by the same names. Awake also records the resting
// places to which Play returns the lines.
struct LineSpec {
  const char* name;
  eng::Vec2 offset;
};

constexpr LineSpec kLines[4] = {{"lineBottom", {-BorderAnimationSc::OFFSET, 0}},
                                {"lineRight", {0, -BorderAnimationSc::OFFSET}},
                                {"lineTop", {BorderAnimationSc::OFFSET, 0}},
                                {"lineLeft", {0, BorderAnimationSc::OFFSET}}};

}  // namespace

BorderAnimationSc* BorderAnimationSc::Create(eng::Node* parent, const char* name, eng::Vec2 size,
                                             float thickness, eng::Color color) {
  auto* frame = eng::Node::New(parent, name);
  frame->SetSize(size);
  frame->SetClipsChildren(true);
  // Same order as kLines, measured from the centre: for a 100 x 100 frame and thickness 4 the
  // bottom line sits at y = (4 - 100) / 2 = -48.
  const eng::Vec2 pos[4] = {{0, (thickness - size.y) / 2},
                            {(size.x - thickness) / 2, 0},
                            {0, (size.y - thickness) / 2},
                            {(thickness - size.x) / 2, 0}};
  const eng::Vec2 dims[4] = {
      {size.x, thickness}, {thickness, size.y}, {size.x, thickness}, {thickness, size.y}};
  for (int i = 0; i < 4; ++i) {
    auto* line = eng::Node::New<eng::Image>(frame, kLines[i].name);
    line->SetPosition(pos[i]);
    line->SetSize(dims[i]);
    line->SetColor(color);
  }
  return frame->AddBehaviour<BorderAnimationSc>();
}

void BorderAnimationSc::Awake() {
  for (int i = 0; i < 4; ++i) {
    eng::Node* line = node()->FindChild(kLines[i].name);
    lines_[i] = {line, line ? line->position() : eng::Vec2{}, kLines[i].offset};
  }
}

void BorderAnimationSc::Play() {
  for (Line& line : lines_) {
    if (!line.node) continue;
    // Without this a second Play would leave two endless tweens pulling at one line.
    eng::tw::KillTarget(line.node);
    line.node->SetPosition(line.home + line.offset);
    eng::tw::Move(line.node, line.home, DURATION)
        .SetEase(eng::Ease::Flash)
        .SetLoops(-1, eng::LoopType::Restart);
  }
}
