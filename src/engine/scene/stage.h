// The life of nodes and components: waking, starting, the per-frame phases and destruction.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/contacts.h"
#include "platform/node.h"

namespace tavix::engine {

/// The tree's hidden top has hidden children: one holds the kept nodes, one the running scene, and one a scene that is
/// being loaded.
class Stage {
 public:
  static Stage& Get();

  Node& Top() { return *top_; }
  Node& KeptNodes() { return *kept_; }
  Node& SceneNodes() { return *scene_; }

  /// A child that stays inactive, and out of every search, until Wake().
  static Node& AddDormant(Node& parent, std::string name);
  void Wake(Node& dormant);
  /// Destroys the running scene; `dormant` takes its place, not yet woken.
  void ReplaceScene(Node& dormant);
  /// Destroys every node.
  void Clear();

  void Added(Component& component, std::size_t size);
  /// Brings the components here and below into line with the switches above them.
  void Refresh(Node& node);
  void Refresh(Component& component);
  void Rearranged(Node& node, Search reach);

  void DestroyLater(Node& node) { doomedNodes_.emplace_back(node); }
  void DestroyLater(Component& component) { doomedComponents_.emplace_back(component); }
  void Destroy(Node& node);
  void Destroy(Component& component);
  void DestroyDoomed();
  /// Frees the memory of what was destroyed. No callback may be under way.
  void FreeDestroyed();

  void RunStarts();
  void RunPhysicsStep() { Run(physics_, &Component::OnPhysicsStep); }
  void RunUpdate() { Run(update_, &Component::OnUpdate); }
  void RunLateUpdate() { Run(late_, &Component::OnLateUpdate); }
  void SendPause(bool paused);
  void SendQuit();
  static void Send(Node& node, ContactPhase phase, const Collision& collision);
  static void Send(Node& node, ContactPhase phase, Collider& other);

  /// The component whose memory holds `field`.
  const Component* HolderOf(const void* field) const;

 private:
  struct PhaseList {
    Component::Phase phase;
    std::vector<Ref<Component>> members, joining;
  };
  struct Extent {
    const void* end;
    const Component* component;
  };

  Stage();
  void RefreshSwitches(Node& node, std::vector<Ref<Component>>& affected);
  void Enlist(Component& component);
  void Run(PhaseList& list, void (Component::*callback)());
  void Finish(Component& component);
  void Expire(Node& node);
  void Expire(Component& component);

  template <class... Args>
  static void Tell(const std::vector<Ref<Component>>& components, void (Component::*callback)(Args...),
                   std::type_identity_t<Args>... args);

  std::unique_ptr<Node> top_;
  Node *kept_, *scene_;

  std::vector<Ref<Component>> starting_;
  PhaseList physics_{Component::PhysicsPhase}, update_{Component::UpdatePhase}, late_{Component::LatePhase};
  std::map<const void*, Extent> extents_;

  std::vector<Ref<Node>> doomedNodes_;
  std::vector<Ref<Component>> doomedComponents_;
  std::vector<std::unique_ptr<Node>> deadNodes_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
};

/// Takes `item` out of a list that owns it.
template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& list, const T& item) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == &item; });
  std::unique_ptr<T> taken = std::move(*found);
  list.erase(found);
  return taken;
}

}  // namespace tavix::engine
