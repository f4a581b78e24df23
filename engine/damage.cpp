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

bool Inside(const PixelRect& a, const PixelRect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Visits a node's children in order, under the node's clip when it clips them; nothing under an
// empty clip.
template <typename Visit>
void ForChildren(DrawContext& dc, Node* node, const Affine& world, Visit&& visit) {
  const auto& kids = node->children();
  if (kids.empty()) return;
  const bool clip = node->clipsChildren();
  if (clip) dc.PushClip(world, node->LocalRect());
  if (!dc.ClipEmpty())
    for (size_t i = 0; i < kids.size(); ++i) visit(kids[i].get());
  if (clip) dc.PopClip();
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

void DamageRenderer::Invalidate() {
  whole_ = true;
  underlaySplit_.reset();
}

PixelRect DamageRenderer::Render(DrawContext& dc, std::span<Node* const> roots) {
  if (Node::FullRevision() != seenFullRevision_ || &dc != context_) {
    seenFullRevision_ = Node::FullRevision();
    context_ = &dc;
    Invalidate();
  }
  const PixelRect all{0, 0, dc.width(), dc.height()};
  damage_ = Node::TakeDetachedBox();
  // Something left the tree: it may have lain under the cached picture.
  if (!damage_.Empty()) underlaySplit_.reset();
  firstChanged_ = nullptr;
  changedCount_ = 0;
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
  PixelRect region = whole_ ? all : RoundOut(damage_, dc.width(), dc.height());
  whole_ = false;
  lastFromUnderlay_ = false;
  Node* const split = firstChanged_;
  const bool looping = split && lastFirstChanged_.lock().get() == split;
  lastFirstChanged_ = split ? split->Weak() : std::weak_ptr<Node>{};
  if (region.w <= 0 || region.h <= 0) return region;

  // Any other change could have been under the loop when the picture was kept (a node raised
  // above it): the picture then is drawn anew.
  if (!looping || changedCount_ != 1 || underlaySplit_.lock().get() != split)
    underlaySplit_.reset();
  const bool cached = !underlaySplit_.expired() && Inside(region, underlayRegion_);
  if (cached) {
    // Only the looping node and what it touches changed: its picture of what lies under comes
    // back, and the drawing starts at the looping node.
    Copy(dc, dc.KeepTexture(), dc.target(), region);
    dc.sprites().BeginFrame();
    dc.ContinueFrame(region);
    Draw(dc, roots, {.part = Part::From, .split = split, .region = region});
    lastFromUnderlay_ = true;
    return region;
  }
  if (looping && changedCount_ == 1 && region != all && dc.KeepTexture()) {
    // The same node changed first twice in a row: a loop. What lies under it is drawn once,
    // over a margin for its next turns, and kept.
    region = Intersect(
        all, {region.x - region.w / 2, region.y - region.h / 2, region.w * 2, region.h * 2});
    damage_ = {float(region.x), float(region.y), float(region.x + region.w),
               float(region.y + region.h)};
    GrowOverWholeNodes(roots, dc.width(), dc.height());
    region = RoundOut(damage_, dc.width(), dc.height());
    dc.BeginFrame(background, bars, region);
    Draw(dc, roots, {.part = Part::Before, .split = split, .region = region});
    Copy(dc, dc.target(), dc.KeepTexture(), region);
    underlaySplit_ = split->Weak();
    underlayRegion_ = region;
    dc.ContinueFrame(region);
    Draw(dc, roots, {.part = Part::From, .split = split, .region = region});
    return region;
  }
  dc.BeginFrame(background, bars, region);
  Draw(dc, roots, {.region = region});
  return region;
}

void DamageRenderer::Copy(DrawContext& dc, SDL_Texture* from, SDL_Texture* to,
                          const PixelRect& region) {
  SDL_Renderer* r = dc.renderer();
  const SDL_Rect rect{region.x, region.y, region.w, region.h};
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(from, &mode);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(r, to);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderCopy(r, from, &rect, &rect);
  SDL_SetTextureBlendMode(from, mode);
}

void DamageRenderer::Draw(DrawContext& dc, std::span<Node* const> roots, Walk walk) {
  for (Node* root : roots)
    if (root) DrawNode(dc, root, Affine{}, 1.f, walk);
}

void DamageRenderer::DrawNode(DrawContext& dc, Node* node, const Affine& parentWorld,
                              float parentAlpha, Walk& walk) {
  if (node == walk.split) walk.reached = true;
  if (walk.part == Part::Before && walk.reached) return;
  Affine world;
  float alpha = 0.f;
  if (!Placement(node, parentWorld, parentAlpha, world, alpha)) return;
  // A node whose last drawing lies outside the region would draw nothing there.
  const Box& box = node->drawnBox();
  const bool inRegion = box.x0 < walk.region.x + walk.region.w && box.x1 > walk.region.x &&
                        box.y0 < walk.region.y + walk.region.h && box.y1 > walk.region.y;
  if (inRegion && (walk.part == Part::All || walk.reached == (walk.part == Part::From)))
    node->DrawSelf(dc, world, alpha);
  const auto& kids = node->children();
  if (kids.empty()) return;
  const bool clip = node->clipsChildren();
  if (clip) dc.PushClip(world, node->LocalRect());
  if (!dc.ClipEmpty())
    for (size_t i = 0; i < kids.size(); ++i) DrawNode(dc, kids[i].get(), world, alpha, walk);
  if (clip) dc.PopClip();
}

void DamageRenderer::GrowOverWholeNodes(std::span<Node* const> roots, int width, int height) {
  // Pictures larger than this (backgrounds, their soft decorations) are cut: growing the region
  // over them would redraw much of the screen for a shift of half a pixel in a smooth picture.
  const float most = float(width) * float(height) / 16.f;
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
    if (!firstChanged_) firstChanged_ = node;
    ++changedCount_;
    Forget(node);
    Measure(dc, node, parentWorld, parentAlpha);
    return;
  }
  // A hidden subtree was forgotten when it was hidden; it comes back as a change.
  Affine world;
  float alpha = 0.f;
  if (!Placement(node, parentWorld, parentAlpha, world, alpha)) return;
  ForChildren(dc, node, world, [&](Node* child) { Visit(dc, child, world, alpha); });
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
  ForChildren(dc, node, world, [&](Node* child) { Measure(dc, child, world, alpha); });
}

}  // namespace eng
