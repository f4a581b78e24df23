// The redraw of only what changed: the renderer finds the nodes touched since the last frame,
// damages where they were and where they are now, and redraws that region over the kept frame.
// A node that changes frame after frame (a looping decoration) gets a cached picture of what lies
// under it, so each frame only copies that picture back and draws the decoration and what covers
// it.
#pragma once

#include <cstdint>
#include <memory>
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
  void Invalidate();

  Color background = Color::Black();
  Color bars = Color::Hex(0x101014);
  // Whether the last frame was drawn over the cached picture under a looping node.
  bool lastFromUnderlay() const { return lastFromUnderlay_; }

 private:
  // Which nodes a drawing walk draws: all, those before the split node, or it and those after.
  enum class Part { All, Before, From };
  struct Walk {
    Part part = Part::All;
    const Node* split = nullptr;
    PixelRect region;  // nodes last drawn outside it are skipped
    bool reached = false;
  };

  // Looks for changed nodes below node; clips and transforms follow the drawing walk.
  void Visit(DrawContext& dc, Node* node, const Affine& parentWorld, float parentAlpha);
  // Damages every box a subtree was last drawn in and forgets them.
  void Forget(Node* node);
  // Records and damages where a subtree lands now.
  void Measure(DrawContext& dc, Node* node, const Affine& parentWorld, float parentAlpha);
  // Grows the damage over every picture that must be redrawn whole and that it cuts.
  void GrowOverWholeNodes(std::span<Node* const> roots, int width, int height);
  bool Grow(Node* node, const Box& region, float most);
  // Draws the roots' part within the frame begun on dc.
  void Draw(DrawContext& dc, std::span<Node* const> roots, Walk walk);
  void DrawNode(DrawContext& dc, Node* node, const Affine& parentWorld, float parentAlpha,
                Walk& walk);
  // Copies region between two textures of the target's size.
  static void Copy(DrawContext& dc, SDL_Texture* from, SDL_Texture* to, const PixelRect& region);
  // The transform and alpha node draws with; false when its subtree draws nothing.
  static bool Placement(Node* node, const Affine& parentWorld, float parentAlpha, Affine& world,
                        float& alpha);

  Box damage_;
  bool whole_ = true;
  uint64_t seenFullRevision_ = 0;
  // The first changed node, in drawing order, of this frame and of the last one.
  Node* firstChanged_ = nullptr;
  int changedCount_ = 0;  // changed nodes found this frame (a changed subtree counts once)
  std::weak_ptr<Node> lastFirstChanged_;
  // The context drawn last: another one (a new renderer) starts whole.
  const DrawContext* context_ = nullptr;
  // The context's kept texture holds everything drawn before underlaySplit_, within
  // underlayRegion_.
  std::weak_ptr<Node> underlaySplit_;
  PixelRect underlayRegion_;
  bool lastFromUnderlay_ = false;
};

}  // namespace eng
