// The redraw of only what changed: the renderer finds the nodes touched since the last frame,
// damages where they were and where they are now, and redraws that region over the kept frame.
#pragma once

#include <cstdint>
#include <span>

#include "engine/math.h"
#include "engine/render.h"

namespace eng {

class Node;

class DamageRenderer {
 public:
  // Draws the frame and returns the region of the target it redrew: all of it on the first call,
  // after Invalidate() or Node::TouchAll(), else the changed part (empty: nothing to show).
  PixelRect Render(DrawContext& dc, std::span<Node* const> roots);
  // The next frame is drawn whole (a new or resized target, a lost device).
  void Invalidate() { whole_ = true; }

  TreeRenderer& tree() { return tree_; }

 private:
  // Looks for changed nodes below node; clips and transforms follow the drawing walk.
  void Visit(DrawContext& dc, Node* node, const Affine& parentWorld, float parentAlpha);
  // Damages every box a subtree was last drawn in and forgets them.
  void Forget(Node* node);
  // Grows the damage over every picture that must be redrawn whole and that it cuts.
  void GrowOverWholeNodes(std::span<Node* const> roots, int width, int height);
  bool Grow(Node* node, const Box& region, float most);
  // Records and damages where a subtree lands now.
  void Measure(DrawContext& dc, Node* node, const Affine& parentWorld, float parentAlpha);
  // The transform and alpha node draws with; false when its subtree draws nothing.
  static bool Placement(Node* node, const Affine& parentWorld, float parentAlpha, Affine& world,
                        float& alpha);

  TreeRenderer tree_;
  Box damage_;
  bool whole_ = true;
  uint64_t seenFullRevision_ = 0;
};

}  // namespace eng
