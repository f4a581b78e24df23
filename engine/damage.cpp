// The changed-region renderer.
#include "engine/damage.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace eng {

namespace {

// Edges are antialiased and rounded by the rasteriser: a pixel more on every side.
constexpr float kMargin = 1.f;
// Each round of growing over pictures redrawn whole can reach further pictures; a few do.
constexpr int kGrowRounds = 8;

PixelRect RoundOut(const Box& box, int width, int height) {
  if (box.Empty()) return {};
  int x0 = std::max(0, static_cast<int>(std::floor(box.x0 - kMargin)));
  int y0 = std::max(0, static_cast<int>(std::floor(box.y0 - kMargin)));
  int x1 = std::min(width, static_cast<int>(std::ceil(box.x1 + kMargin)));
  int y1 = std::min(height, static_cast<int>(std::ceil(box.y1 + kMargin)));
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool DamageRenderer::Placement(Node* node, const Affine& parentWorld, float parentAlpha,
                               Affine& world, float& alpha) {
  // The same rules as the drawing walk: what it skips draws nothing.
  if (!node->active() || node->destroyed()) return false;
  alpha = parentAlpha * node->alpha();
  if (alpha <= 0.f) return false;
  Vec2 scale = node->scale();
  if (scale.x == 0.f || scale.y == 0.f) return false;
  world = parentWorld * node->LocalToParent();
  if (auto* adjust = dynamic_cast<const DrawAdjust*>(node)) world = world * adjust->DrawTransform();
  return true;
}

PixelRect DamageRenderer::Render(DrawContext& dc, std::span<Node* const> roots) {
  if (Node::FullRevision() != seenFullRevision_) {
    seenFullRevision_ = Node::FullRevision();
    whole_ = true;
  }
  damage_ = Node::TakeDetachedBox();
  dc.BeginMeasure();
  for (Node* root : roots) {
    if (!root) continue;
    if (whole_) {
      Forget(root);
      Measure(dc, root, Affine{}, 1.f);
    } else {
      Visit(dc, root, Affine{}, 1.f);
    }
  }
  dc.EndMeasure();
  if (!whole_) GrowOverWholeNodes(roots, dc.width(), dc.height());
  const PixelRect region = whole_ ? PixelRect{0, 0, dc.width(), dc.height()}
                                  : RoundOut(damage_, dc.width(), dc.height());
  whole_ = false;
  if (region.w > 0 && region.h > 0) tree_.Render(dc, roots, region);
  return region;
}

void DamageRenderer::GrowOverWholeNodes(std::span<Node* const> roots, int width, int height) {
  // A picture larger than this (a background) is smooth enough to be cut; growing the region
  // over it would redraw most of the screen.
  const float most = 0.25f * float(width) * float(height);
  bool grown = true;
  for (int round = 0; grown && round < kGrowRounds && !damage_.Empty(); ++round) {
    grown = false;
    const Box before = damage_;
    for (Node* root : roots)
      if (root) grown = Grow(root, before, most) || grown;
  }
}

bool DamageRenderer::Grow(Node* node, const Box& region, float most) {
  bool grown = false;
  const Box& b = node->drawnBox();
  if (node->drawnWhole() && !b.Empty() && (b.x1 - b.x0) * (b.y1 - b.y0) <= most &&
      b.x0 < region.x1 + kMargin && b.x1 > region.x0 - kMargin && b.y0 < region.y1 + kMargin &&
      b.y1 > region.y0 - kMargin &&
      (b.x0 < region.x0 || b.y0 < region.y0 || b.x1 > region.x1 || b.y1 > region.y1)) {
    damage_.Add(b);
    grown = true;
  }
  for (const auto& child : node->children()) grown = Grow(child.get(), region, most) || grown;
  return grown;
}

void DamageRenderer::Visit(DrawContext& dc, Node* node, const Affine& parentWorld,
                           float parentAlpha) {
  if (node->changed()) {
    Forget(node);
    Measure(dc, node, parentWorld, parentAlpha);
    return;
  }
  // A hidden subtree was forgotten when it was hidden; it comes back as a change.
  Affine world;
  float alpha = 0.f;
  if (!Placement(node, parentWorld, parentAlpha, world, alpha)) return;
  const auto& kids = node->children();
  if (kids.empty()) return;
  const bool clip = node->clipsChildren();
  if (clip) dc.PushClip(world, node->LocalRect());
  if (!dc.ClipEmpty())
    for (size_t i = 0; i < kids.size(); ++i) Visit(dc, kids[i].get(), world, alpha);
  if (clip) dc.PopClip();
}

void DamageRenderer::Forget(Node* node) {
  damage_.Add(node->drawnBox());
  node->SetDrawnBox({});
  node->ClearChanged();
  for (const auto& child : node->children()) Forget(child.get());
}

void DamageRenderer::Measure(DrawContext& dc, Node* node, const Affine& parentWorld,
                             float parentAlpha) {
  node->ClearChanged();
  Affine world;
  float alpha = 0.f;
  if (!Placement(node, parentWorld, parentAlpha, world, alpha)) return;
  dc.TakeDrawnBox();
  node->DrawSelf(dc, world, alpha);
  bool whole = false;
  const Box box = dc.TakeDrawnBox(&whole);
  node->SetDrawnBox(box, whole);
  damage_.Add(box);
  const auto& kids = node->children();
  if (kids.empty()) return;
  const bool clip = node->clipsChildren();
  if (clip) dc.PushClip(world, node->LocalRect());
  if (!dc.ClipEmpty())
    for (size_t i = 0; i < kids.size(); ++i) Measure(dc, kids[i].get(), world, alpha);
  if (clip) dc.PopClip();
}

}  // namespace eng
