// The scene tree.
#include "engine/node.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/direction.h"

namespace eng {

// Keeps the tree's links and local values consistent. A parent owns its children through shared
// pointers, while a child points back with a raw `parent_`; parentless nodes made by `New` or
// released by `SetParent` are owned by `Orphans`. Setters that alter the picture end in `Touch`,
// which marks the node and moves the global revision, and detaching also records the pixels a
// subtree leaves behind. World transforms, alpha and visibility are not cached: they are worked
// out by walking up the parents on each call.
Node::Node(std::string name) : name_(std::move(name)) {
  sLive.fetch_add(1, std::memory_order_relaxed);
}

Node::~Node() {
  sLive.fetch_sub(1, std::memory_order_relaxed);
  // Balances the increment in `NotifyDestroy`; a node released without being destroyed was never
  // counted there.
  if (destroyed_) sDestroyedLive.fetch_sub(1, std::memory_order_relaxed);
}

NodePtr Node::Create(std::string name) {
  return std::make_shared<Node>(std::move(name));
}

std::vector<NodePtr>& Node::Orphans() {
  static std::vector<NodePtr> orphans;
  return orphans;
}

Node* Node::AddChild(NodePtr child) {
  if (!child) return nullptr;
  NodePtr keep = child;
  // Leaves a single owner in the tree: the old parent or the orphan list lets go first, and `keep`
  // holds the node meanwhile. Adding a node to its present parent moves it to the end.
  if (child->parent_) {
    keep = child->Detach();
  } else {
    auto& orphans = Orphans();
    auto it = std::find(orphans.begin(), orphans.end(), child);
    if (it != orphans.end()) orphans.erase(it);
  }
  keep->parent_ = this;
  children_.push_back(keep);
  // The newcomer is drawn over what lies below it; the parent itself looks the same.
  keep->Touch();
  return keep.get();
}

namespace {

// Unions the boxes of a whole subtree; `Box::Add` skips empty ones, so nodes that were never drawn
// add nothing.
void CollectDrawn(const Node& node, Box& into) {
  into.Add(node.drawnBox());
  for (const auto& child : node.children()) CollectDrawn(*child, into);
}

}  // namespace

Box Node::TakeDetachedBox() {
  // Reading resets the box, so each detached area is handed out once.
  Box box = sDetachedBox;
  sDetachedBox = {};
  return box;
}

NodePtr Node::Detach() {
  // The parent's list may hold the last reference, so this one must exist before the erase below.
  NodePtr self = shared_from_this();
  if (parent_) {
    CollectDrawn(*this, sDetachedBox);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    parent_ = nullptr;
    Touch();
  }
  return self;
}

// A null parent hands the node to `Orphans`, which keeps raw pointers to it valid.
void Node::SetParent(Node* parent) {
  if (parent == parent_) return;
  NodePtr self = Detach();
  if (parent)
    parent->AddChild(self);
  else
    Orphans().push_back(self);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = SiblingIndex();
  NodePtr self = siblings[from];
  siblings.erase(siblings.begin() + from);
  // The index counts positions after the node was taken out: in A, B, C, moving A to 1 gives B, A,
  // C, and 99 puts it last.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, self);
  Touch();
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

void Node::NotifyDestroy() {
  if (destroyed_) return;
  // Set before any callback, so an `OnDestroy` that destroys this node again returns at once.
  destroyed_ = true;
  sDestroyedLive.fetch_add(1, std::memory_order_relaxed);
  // A behaviour's OnDestroy may change the tree; walk a copy.
  auto kids = children_;
  for (auto& child : kids) child->NotifyDestroy();
  for (auto& b : behaviours_) b->OnDestroy();
}

void Node::Destroy() {
  if (destroyed_) return;
  NodePtr self = shared_from_this();
  NotifyDestroy();
  if (parent_) {
    Detach();
  } else {
    auto& orphans = Orphans();
    orphans.erase(std::remove(orphans.begin(), orphans.end(), self), orphans.end());
  }
  // Whoever walks the tree may still hold `self`; the children go once the last holder lets go.
}

void Node::DestroyChildren() {
  // Each `Destroy` erases the child from `children_`, so the loop needs its own copy.
  auto kids = children_;
  for (auto& child : kids) child->Destroy();
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

Node* Node::FindPath(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this node. There
    // is no backtracking: only the first match for each name is searched further.
    if (part.empty()) continue;
    at = at->FindDescendant(part);
    if (!at) return nullptr;
  }
  return const_cast<Node*>(at);
}

bool Node::IsUnder(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  Touch();
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_ || n->destroyed_) return false;
  return true;
}

void Node::SetPosition(Vec2 p) {
  if (position_ == p) return;
  position_ = p;
  Touch();
}

void Node::SetScale(Vec2 s) {
  if (scale_ == s) return;
  scale_ = s;
  Touch();
}

void Node::SetRotation(float degrees) {
  if (rotation_ == degrees) return;
  rotation_ = degrees;
  Touch();
}

Vec2 Node::size() const {
  // Recurses up to the first ancestor that isn't stretched; `size_` is kept but ignored meanwhile.
  if (stretch_ && parent_) return parent_->size();
  return size_;
}

void Node::SetSize(Vec2 s) {
  if (size_ == s) return;
  size_ = s;
  Touch();
}

void Node::SetPivot(Vec2 p) {
  pivot_ = p;
  Touch();
}

void Node::SetAnchor(Vec2 a) {
  anchor_ = a;
  Touch();
}

void Node::SetStretch(bool s) {
  stretch_ = s;
  Touch();
}

void Node::SetClipsChildren(bool c) {
  clipsChildren_ = c;
  Touch();
}

Rect Node::LocalRect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

bool Node::Mirrored() const {
  return parent_ && parent_->mirrorsChildren_ && RightToLeft();
}

Vec2 Node::PlacedAt(Vec2 position) const {
  if (!parent_) return position;
  Vec2 ps = parent_->size();
  Vec2 pp = parent_->pivot_;
  // A stretched node fills its parent, so its origin sits where the parent's pivot maps.
  Vec2 a = stretch_ ? pivot_ : anchor_;
  Vec2 at = Vec2{(a.x - pp.x) * ps.x, (a.y - pp.y) * ps.y} + position;
  if (Mirrored()) {
    // The node's rectangle, not just its origin, lands on the other side of the centre line.
    float centre = (0.5f - pp.x) * ps.x;
    // Parent 200 wide with pivot 0.5, node 40 wide with anchor 0, pivot 0, scale 1 and position
    // 10: `at.x` is -90 and the node covers -90..-50. Mirrored, it becomes 90 - 40 = 50, covering
    // 50..90.
    at.x = 2.f * centre - at.x + (2.f * pivot_.x - 1.f) * size().x * scale_.x;
  }
  return at;
}

Affine Node::LocalToParent() const {
  return Affine::TRS(PlacedAt(position_), rotation_, scale_);
}

Affine Node::LocalToWorld() const {
  Affine m = LocalToParent();
  // The parent's map goes on the left because it applies after the child's.
  for (const Node* p = parent_; p; p = p->parent_) m = p->LocalToParent() * m;
  return m;
}

void Node::SetWorldPosition(Vec2 world) {
  if (!parent_) {
    SetPosition(world);
    return;
  }
  Vec2 inParent = parent_->WorldToLocal(world);
  Vec2 origin = PlacedAt({0, 0});
  // Undoes `PlacedAt`: when mirrored, a growing position moves the node left, so the offset from
  // the zero position changes sign.
  float sx = Mirrored() ? -1.f : 1.f;
  SetPosition({(inParent.x - origin.x) * sx, inParent.y - origin.y});
}

void Node::SetMirrorsChildren(bool m) {
  if (mirrorsChildren_ == m) return;
  mirrorsChildren_ = m;
  Touch();
}

// Multiplies per axis and ignores rotation, so under rotated parents it is not the true extent
// along the canvas axes.
Vec2 Node::WorldScale() const {
  Vec2 s = scale_;
  for (const Node* p = parent_; p; p = p->parent_) s = {s.x * p->scale_.x, s.y * p->scale_.y};
  return s;
}

void Node::SetAlpha(float a) {
  if (alpha_ == a) return;
  alpha_ = a;
  Touch();
}

float Node::DrawnAlpha() const {
  float a = 1.f;
  for (const Node* n = this; n; n = n->parent_) a *= n->alpha_;
  return a;
}

bool Node::Visible() const {
  if (!ActiveInHierarchy()) return false;
  if (DrawnAlpha() <= 0.f) return false;
  Vec2 s = WorldScale();
  return s.x != 0.f && s.y != 0.f;
}

void Node::AttachBehaviour(std::unique_ptr<Behaviour> b) {
  // A behaviour may destroy its own node while it wakes (a second copy of a persistent object).
  NodePtr keep = weak_from_this().lock();
  b->node_ = this;
  Behaviour* raw = b.get();
  behaviours_.push_back(std::move(b));
  // Runs last, so `Awake` can already reach its node and be found by `GetBehaviour`.
  raw->Awake();
}

// The base pointer hooks only forward to enabled behaviours; a subclass override that doesn't call
// them cuts its behaviours off from that event.
void Node::OnPointerDown(const PointerEvent& e) {
  for (auto& b : behaviours_)
    if (b->enabled()) b->OnPointerDown(e);
}
void Node::OnPointerMove(const PointerEvent& e) {
  for (auto& b : behaviours_)
    if (b->enabled()) b->OnPointerMove(e);
}
void Node::OnPointerUp(const PointerEvent& e) {
  for (auto& b : behaviours_)
    if (b->enabled()) b->OnPointerUp(e);
}
void Node::OnClick(const PointerEvent& e) {
  for (auto& b : behaviours_)
    if (b->enabled()) b->OnClick(e);
}

}  // namespace eng
