/*
 * Keeps the scene tree: each node owns its children and components, and the Stage is told of
 * changes that affect who is active or where things are found. Local poses are what is stored;
 * world poses are derived from the parent and marked stale by Moved() whenever something above or
 * at the node changes. Templates build their copies in a dormant node and wake it once it is
 * complete.
 */
#include "platform/node.h"

#include <stdexcept>

#include "engine/scene/stage.h"

namespace tavix {

using engine::Stage;

namespace {

/// An axis of no scale has no inverse, and collapses to zero.
Vec3 Unscaled(Vec3 v, Vec3 scale) {
  for (int i = 0; i < 3; ++i) v[i] = scale[i] != 0 ? v[i] / scale[i] : 0;
  return v;
}

template <class T>
Property<T> PropertyOf(Node& node, T (Node::*get)() const, void (Node::*set)(T)) {
  // The closures hold a bare reference to the node, so they may be called only while it lives.
  return {node, [&node, get] { return (node.*get)(); }, [&node, set](T value) { (node.*set)(value); }};
}

}  // namespace

Node* Node::adding_ = nullptr;

Node::Node(std::string name, Node* parent) : name(std::move(name)), parent_(parent) {}
Node::~Node() = default;

Node& Node::Create(std::string name) { return Stage::Get().SceneNodes().AddChild(std::move(name)); }

// Life

void Node::SetActive(bool active) {
  // The stage is bothered only when the flag really changes.
  if (std::exchange(activeSelf_, active) != active) Stage::Get().Refresh(*this);
}

void Node::Destroy() { Stage::Get().DestroyLater(*this); }
void Node::DestroyNow() { Stage::Get().Destroy(*this); }
void Node::KeepAcrossScenes() { SetParent(Stage::Get().KeptNodes()); }

void Node::SetLayer(int layer) {
  // Checked before the write, so a refused layer leaves the node as it was.
  if (layer < 0 || layer > 31) throw std::out_of_range(fmt::format("There is no layer {}", layer));
  if (std::exchange(layer_, layer) != layer) Stage::Get().Rearranged(*this, Search::Active);
}

// Tree

Node& Node::AddChild(std::string childName, Vec3 localPosition, Quat localRotation) {
  Node& child = *children_.emplace_back(new Node(std::move(childName), this));
  child.local_ = {localPosition, localRotation};
  child.active_ = active_;
  return child;
}

Ref<Node> Node::Parent() const {
  // The top node and the holders directly below it are hidden. In top > holder > A > B, the parent
  // of B is A, but A has none, which makes A the Root() of both.
  const bool hidden = !parent_ || !parent_->parent_ || !parent_->parent_->parent_;
  return hidden ? nullptr : parent_;
}

Node& Node::Root() { return Parent() ? parent_->Root() : *this; }

// A null parent means the scene's own top level. The node becomes the last child of its new
// parent.
void Node::SetParent(Ref<Node> parent, Keep keep) {
  Node& target = parent ? *parent : Stage::Get().SceneNodes();
  if (&target == parent_ || dying_) return;
  // IsWithin() counts the node itself, so this also refuses a node as its own parent.
  if (target.IsWithin(*this)) throw std::logic_error(fmt::format("{} cannot become its own descendant", name));

  if (keep == Keep::WorldPose) {
    // Must come before the node is moved over, because the world pose is still read through the
    // old parent. A world scale of 2 below a target of scale 4 becomes a local scale of 0.5.
    local_ = {target.PointToLocal(Position()), Inverse(target.Rotation()) * Rotation(),
              Unscaled(Scale(), target.Scale())};
  }
  // Only the owning pointer changes hands; the node stays at its address, so references to it
  // hold.
  target.children_.push_back(engine::Extract(parent_->children_, *this));
  parent_ = &target;
  Moved();
  Stage::Get().Refresh(*this);
  Stage::Get().Rearranged(*this, Search::All);
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

std::vector<Ref<Node>> Node::Children() const {
  std::vector<Ref<Node>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(*child);
  return children;
}

// Takes one name per level: "a/b" looks for b below the first child called a. If that one has no
// b, later children called a are not tried.
Ref<Node> Node::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children_) {
    if (child->name != path.substr(0, slash)) continue;
    return slash == std::string_view::npos ? Ref<Node>(*child) : child->FindChild(path.substr(slash + 1));
  }
  return nullptr;
}

int Node::SiblingIndex() const {
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (dying_) return;
  auto self = engine::Extract(parent_->children_, *this);
  // Clamped after the node has been taken out. Of three siblings two remain, so the 3 that
  // MakeLastSibling() passes becomes 2, the end of the list.
  parent_->children_.insert(parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount()), std::move(self));
}

void Node::MakeLastSibling() { SetSiblingIndex(parent_->ChildCount()); }

// Components

void Node::Attach(std::unique_ptr<Component> component, std::size_t size) {
  Stage::Get().Added(*components_.emplace_back(std::move(component)), size);
}

// Goes through the node's own components, then its children, depth first, and stops as soon as a
// visit returns true. Dormant children are passed over even in a search for all. Whether this node
// itself is active is not tested.
bool Node::Visit(Search search, const std::function<bool(Component&)>& visit) const {
  return std::ranges::any_of(components_, [&](const auto& component) { return visit(*component); }) ||
         std::ranges::any_of(children_, [&](const auto& child) {
           return !child->dormant_ && (child->activeSelf_ || search == Search::All) && child->Visit(search, visit);
         });
}

// Pose

void Node::SetLocalPosition(Vec3 position) {
  local_.position = position;
  Moved();
}

void Node::SetLocalRotation(Quat rotation) {
  local_.rotation = Normalized(rotation);
  Moved();
}

void Node::SetLocalScale(Vec3 scale) {
  local_.scale = scale;
  Moved();
}

void Node::SetPosition(Vec3 position) { SetLocalPosition(parent_->PointToLocal(position)); }
void Node::SetRotation(Quat rotation) { SetLocalRotation(Inverse(parent_->Rotation()) * rotation); }

void Node::SetPose(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Node::PointToWorld(Vec3 point) const { return Position() + Rotation() * (point * Scale()); }
Vec3 Node::PointToLocal(Vec3 point) const { return Unscaled(DirectionToLocal(point - Position()), Scale()); }

// Rests on the rule that nothing below a stale node is fresh, which makes repeated changes to a
// large tree cheap.
void Node::Moved() {
  // Everything below a stale node is stale already.
  if (std::exchange(stale_, true)) return;
  for (const auto& child : children_) child->Moved();
}

// Position, rotation and scale are combined separately, so a rotated child of an unevenly scaled
// parent is not sheared. poseVersion_ counts refreshes, not changes, since the setters merely mark
// the pose stale.
void Node::RefreshWorld() const {
  world_ = parent_ ? Pose{parent_->PointToWorld(local_.position), parent_->Rotation() * local_.rotation,
                          parent_->Scale() * local_.scale}
                   : local_;
  stale_ = false;
  ++poseVersion_;
}

Property<Vec3> PositionOf(Node& node) { return PropertyOf(node, &Node::Position, &Node::SetPosition); }
Property<Quat> RotationOf(Node& node) { return PropertyOf(node, &Node::Rotation, &Node::SetRotation); }
Property<Vec3> LocalPositionOf(Node& node) { return PropertyOf(node, &Node::LocalPosition, &Node::SetLocalPosition); }
Property<Quat> LocalRotationOf(Node& node) { return PropertyOf(node, &Node::LocalRotation, &Node::SetLocalRotation); }
Property<Vec3> LocalScaleOf(Node& node) { return PropertyOf(node, &Node::LocalScale, &Node::SetLocalScale); }

// Templates

Ref<Node> Template::Create(Ref<Node> parent, const std::function<void(Node&)>& prepare) const {
  if (!build_) throw std::logic_error("An empty template has no copies");
  Stage& stage = Stage::Get();
  // While dormant, the copy can be filled without its components waking halfway through.
  Node& copy = Stage::AddDormant(parent ? *parent : stage.SceneNodes(), name_);
  try {
    build_(copy);
    // Runs before Wake(), so waking components already find what the caller has set, such as the
    // pose from CreateAt().
    if (prepare) prepare(copy);
  } catch (...) {
    // A half-built copy is removed at once, and the caller gets the exception.
    copy.DestroyNow();
    throw;
  }
  stage.Wake(copy);
  return copy;
}

// The pose is in world space, even when a parent is given.
Ref<Node> Template::CreateAt(Vec3 position, Quat rotation, Ref<Node> parent) const {
  return Create(parent, [&](Node& copy) { copy.SetPose(position, rotation); });
}

}  // namespace tavix
