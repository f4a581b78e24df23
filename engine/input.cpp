// Pointer input and hit testing.
#include "engine/input.h"

#include "engine/engine.h"
#include "engine/scene.h"

namespace eng {

namespace {

// Topmost first: later children before earlier ones, children before their parent.
Node* HitRec(Node* node, Vec2 canvas) {
  if (!node->active() || node->destroyed() || node->alpha() <= 0.f) return nullptr;
  Vec2 s = node->scale();
  if (s.x == 0.f || s.y == 0.f) return nullptr;
  if (node->clipsChildren() && !node->LocalRect().Contains(node->WorldToLocal(canvas)))
    return nullptr;
  const auto& kids = node->children();
  bool occupied = false;
  for (size_t i = kids.size(); i-- > 0;) {
    Node* child = kids[i].get();
    const bool open = child->active() && !child->destroyed();
    occupied = occupied || open;
    if (Node* hit = HitRec(child, canvas)) return hit;
    // Only the topmost dialog of a dialog layer takes touches: one still fading in (at alpha 0 on
    // its first frame) must not let a quick second tap reach the dialog that opened it.
    if (open && node->blocksWhenOccupied()) break;
  }
  if (node->raycastTarget() && node->HitTest(node->WorldToLocal(canvas))) return node;
  if (occupied && node->blocksWhenOccupied()) return node;
  return nullptr;
}

PointerEvent EventFor(Node* node, Vec2 canvas) {
  return {canvas, node->WorldToLocal(canvas)};
}

}  // namespace

Node* Input::HitTest(std::span<Node* const> roots, Vec2 canvas) {
  for (size_t i = roots.size(); i-- > 0;)
    if (Node* hit = HitRec(roots[i], canvas)) return hit;
  return nullptr;
}

Node* Input::captured() const {
  auto node = captured_.lock();
  // A destroyed node can still be alive while someone holds it, so the flag is checked as well as
  // the weak pointer.
  return node && !node->destroyed() ? node.get() : nullptr;
}

void Input::PointerDown(Vec2 canvas) {
  position_ = canvas;
  held_ = true;
  Node* hit = HitTest(Engine::Get().scenes().Roots(), canvas);
  captured_ = hit ? hit->Weak() : std::weak_ptr<Node>{};
  if (hit) hit->Shared()->OnPointerDown(EventFor(hit, canvas));
}

void Input::PointerMove(Vec2 canvas) {
  position_ = canvas;
  if (!held_) return;
  if (Node* node = captured()) node->Shared()->OnPointerMove(EventFor(node, canvas));
}

void Input::PointerUp(Vec2 canvas) {
  position_ = canvas;
  if (!held_) return;
  held_ = false;
  Node* node = captured();
  captured_.reset();
  if (!node) return;
  NodePtr keep = node->Shared();
  PointerEvent e = EventFor(node, canvas);
  node->OnPointerUp(e);
  if (!node->destroyed() && node->ActiveInHierarchy() && node->HitTest(e.local)) node->OnClick(e);
}

void Input::Reset() {
  captured_.reset();
  held_ = false;
  backDown_ = false;
}

}  // namespace eng
