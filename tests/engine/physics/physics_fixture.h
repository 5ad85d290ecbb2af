// A scene with the physics system, and the bodies that the tests throw about.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/physics/physics_system.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "support/scene_test.h"

namespace tavix {

/// Calls `act` in each physics step, before the wheels and the solver, and counts the steps.
class StepHook : public Component {
 public:
  std::function<void(int step)> act;
  int steps = 0;

 private:
  int Order() const override { return -1000; }
  void OnPhysicsStep() override {
    if (act) act(steps);
    ++steps;
  }
};

/// Writes down every contact its node hears of.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string what;
    std::string other;
    Collision collision;
  };
  std::vector<Entry> entries;
  std::function<void(const Collision&)> onEnter;
  std::function<void(Collider&)> onTriggerEnter;

  int Count(std::string_view what) const {
    return static_cast<int>(std::ranges::count_if(entries, [&](const Entry& entry) { return entry.what == what; }));
  }

 private:
  static std::string NameOf(const Collision& collision) {
    const Ref<Node> other = collision.OtherNode();
    return other ? other->name : "";
  }
  void OnCollisionEnter(const Collision& collision) override {
    entries.push_back({"enter", NameOf(collision), collision});
    if (onEnter) onEnter(collision);
  }
  void OnCollisionStay(const Collision& collision) override { entries.push_back({"stay", NameOf(collision), {}}); }
  void OnCollisionExit(const Collision& collision) override { entries.push_back({"exit", NameOf(collision), {}}); }
  void OnTriggerEnter(Collider& other) override {
    entries.push_back({"trigger enter", other.node.name, {}});
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { entries.push_back({"trigger stay", other.node.name, {}}); }
  void OnTriggerExit(Collider& other) override { entries.push_back({"trigger exit", other.node.name, {}}); }
};

class PhysicsTest : public SceneTest {
 protected:
  PhysicsTest() { hook = &Node::Create("hook").Add<StepHook>(); }

  /// A wide slab whose top is at `top`.
  static BoxCollider& Ground(float top = 0, std::string name = "ground") {
    Node& node = Node::Create(std::move(name));
    node.SetPosition({0, top - 0.5f, 0});
    auto& box = node.Add<BoxCollider>();
    box.size = {400, 1, 400};
    return box;
  }

  static Rigidbody& Crate(std::string name, Vec3 position, float mass = 1, Vec3 size = Vec3(1)) {
    Node& node = Node::Create(std::move(name));
    node.SetPosition(position);
    node.Add<BoxCollider>().size = size;
    auto& body = node.Add<Rigidbody>();
    body.mass = mass;
    return body;
  }

  /// Runs frames until `count` more physics steps have run.
  void RunSteps(int count) {
    const int until = hook->steps + count;
    while (hook->steps < until) loop.RunFrame();
  }

  engine::PhysicsSystem& physics = loop.Add<engine::PhysicsSystem>();
  StepHook* hook = nullptr;
};

}  // namespace tavix
