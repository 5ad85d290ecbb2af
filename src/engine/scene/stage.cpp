/*
 * Takes components through their life: woken once their node is active, enabled and disabled as
 * switches change, started before their first phase, and destroyed in two steps. Refresh compares
 * the switches with what a component was last told and sends the callbacks for the difference. Run
 * empties the start list, merges newcomers and calls one phase. Destroy ends callbacks and
 * references at once but parks the memory until FreeDestroyed, so a callback can still return
 * through an object it destroyed. Callbacks may change the tree while it is being walked, hence
 * the Ref copies and the repeated checks.
 */
#include "engine/scene/stage.h"

#include <array>

#include "engine/scene/scheduler.h"

namespace tavix::engine {

Stage& Stage::Get() {
  // Never destroyed: the loop clears it while the systems that components talk to still exist.
  static Stage& stage = *new Stage;
  return stage;
}

Stage::Stage() : top_(new Node("", nullptr)) {
  // Set by hand, since RefreshSwitches() reads the parent's state and the top has no parent. For
  // the same reason the top must not be passed to Destroy().
  top_->active_ = true;
  kept_ = &top_->AddChild("");
  scene_ = &top_->AddChild("");
}

// Args are deduced from the callback alone; type_identity_t keeps the arguments out of it, so a
// Collider& stays a reference.
template <class... Args>
void Stage::Tell(const std::vector<Ref<Component>>& components, void (Component::*callback)(Args...),
                 std::type_identity_t<Args>... args) {
  for (const Ref<Component>& component : components) {
    if (component && component->woken_) Guarded([&] { (component.Get()->*callback)(args...); });
  }
}

// Waking and switching

Node& Stage::AddDormant(Node& parent, std::string name) {
  Node& node = parent.AddChild(std::move(name));
  node.dormant_ = true;
  node.active_ = false;
  return node;
}

void Stage::Wake(Node& dormant) {
  dormant.dormant_ = false;
  Refresh(dormant);
}

void Stage::ReplaceScene(Node& dormant) {
  // The old node is only parked, so scene_ stays valid for callbacks that run meanwhile.
  Destroy(*scene_);
  scene_ = &dormant;
}

// The last child goes first, so the kept nodes, which were added first, outlast the scene. Two
// empty holders then make the stage usable again.
void Stage::Clear() {
  while (top_->ChildCount() > 0) Destroy(top_->Child(top_->ChildCount() - 1));
  kept_ = &top_->AddChild("");
  scene_ = &top_->AddChild("");
}

void Stage::Added(Component& component, std::size_t size) {
  if (!component.node.Id().IsAlive()) return Expire(component);
  // The cast to void finds the start of the whole object, from which `size` leads to its end even
  // where Component is not the first base.
  extents_[&component] = {static_cast<const char*>(dynamic_cast<const void*>(&component)) + size, &component};
  Refresh(component);
}

const Component* Stage::HolderOf(const void* field) const {
  // The candidate is the last extent that starts at or before `field`. With extents 100-180 and
  // 200-260, field 150 lies in the first, while 190 falls in the gap and gives null.
  const auto after = extents_.upper_bound(field);
  if (after == extents_.begin()) return nullptr;
  const Extent& extent = std::prev(after)->second;
  return std::less()(field, extent.end) ? extent.component : nullptr;
}

void Stage::Refresh(Node& node) {
  // Every switch is set before the first callback, so a waking parent already sees its children active.
  std::vector<Ref<Component>> affected;
  RefreshSwitches(node, affected);
  // Queued now, they start ahead of whatever their waking adds.
  std::ranges::copy_if(affected, std::back_inserter(starting_), [](const auto& one) { return !one->started_; });
  for (const Ref<Component>& component : affected) {
    if (component) Refresh(*component);
  }
}

void Stage::RefreshSwitches(Node& node, std::vector<Ref<Component>>& affected) {
  const bool active = node.activeSelf_ && !node.dormant_ && !node.dying_ && node.parent_->active_;
  // Nodes below depend on this one through active_ alone, so if that stays the same there is
  // nothing to pass down.
  if (active == node.active_) return;
  node.active_ = active;
  for (const auto& component : node.components_) {
    if (!active) component->StopAllRoutines();
    affected.emplace_back(*component);
  }
  for (const auto& child : node.children_) RefreshSwitches(*child, affected);
}

void Stage::Refresh(Component& component) {
  if (!component.woken_) {
    // Waking depends on the node and not on enabled_: a component that is switched off is woken,
    // but gets no OnEnable().
    if (!component.node.active_ || component.dying_) return;
    component.woken_ = true;
    Guarded([&] { component.OnWake(); });
  }
  // Worked out after OnWake(), which may have switched or destroyed the component.
  const bool running = component.enabled_ && component.node.active_ && !component.dying_;
  if (running == component.running_) return;
  // Stored before the callbacks, so that a nested Refresh() with the same switches does nothing.
  component.running_ = running;
  if (!running) return Guarded([&] { component.OnDisable(); });

  if (component.started_) {
    Enlist(component);
  } else {
    // Refresh(Node&) may have queued it already. RunStarts() passes over the second entry because
    // started_ is set by then.
    starting_.emplace_back(component);
  }
  Guarded([&] { component.OnEnable(); });
}

void Stage::Rearranged(Node& node, Search reach) {
  Tell(reach == Search::All ? node.FindAllInChildren<Component>(Search::All) : node.FindAll<Component>(),
       &Component::OnRearranged);
}

// Phases

void Stage::RunStarts() {
  // A start may add to the list.
  for (std::size_t i = 0; i < starting_.size(); ++i) {
    Component* component = starting_[i].Get();
    if (!component || !component->running_ || component->started_) continue;
    component->started_ = true;
    Enlist(*component);
    Guarded([&] { component->OnStart(); });
  }
  starting_.clear();
}

void Stage::Enlist(Component& component) {
  for (PhaseList* list : {&physics_, &update_, &late_}) {
    // Adds the component to the lists it wants and is not yet on: with phases_ physics and update,
    // and listed_ update, it joins physics. It waits in `joining`, since Run() may be going
    // through `members`.
    if (component.phases_ & ~component.listed_ & list->phase) list->joining.emplace_back(component);
  }
  component.listed_ |= component.phases_;
}

void Stage::Run(PhaseList& list, void (Component::*callback)()) {
  RunStarts();
  const bool grown = !list.joining.empty();
  list.members.insert(list.members.end(), list.joining.begin(), list.joining.end());
  list.joining.clear();

  std::erase_if(list.members, [&](const Ref<Component>& member) {
    if (!member) return true;
    if (member->running_ && member->phases_ & list.phase) return false;
    // With the bit cleared, Enlist() can add the component again when it next runs.
    member->listed_ &= ~list.phase;
    return true;
  });
  // Removal keeps the order, so sorting is needed after additions only. Being stable, it leaves
  // equal Order() values in the order they joined.
  if (grown) std::ranges::stable_sort(list.members, {}, [](const Ref<Component>& member) { return member->Order(); });

  for (const Ref<Component>& member : list.members) {
    if (Component* component = member.Get(); component && component->running_)
      Guarded([&] { (component->*callback)(); });
  }
}

void Stage::SendPause(bool paused) {
  Tell(top_->FindAllInChildren<Component>(), &Component::OnApplicationPause, paused);
}
void Stage::SendQuit() { Tell(top_->FindAllInChildren<Component>(), &Component::OnApplicationQuit); }

void Stage::Send(Node& node, ContactPhase phase, const Collision& collision) {
  // Indexed by the value of `phase`, so the entries must stand in the order of the ContactPhase
  // enumerators.
  constexpr std::array callbacks{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                 &Component::OnCollisionExit};
  Tell(node.FindAll<Component>(), callbacks[static_cast<int>(phase)], collision);
}

void Stage::Send(Node& node, ContactPhase phase, Collider& other) {
  constexpr std::array callbacks{&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
  Tell(node.FindAll<Component>(), callbacks[static_cast<int>(phase)], other);
}

void SendCollision(Node& node, ContactPhase phase, const Collision& collision) { Stage::Send(node, phase, collision); }
void SendTrigger(Node& node, ContactPhase phase, Collider& other) { Stage::Send(node, phase, other); }

// Destruction

void Stage::Destroy(Node& node) {
  if (node.dying_) return;
  // Stops a callback from destroying the node again, and makes Refresh() see it as inactive, so
  // that OnDisable() reaches the whole branch before the first OnDestroy().
  node.dying_ = true;
  Refresh(node);
  for (const Ref<Component>& component : node.FindAllInChildren<Component>(Search::All)) {
    if (component) Finish(*component);
  }
  Expire(node);
  deadNodes_.push_back(Extract(node.parent_->children_, node));
}

void Stage::Destroy(Component& component) {
  if (component.dying_) return;
  Finish(component);
  Expire(component);
  deadComponents_.push_back(Extract(component.node.components_, component));
}

void Stage::Finish(Component& component) {
  if (component.dying_) return;
  component.dying_ = true;
  Refresh(component);
  if (component.woken_) Guarded([&] { component.OnDestroy(); });
}

void Stage::Expire(Node& node) {
  // Marks the children too, so that a later Destroy() of one returns early and does not take it
  // out of its parked parent.
  node.dying_ = true;
  node.Expire();
  for (const auto& component : node.components_) Expire(*component);
  for (const auto& child : node.children_) Expire(*child);
}

void Stage::Expire(Component& component) {
  component.dying_ = true;
  component.StopAllRoutines();
  component.Expire();
  extents_.erase(&component);
}

void Stage::DestroyDoomed() {
  while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
    // The list is swapped out first, as callbacks may doom more while it is walked; the outer loop
    // picks those up.
    for (const Ref<Component>& component : std::exchange(doomedComponents_, {})) {
      if (component) Destroy(*component);
    }
    for (const Ref<Node>& node : std::exchange(doomedNodes_, {})) {
      if (node) Destroy(*node);
    }
  }
}

void Stage::FreeDestroyed() {
  // A routine's locals may still refer to its component, and a component to its node.
  Scheduler::Get().DropEnded();
  std::exchange(deadComponents_, {});
  std::exchange(deadNodes_, {});
}

}  // namespace tavix::engine
