// Scenes by name, persistent objects and lifecycle broadcasts.
#include "engine/scene.h"

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

namespace {

// Keeps three node trees (scene, persistent, overlay) and runs the per-frame and lifecycle calls
// over them. Update ticks the nodes and then runs their behaviours, and ApplyPending, meant for
// the frame's end, carries out the scene changes asked for meanwhile. Both kinds of load end in
// Switch, which replaces the scene root alone, so whatever hangs below the other two roots
// survives. The walks share one stack of node pointers, and name lookups go through the trees in
// reverse drawing order.
NodePtr MakeRoot(const std::string& name, Vec2 size) {
  auto root = Node::Create(name);
  root->SetSize(size);
  return root;
}

// Calls visit on every active node below node, parents first; visit returns false to skip the
// node's children. A node's children are copied onto the stack before they are walked, so a visit
// may change the tree (and the copies keep removed nodes alive); the walk leaves the stack as it
// found it, so walks may nest.
template <typename Visit>
void WalkTree(Node* node, std::vector<NodePtr>& stack, Visit& visit) {
  if (!node->active() || node->destroyed()) return;
  if (!visit(*node)) return;
  const auto& kids = node->children();
  if (kids.empty()) return;
  const size_t from = stack.size();
  stack.insert(stack.end(), kids.begin(), kids.end());
  // The end is fixed before descending, because deeper calls push above it and shrink back.
  // Indices are used since a push may reallocate the vector.
  const size_t to = stack.size();
  for (size_t i = from; i < to; ++i) WalkTree(stack[i].get(), stack, visit);
  stack.resize(from);
}

// Calls f on every enabled behaviour of every active node below root; a node destroyed by its own
// behaviours is left there.
template <typename F>
void WalkActive(Node* root, std::vector<NodePtr>& stack, F& f) {
  auto visit = [&f](Node& node) {
    // The size is read again on each turn, so a behaviour added by f is reached in the same walk.
    for (size_t i = 0; i < node.behaviours().size(); ++i) {
      Behaviour* b = node.behaviours()[i].get();
      if (b->enabled()) f(node, *b);
      if (node.destroyed()) return false;
    }
    return true;
  };
  // The walk holds copies of children, not of the root itself, so the root needs its own reference
  // in case a callback makes the manager drop it.
  NodePtr keep = root->Shared();
  WalkTree(root, stack, visit);
}

void TickActive(Node* root, std::vector<NodePtr>& stack, float dt) {
  auto visit = [dt](Node& node) {
    node.Tick(dt);
    return true;
  };
  NodePtr keep = root->Shared();
  WalkTree(root, stack, visit);
}

// Children are searched last to first and before the node itself, because a later sibling is drawn
// above an earlier one and a child above its parent.
Node* FindTopmostRec(Node* node, std::string_view name) {
  if (!node->active() || node->destroyed()) return nullptr;
  const auto& kids = node->children();
  for (size_t i = kids.size(); i-- > 0;)
    if (Node* found = FindTopmostRec(kids[i].get(), name)) return found;
  return node->name() == name ? node : nullptr;
}

}  // namespace

SceneManager::SceneManager()
    : sceneRoot_(MakeRoot("", canvasSize_)),
      persistentRoot_(MakeRoot("Persistent", canvasSize_)),
      overlayRoot_(MakeRoot("Overlay", canvasSize_)) {}

void SceneManager::Register(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

void SceneManager::Load(const std::string& name) {
  if (!builders_.contains(name)) {
    log::Error("unknown scene: " + name);
    return;
  }
  // There is one pending slot, so the last Load within a frame wins.
  if (inFrame_)
    pending_ = name;
  else
    Switch(name);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->scene = name;
  // Any value below 0.5 tells ApplyPending that this load has not yet seen a frame's end.
  op->progress = 0.1f;
  asyncLoads_.push_back(op);
  return op;
}

SceneManager::RootList SceneManager::Roots() const {
  return {sceneRoot_.get(), persistentRoot_.get(), overlayRoot_.get()};
}

void SceneManager::AddPersistentFactory(PersistentFactory factory) {
  if (factory) persistentFactories_.push_back(std::move(factory));
}

void SceneManager::CreatePersistentObjects(Node& sceneRoot) const {
  for (const auto& factory : persistentFactories_) factory(sceneRoot);
}

void SceneManager::DontDestroyOnLoad(Node* node) {
  if (!node || node->IsUnder(persistentRoot_.get())) return;
  // The position is read under the old parent and set again under the new one, so the node does
  // not jump.
  Vec2 world = node->WorldPosition();
  node->SetParent(persistentRoot_.get());
  node->SetWorldPosition(world);
}

void MakePersistent(Node* node) {
  Engine::Get().scenes().DontDestroyOnLoad(node);
}

void SceneManager::SetCanvasSize(Vec2 size) {
  canvasSize_ = size;
  for (Node* root : Roots()) root->SetSize(size);
}

void SceneManager::Switch(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return;
  // This reference keeps the old root alive until the new scene is built. The new root and name
  // are in place before the builder runs, so a builder that asks for them sees its own scene.
  NodePtr old = sceneRoot_;
  old->Destroy();
  sceneRoot_ = MakeRoot(name, canvasSize_);
  currentName_ = name;
  Node::TouchAll();
  it->second(*sceneRoot_);
}

void SceneManager::Update(float dt) {
  auto f = [dt](Node& node, Behaviour& b) {
    if (!b.started_) {
      // Set before Start runs, so a nested update cannot start it twice. If Start disables the
      // behaviour or destroys the node, its first Update is skipped.
      b.started_ = true;
      b.Start();
      if (node.destroyed() || !b.enabled()) return;
    }
    b.Update(dt);
  };
  for (Node* root : Roots()) {
    TickActive(root, walkStack_, dt);
    WalkActive(root, walkStack_, f);
  }
}

void SceneManager::ApplyPending() {
  if (!pending_.empty()) {
    std::string name = std::move(pending_);
    // Cleared before Switch, so a Load made by the builder during a frame is kept for the next
    // call.
    pending_.clear();
    Switch(name);
  }
  // An asynchronous load requested during a frame completes at the end of the next one.
  std::vector<std::shared_ptr<AsyncLoad>> waiting;
  for (auto& op : asyncLoads_) {
    // A load goes from 0.1 to 0.9 at the first frame end and to 1 at the second, where the switch
    // happens. With activation held back it stays at 0.9 and is looked at again each time.
    if (op->progress < 0.5f) {
      op->progress = 0.9f;
      waiting.push_back(op);
    } else if (!op->allowSceneActivation) {
      waiting.push_back(op);
    } else {
      Switch(op->scene);
      op->progress = 1.f;
      op->isDone = true;
    }
  }
  asyncLoads_ = std::move(waiting);
}

void SceneManager::BroadcastPause(bool paused) {
  // Pause, pause, resume, resume takes the depth through 1, 2, 1, 0, and just the first and last
  // steps get past this line. A resume at depth 0 returns without going negative.
  if (paused ? pauseDepth_++ > 0 : pauseDepth_ == 0 || --pauseDepth_ > 0) return;
  auto f = [paused](Node&, Behaviour& b) { b.OnApplicationPause(paused); };
  for (Node* root : Roots()) WalkActive(root, walkStack_, f);
}

void SceneManager::BroadcastFocus(bool focused) {
  auto f = [focused](Node&, Behaviour& b) { b.OnApplicationFocus(focused); };
  for (Node* root : Roots()) WalkActive(root, walkStack_, f);
}

void SceneManager::BroadcastQuit() {
  auto f = [](Node&, Behaviour& b) { b.OnApplicationQuit(); };
  for (Node* root : Roots()) WalkActive(root, walkStack_, f);
}

Node* SceneManager::FindTopmostIn(Node* root, std::string_view name) {
  return root ? FindTopmostRec(root, name) : nullptr;
}

Node* SceneManager::FindTopmost(std::string_view nameOrPath) const {
  // Without a slash, substr(0, npos) yields the whole name. With one, each root offers its topmost
  // match for the first part, and if the rest is missing or inactive below it, the search moves to
  // the root beneath.
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  auto roots = Roots();
  for (size_t i = roots.size(); i-- > 0;) {
    Node* found = FindTopmostRec(roots[i], first);
    if (!found) continue;
    if (slash == std::string_view::npos) return found;
    if (Node* rest = found->FindPath(nameOrPath.substr(slash + 1));
        rest && rest->ActiveInHierarchy())
      return rest;
  }
  return nullptr;
}

// Registered builders, persistent factories and the canvas size are kept; the fresh roots take
// that size.
void SceneManager::Reset() {
  for (Node* root : Roots()) root->Destroy();
  sceneRoot_ = MakeRoot("", canvasSize_);
  persistentRoot_ = MakeRoot("Persistent", canvasSize_);
  overlayRoot_ = MakeRoot("Overlay", canvasSize_);
  currentName_.clear();
  pending_.clear();
  asyncLoads_.clear();
  inFrame_ = false;
  pauseDepth_ = 0;
}

}  // namespace eng
