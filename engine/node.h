// The scene tree: named nodes with a local transform, a rectangle, an alpha that multiplies down
// the tree, behaviours, and pointer hooks. Child order is drawing order.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace eng {

class Behaviour;
class Node;
class DrawContext;
using NodePtr = std::shared_ptr<Node>;

struct PointerEvent {
  Vec2 canvas;  // position in canvas (design) space
  Vec2 local;   // the same point in the receiving node's local space
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static NodePtr Create(std::string name = {});
  // Creates a node of type T (a Node subclass) as the last child of parent.
  template <typename T = Node, typename... Args>
  static T* New(Node* parent, std::string name, Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    node->SetName(std::move(name));
    T* raw = node.get();
    if (parent)
      parent->AddChild(std::move(node));
    else
      Orphans().push_back(std::move(node));
    return raw;
  }

  // ---- identity ----
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // ---- tree ----
  Node* parent() const { return parent_; }
  const std::vector<NodePtr>& children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Node* ChildAt(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  Node* AddChild(NodePtr child);
  // Detaches this node from its parent and returns the owning pointer (the node stays alive).
  NodePtr Detach();
  // Moves this node under another parent, keeping its local values.
  void SetParent(Node* parent);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Destroys the node at once: behaviours get OnDestroy (deepest first), the node leaves its
  // parent, and everything it owns (tweens, timed sequences) stops on its next update.
  void Destroy();
  void DestroyChildren();
  bool destroyed() const { return destroyed_; }
  std::weak_ptr<Node> Weak() { return weak_from_this(); }
  NodePtr Shared() { return shared_from_this(); }

  // Direct child by name.
  Node* FindChild(std::string_view name) const;
  // First descendant by name, depth first in child order.
  Node* FindDescendant(std::string_view name) const;
  // "a/b/c": each name a descendant of the one before (the first one a descendant of this node).
  Node* FindPath(std::string_view path) const;
  // True when this node is `ancestor` or lies below it.
  bool IsUnder(const Node* ancestor) const;

  // ---- activity ----
  bool active() const { return active_; }
  void SetActive(bool active);
  bool ActiveInHierarchy() const;

  // ---- transform (canvas units, y up, degrees counter-clockwise) ----
  Vec2 position() const { return position_; }
  void SetPosition(Vec2 p);
  void SetPosition(float x, float y) { SetPosition({x, y}); }
  Vec2 scale() const { return scale_; }
  void SetScale(Vec2 s);
  void SetScale(float s) { SetScale({s, s}); }
  float rotation() const { return rotation_; }
  void SetRotation(float degrees);
  Vec2 size() const;  // the parent's size when stretched
  void SetSize(Vec2 s);
  void SetSize(float w, float h) { SetSize({w, h}); }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p);
  // The point of the parent's rectangle (0..1 on each axis) that position is measured from.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  // A stretched node takes its parent's size (full-screen panels, layers).
  bool stretch() const { return stretch_; }
  void SetStretch(bool s);

  // A row whose order carries meaning (icon then text): while the language reads right to left,
  // its children are placed mirrored across its vertical centre line (their pictures unturned).
  bool mirrorsChildren() const { return mirrorsChildren_; }
  void SetMirrorsChildren(bool m);

  // The node's rectangle in its own space.
  Rect LocalRect() const;
  Affine LocalToParent() const;
  Affine LocalToWorld() const;  // world = canvas space
  Vec2 WorldPosition() const { return LocalToWorld().Apply({0, 0}); }
  void SetWorldPosition(Vec2 world);
  Vec2 WorldToLocal(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  Vec2 LocalToWorldPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 WorldScale() const;

  // ---- alpha (a group alpha: multiplies down the tree) ----
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  float DrawnAlpha() const;
  // Visible as the driver defines it: active up the tree, drawn alpha above 0 and drawn scale not
  // 0.
  bool Visible() const;

  // ---- behaviours ----
  template <typename T, typename... Args>
  T* AddBehaviour(Args&&... args) {
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = b.get();
    AttachBehaviour(std::move(b));
    return raw;
  }
  template <typename T>
  T* GetBehaviour() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // ---- input ----
  // A raycast target can receive the pointer; the topmost one under the pointer gets it.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }
  // A node that blocks input while it has an active child (a dialog layer): touches that reach it
  // and no child of it go no further.
  bool blocksWhenOccupied() const { return blocksWhenOccupied_; }
  void SetBlocksWhenOccupied(bool b) { blocksWhenOccupied_ = b; }
  // Children outside this node's rectangle are neither drawn nor hit.
  bool clipsChildren() const { return clipsChildren_; }
  void SetClipsChildren(bool c);
  virtual bool HitTest(Vec2 local) const { return LocalRect().Contains(local); }
  virtual void OnPointerDown(const PointerEvent& e);
  virtual void OnPointerMove(const PointerEvent& e);
  virtual void OnPointerUp(const PointerEvent& e);
  // Released over the node that took the press.
  virtual void OnClick(const PointerEvent& e);

  // ---- drawing ----
  // Draws this node's own content; children are drawn by the renderer's walk.
  virtual void DrawSelf(DrawContext&, const Affine& /*world*/, float /*alpha*/) {}
  // Per-frame work of a widget (particles); called for active nodes before behaviours update.
  virtual void Tick(float /*dt*/) {}
  // Widgets that animate by themselves keep the screen redrawing.
  virtual bool Animating() const { return false; }

  // Bumped by every visible change anywhere; the main loop redraws only when it moved.
  static uint64_t Revision() { return sRevision; }
  // A change to how this node (and so its subtree) looks: only its part of the screen is redrawn.
  void Touch() {
    changed_ = true;
    ++sRevision;
  }
  // A change that can touch any pixel (a scene switch, the language, input): all is redrawn.
  static void TouchAll() { sFullRevision = ++sRevision; }
  static uint64_t FullRevision() { return sFullRevision; }

  // ---- what the redraw of changed parts keeps per node ----
  bool changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  // Where the node's own drawing landed when it was last drawn (empty: nowhere), and whether it
  // only looks the same when redrawn whole (a scaled picture).
  const Box& drawnBox() const { return drawnBox_; }
  bool drawnWhole() const { return drawnWhole_; }
  void SetDrawnBox(const Box& box, bool whole = false) {
    drawnBox_ = box;
    drawnWhole_ = whole;
  }
  // The drawn boxes of subtrees that left the tree since the last call: their pixels must go.
  static Box TakeDetachedBox();

  // Nodes created without a parent are held here until adopted, so raw pointers stay valid.
  static std::vector<NodePtr>& Orphans();

  // Nodes alive in the process, and those of them already destroyed (held by someone still):
  // what a leak check watches.
  static size_t LiveCount() { return sLive.load(std::memory_order_relaxed); }
  static size_t DestroyedLiveCount() { return sDestroyedLive.load(std::memory_order_relaxed); }

 private:
  void AttachBehaviour(std::unique_ptr<Behaviour> b);
  // Where the node's origin lands in its parent's space for a given position.
  Vec2 PlacedAt(Vec2 position) const;
  bool Mirrored() const;
  void NotifyDestroy();

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  Vec2 position_{0, 0};
  Vec2 scale_{1, 1};
  float rotation_ = 0.f;
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchor_{0.5f, 0.5f};
  float alpha_ = 1.f;
  bool active_ = true;
  bool stretch_ = false;
  bool destroyed_ = false;
  bool raycastTarget_ = false;
  bool blocksWhenOccupied_ = false;
  bool clipsChildren_ = false;
  bool mirrorsChildren_ = false;

  bool changed_ = true;
  bool drawnWhole_ = false;
  Box drawnBox_;

  static inline uint64_t sRevision = 1;
  static inline uint64_t sFullRevision = 1;
  static inline Box sDetachedBox;
  static inline std::atomic<size_t> sLive = 0;
  static inline std::atomic<size_t> sDestroyedLive = 0;
};

}  // namespace eng
