// The target outline's parts and its pulse.
#include "games/slide/target_frame_sc.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/tween.h"

// Draws a pulsing outline from a fill and four bars under one root node. Create makes and colours
// the parts and starts the endless fade, but gives them no size; Frame does that and can be called
// again to move the outline.
TargetFrameSc* TargetFrameSc::Create(eng::Node* parent, const char* name) {
  eng::Node* root = eng::Node::New(parent, name);
  root->SetPivot({0.f, 0.5f});
  auto* frame = root->AddBehaviour<TargetFrameSc>();
  frame->fill_ = eng::Node::New<eng::Image>(root, "Fill");
  frame->fill_->SetColor(eng::Color::Hex(0xFFF38A, 0.22f));
  frame->fill_->SetCornerRadius(16.f);
  const char* names[] = {"Top", "Bottom", "Left", "Right"};
  // The order matters: Frame addresses the bars by index as top, bottom, left, right.
  for (int i = 0; i < 4; ++i) {
    frame->bars_[i] = eng::Node::New<eng::Image>(root, names[i]);
    frame->bars_[i]->SetColor(eng::Color::Hex(0xFFF6C8));
    frame->bars_[i]->SetCornerRadius(LINE / 2.f);
  }
  eng::tw::Fade(root, 0.55f, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
  return frame;
}

void TargetFrameSc::Frame(float x, float y, eng::Vec2 size) {
  node()->SetPosition(x, y);
  node()->SetSize(size);
  fill_->SetSize(size.x - LINE, size.y - LINE);
  bars_[0]->SetSize(size.x, LINE);
  // Keeps the bar inside the rectangle: at height 100 its centre is at 46, and half of the 8-unit
  // line reaches the edge at 50.
  bars_[0]->SetPosition(0.f, (size.y - LINE) / 2.f);
  bars_[1]->SetSize(size.x, LINE);
  bars_[1]->SetPosition(0.f, -(size.y - LINE) / 2.f);
  bars_[2]->SetSize(LINE, size.y);
  bars_[2]->SetPosition(-(size.x - LINE) / 2.f, 0.f);
  bars_[3]->SetSize(LINE, size.y);
  bars_[3]->SetPosition((size.x - LINE) / 2.f, 0.f);
}
