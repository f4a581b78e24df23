// Scenes by name: a registry of builders, synchronous and asynchronous loads, the persistent root
// for objects that survive scene changes, and the overlay root drawn above everything.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace eng {

class Behaviour;

// A pending asynchronous load; the scene replaces the current one at the end of the frame after it
// was requested (while activation is allowed).
struct AsyncLoad {
  std::string scene;
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress = 0.f;
};

class SceneManager {
 public:
  using Builder = std::function<void(Node& root)>;

  SceneManager();

  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const { return builders_.contains(name); }

  // Replaces the current scene. Inside a frame the change happens at the frame's end, so the tree
  // is never torn down under a walk; outside a frame (start-up, the driver) it happens at once.
  void Load(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadAsync(const std::string& name);

  const std::string& currentName() const { return currentName_; }
  Node* sceneRoot() const { return sceneRoot_.get(); }
  Node* persistentRoot() const { return persistentRoot_.get(); }
  Node* overlayRoot() const { return overlayRoot_.get(); }
  // Drawing and hit-testing order, bottom first.
  std::vector<Node*> Roots() const;

  // Moves a node (kept where it is drawn relative to the canvas) to the persistent root.
  void DontDestroyOnLoad(Node* node);

  // The long-lived objects the app's first scene creates (its services): each factory adds its
  // node under the scene root, and the node's behaviour claims its persistent slot when it wakes,
  // so the copies of later such scenes destroy themselves. Factories are program wiring and
  // survive Reset.
  using PersistentFactory = std::function<void(Node& sceneRoot)>;
  void AddPersistentFactory(PersistentFactory factory);
  void CreatePersistentObjects(Node& sceneRoot) const;

  // The canvas size in design units; every root takes it.
  void SetCanvasSize(Vec2 size);
  Vec2 canvasSize() const { return canvasSize_; }

  // Per-frame work of every active node: widget ticks, then Start (once) and Update of behaviours.
  void Update(float dt);
  // Applies the scene change requested during the frame.
  void ApplyPending();
  bool inFrame() const { return inFrame_; }
  void SetInFrame(bool f) { inFrame_ = f; }

  // Pauses nest (the background, a full-screen advert, the leaderboard screen): behaviours hear
  // the first pause and the last resume; a resume with no pause before it is nothing.
  void BroadcastPause(bool paused);
  bool paused() const { return pauseDepth_ > 0; }
  void BroadcastFocus(bool focused);
  void BroadcastQuit();

  // The first active node of that name, topmost (last drawn) first, over all roots. A path "a/b"
  // finds a, then b below it.
  Node* FindTopmost(std::string_view nameOrPath) const;
  static Node* FindTopmostIn(Node* root, std::string_view name);

  // Destroys every root and forgets the registry's current scene (tests).
  void Reset();

 private:
  void Switch(const std::string& name);
  template <typename F>
  void ForEachBehaviour(F&& f);

  std::map<std::string, Builder> builders_;
  std::vector<PersistentFactory> persistentFactories_;
  // Declared before the roots, which take their size from it.
  Vec2 canvasSize_{1080, 1920};
  NodePtr sceneRoot_;
  NodePtr persistentRoot_;
  NodePtr overlayRoot_;
  std::string currentName_;
  std::string pending_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  bool inFrame_ = false;
  int pauseDepth_ = 0;
};

// Creates a node named `name` under `root` carrying a T; the node is kept alive while T wakes, so a
// copy that destroys itself at once is safe to create.
template <typename T>
void CreatePersistent(Node& root, const char* name) {
  Node* node = Node::New(&root, name);
  NodePtr keep = node->Shared();
  node->AddBehaviour<T>();
}

// Lets the first behaviour of a kind claim a persistent slot: the first one moves to the persistent
// root and survives scene changes; a later one destroys its node. Returns true for the one kept.
// Moves a node to the persistent root of the engine's scene manager.
void MakePersistent(Node* node);

template <typename T>
bool ClaimPersistent(T* self, T*& slot) {
  if (slot && slot != self) {
    self->node()->Destroy();
    return false;
  }
  slot = self;
  MakePersistent(self->node());
  return true;
}

}  // namespace eng
