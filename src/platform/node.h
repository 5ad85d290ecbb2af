// The scene tree. A Node is a named place in space; Components give it looks and behaviour.
// The scene owns its nodes and everyone else holds a Ref.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace tavix {

class Collider;
class Component;
struct Collision;
namespace engine {
class Stage;
}

/// Whether a search also looks at inactive nodes.
enum class Search { Active, All };
/// What stays as it is when a node changes parent.
enum class Keep { WorldPose, LocalPose };

/// A set of the layers 0 to 31, one bit each.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};
template <class... Layers>
constexpr LayerMask MaskOf(Layers... layers) {
  return ((LayerMask{1} << layers) | ...);
}

class Node final : public Object {
 public:
  std::string name;
  std::string tag;

  /// A new, active node at the top of the present scene.
  static Node& Create(std::string name);
  ~Node() override;

  // Life

  /// Wakes and enables, or disables, everything below inside the call, parent first.
  void SetActive(bool active);
  /// The node's own switch.
  bool IsActiveSelf() const { return activeSelf_; }
  /// Whether it and all its parents are switched on.
  bool IsActive() const { return active_; }
  /// At the end of the frame.
  void Destroy();
  void DestroyNow();
  /// Moves the node to the top of the tree, where scene changes leave it alone.
  void KeepAcrossScenes();

  int Layer() const { return layer_; }
  void SetLayer(int layer);

  // Tree

  Node& AddChild(std::string name, Vec3 localPosition = {}, Quat localRotation = {});
  /// Absent at the top of a scene.
  Ref<Node> Parent() const;
  Node& Root();
  /// An absent parent moves the node to the top of the scene.
  void SetParent(Ref<Node> parent, Keep keep = Keep::WorldPose);
  bool IsWithin(const Node& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node& Child(int index) const { return *children_.at(index); }
  /// A snapshot, so the tree may change while it is walked.
  std::vector<Ref<Node>> Children() const;
  /// By name, or by a path of names joined with "/". Finds inactive nodes too.
  Ref<Node> FindChild(std::string_view path) const;
  int SiblingIndex() const;
  /// Clamped to the list.
  void SetSiblingIndex(int index);
  void MakeLastSibling();

  // Components

  /// On an active node the component wakes inside this call.
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  Ref<T> Find() const;
  /// The component that must be there; throws when it is not.
  template <class T>
  T& Get() const {
    return *Find<T>();
  }
  template <class T>
  T& FindOrAdd() {
    const Ref<T> found = Find<T>();
    return found ? *found : Add<T>();
  }
  /// This node first, then each parent.
  template <class T>
  Ref<T> FindInParents() const;
  /// This node first, then depth first. A node that is inactive or still being built searches its switched-on children.
  template <class T>
  Ref<T> FindInChildren(Search search = Search::Active) const;
  template <class T>
  std::vector<Ref<T>> FindAll() const;
  template <class T>
  std::vector<Ref<T>> FindAllInChildren(Search search = Search::Active) const;

  // Pose. Scale is per axis and never shears.

  Vec3 LocalPosition() const { return local_.position; }
  Quat LocalRotation() const { return local_.rotation; }
  Vec3 LocalScale() const { return local_.scale; }
  Vec3 LocalEulerAngles() const { return tavix::EulerAngles(local_.rotation); }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const { return World().position; }
  Quat Rotation() const { return World().rotation; }
  Vec3 Scale() const { return World().scale; }
  Vec3 EulerAngles() const { return tavix::EulerAngles(Rotation()); }
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetPose(Vec3 position, Quat rotation);
  /// Turns about the node's own axes.
  void Rotate(Quat turn) { SetLocalRotation(local_.rotation * turn); }
  void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetRotation(LookRotation(point - Position(), up)); }

  Vec3 Right() const { return Rotation() * Axis::Right; }
  Vec3 Up() const { return Rotation() * Axis::Up; }
  Vec3 Forward() const { return Rotation() * Axis::Forward; }
  Vec3 PointToWorld(Vec3 point) const;
  Vec3 PointToLocal(Vec3 point) const;
  Vec3 DirectionToWorld(Vec3 direction) const { return Rotation() * direction; }
  Vec3 DirectionToLocal(Vec3 direction) const { return Inverse(Rotation()) * direction; }
  Mat4 WorldMatrix() const { return Compose(Position(), Rotation(), Scale()); }
  /// Changes whenever the world pose may have: a cheap way to notice that a node has moved.
  std::uint32_t PoseVersion() const { return World(), poseVersion_; }

 private:
  friend class Component;
  friend class engine::Stage;

  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
  };

  Node(std::string name, Node* parent);
  const Pose& World() const {
    if (stale_) RefreshWorld();
    return world_;
  }
  void RefreshWorld() const;
  void Moved();
  void Attach(std::unique_ptr<Component> component, std::size_t size);
  /// Calls `visit` on the components here and below until it returns true.
  bool Visit(Search search, const std::function<bool(Component&)>& visit) const;

  static Node* adding_;  ///< The node whose component is being constructed.

  Pose local_;
  mutable Pose world_;
  mutable bool stale_ = true;
  mutable std::uint32_t poseVersion_ = 0;
  bool activeSelf_ = true, active_ = false;
  bool dormant_ = false;  ///< Still being built.
  bool dying_ = false;
  int layer_ = 0;
  Node* parent_;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// A piece of looks or behaviour on a node. Made only by Node::Add.
class Component : public Object {
 public:
  Node& node;

  /// The component's own switch. A disabled component gets no frames or steps; its routines go on.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Whether it is enabled, on an active node.
  bool IsRunning() const { return running_; }
  /// Removes the component, not its node, at the end of the frame.
  void Destroy();
  void DestroyNow();

  template <class T>
  Ref<T> Find() const {
    return node.Find<T>();
  }
  template <class T>
  Ref<T> FindInParents() const {
    return node.FindInParents<T>();
  }
  template <class T>
  Ref<T> FindInChildren(Search search = Search::Active) const {
    return node.FindInChildren<T>(search);
  }

  /// On an inactive node nothing starts, and a warning is logged.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Tweens a number, vector, colour or rotation that is a field of this or another component.
  template <class T>
  Animation<T> Animate(T& field) {
    return {this, {HolderOf(&field, this), [&field] { return field; }, [&field](T value) { field = value; }}, &field};
  }
  template <class T>
  Animation<T> Animate(Property<T> property) {
    return {this, std::move(property)};
  }
  /// Tweens a value that is kept nowhere, handing each step to `set`.
  template <class T>
  Animation<T> Animate(T from, std::type_identity_t<std::function<void(T)>> set) {
    return {this, {this, [from] { return from; }, std::move(set)}};
  }
  /// Runs `action` after a scaled delay, even if the node is hidden by then.
  Tween Delay(float seconds, std::function<void()> action);
  /// Stops the tweens and delayed calls that this component started.
  void StopAllTweens();

 protected:
  Component();

  /// Components with a lower order get each frame and step first. Equal ones go in the order they were enabled.
  virtual int Order() const { return 0; }

  /// Once, when the node is first active, even if the component is disabled. Its fields are filled by then.
  virtual void OnWake() {}
  virtual void OnEnable() {}
  /// Once, before the component's first frame or step.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only for a component that has woken.
  virtual void OnDestroy() {}

  // A component that does not override one of these three is dropped from that phase, so an override never calls it.
  virtual void OnPhysicsStep() { phases_ &= ~PhysicsPhase; }
  virtual void OnUpdate() { phases_ &= ~UpdatePhase; }
  virtual void OnLateUpdate() { phases_ &= ~LatePhase; }

  // Contacts reach disabled components too.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  /// The node's layer changed, or it or one of its parents was given another parent.
  virtual void OnRearranged() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Node;
  friend class engine::Stage;

  enum Phase : std::uint8_t { PhysicsPhase = 1, UpdatePhase = 2, LatePhase = 4 };

  bool enabled_ = true, woken_ = false, running_ = false, started_ = false, dying_ = false;
  bool hasRoutines_ = false;
  std::uint8_t phases_ = PhysicsPhase | UpdatePhase | LatePhase;  ///< Those it may have a use for.
  std::uint8_t listed_ = 0;                                       ///< Those whose list it is on.
};

/// A recipe for a node and all that is below it. The copy is built whole while inactive and then woken, so every field
/// is filled before any OnWake runs.
class Template {
 public:
  Template() = default;
  Template(std::string name, std::function<void(Node&)> build) : name_(std::move(name)), build_(std::move(build)) {}

  explicit operator bool() const { return static_cast<bool>(build_); }
  const std::string& Name() const { return name_; }

  /// `prepare` sees the copy after it is built and before it wakes. The copy is absent if it destroyed itself at once.
  Ref<Node> Create(Ref<Node> parent = nullptr, const std::function<void(Node&)>& prepare = {}) const;
  Ref<Node> CreateAt(Vec3 position, Quat rotation = {}, Ref<Node> parent = nullptr) const;

 private:
  std::string name_;
  std::function<void(Node&)> build_;
};

// A node's pose, for Component::Animate.
Property<Vec3> PositionOf(Node& node);
Property<Quat> RotationOf(Node& node);
Property<Vec3> LocalPositionOf(Node& node);
Property<Quat> LocalRotationOf(Node& node);
Property<Vec3> LocalScaleOf(Node& node);

template <class T, class... Args>
T& Node::Add(Args&&... args) {
  adding_ = this;
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  Attach(std::move(component), sizeof(T));
  return added;
}

template <class T>
Ref<T> Node::Find() const {
  for (const auto& component : components_) {
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  }
  return nullptr;
}

template <class T>
Ref<T> Node::FindInParents() const {
  for (const Node* node = this; node; node = node->parent_) {
    if (Ref<T> found = node->Find<T>()) return found;
  }
  return nullptr;
}

template <class T>
Ref<T> Node::FindInChildren(Search search) const {
  T* found = nullptr;
  Visit(search, [&](Component& component) { return (found = dynamic_cast<T*>(&component)) != nullptr; });
  return found;
}

template <class T>
std::vector<Ref<T>> Node::FindAll() const {
  std::vector<Ref<T>> all;
  for (const auto& component : components_) {
    if (auto* found = dynamic_cast<T*>(component.get())) all.emplace_back(found);
  }
  return all;
}

template <class T>
std::vector<Ref<T>> Node::FindAllInChildren(Search search) const {
  std::vector<Ref<T>> all;
  Visit(search, [&](Component& component) {
    if (auto* found = dynamic_cast<T*>(&component)) all.emplace_back(found);
    return false;
  });
  return all;
}

}  // namespace tavix
