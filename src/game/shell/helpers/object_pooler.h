// Copies of one template that are switched off and used again instead of destroyed.
#pragma once

#include <functional>
#include <vector>

#include "platform/node.h"

namespace tavix {

/// Hands out each copy's component T, or with ObjectPooler<> the copy itself.
template <class T = Node>
class ObjectPooler {
 public:
  ObjectPooler() = default;
  /// `place`, when given, puts each new copy where it belongs.
  ObjectPooler(Template pooledObject, int prePooledCount, Ref<Node> defaultParent,
               std::function<void(Node&)> place = {})
      : pooledObject_(std::move(pooledObject)), defaultParent_(defaultParent), place_(std::move(place)) {
    if (!pooledObject_) {
      Log::Error("Pooled Object CAN NOT BE NULL!!");
      return;
    }
    for (int i = 0; i < prePooledCount; ++i) AddCopy().SetActive(false);
  }

  /// The first copy that is switched off, or else a new one, switched on.
  Ref<T> GetObject() {
    if (!pooledObject_) {
      Log::Error("Invalid Pooled Object");
      return nullptr;
    }
    Node& copy = FreeCopy();
    copy.SetActive(true);
    if constexpr (std::same_as<T, Node>) {
      return copy;
    } else {
      return copy.Find<T>();
    }
  }

  void ResetAllPooledObjects() {
    for (const Ref<Node>& copy : copies_) {
      if (copy) copy->SetActive(false);
    }
  }

  int PooledObjectsCount() const { return static_cast<int>(copies_.size()); }
  const std::vector<Ref<Node>>& Copies() const { return copies_; }

 private:
  Node& FreeCopy() {
    for (const Ref<Node>& copy : copies_) {
      if (copy && !copy->IsActiveSelf()) return *copy;
    }
    return AddCopy();
  }

  Node& AddCopy() {
    Node& copy = *copies_.emplace_back(pooledObject_.Create(defaultParent_));
    if (place_) place_(copy);
    return copy;
  }

  Template pooledObject_;
  Ref<Node> defaultParent_;
  std::function<void(Node&)> place_;
  std::vector<Ref<Node>> copies_;
};

}  // namespace tavix
