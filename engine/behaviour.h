// Behaviours are the logic attached to nodes: controllers, dialogs, views. The engine calls them when
// they are attached, before their first frame, every frame, on pointer events and on app lifecycle.
#pragma once

#include "engine/node.h"

namespace eng {

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  bool started() const { return started_; }

  // Right after the behaviour is attached.
  virtual void Awake() {}
  // Once, before the first Update (the first frame its node is active).
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  // When its node is destroyed (scene change included).
  virtual void OnDestroy() {}
  // App lifecycle; delivered to behaviours of the scene and persistent objects.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Pointer events reaching the behaviour's node.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerMove(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnClick(const PointerEvent&) {}

 private:
  friend class Node;
  friend class SceneManager;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
};

}  // namespace eng
