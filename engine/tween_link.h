// NodeLink: watches a node's lifetime without owning it, for tweens and timed sequences.
#pragma once

#include <memory>

#include "engine/node.h"

namespace eng::detail {

struct NodeLink {
  Node* node = nullptr;
  std::weak_ptr<Node> weak;
  bool tracked = false;  // false for a node no shared_ptr owns: then its owner vouches for it

  NodeLink() = default;
  explicit NodeLink(Node* n) : node(n) {
    if (!n) return;
    weak = n->Weak();
    std::weak_ptr<Node> empty;
    tracked = weak.owner_before(empty) || empty.owner_before(weak);
  }
  bool Linked() const { return node != nullptr; }
  // Set and still usable: not freed and not destroyed.
  bool Alive() const { return node && (!tracked || !weak.expired()) && !node->destroyed(); }
  // Linked to nothing, or to a live node.
  bool Ok() const { return !node || Alive(); }
};

}  // namespace eng::detail
