// A frame of physics for eight cars driving in circles through four hundred blocks of scenery: the bodies, the wheels'
// rays, the solver and the contacts, with nothing drawn.
#include <benchmark/benchmark.h>

#include "engine/physics/physics_system.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/wheel_collider.h"

namespace tavix::bench {
namespace {

constexpr int Cars = 8, BlocksPerSide = 20;

void BuildScenery() {
  Node& ground = Node::Create("ground");
  // Half the slab's thickness below zero, so that its top lies at y = 0.
  ground.SetPosition({0, -0.5f, 0});
  ground.Add<BoxCollider>().size = {2000, 1, 2000};
  for (int x = 0; x < BlocksPerSide; ++x) {
    for (int z = 0; z < BlocksPerSide; ++z) {
      Node& block = Node::Create("block");
      // Block centres run from -300 to 270 in x and from -285 to 285 in z; at height 5 a block 10
      // high stands on the ground.
      block.SetPosition({(x - BlocksPerSide / 2) * 30.f, 5, (z - BlocksPerSide / 2) * 30.f + 15});
      block.Add<BoxCollider>().size = {12, 10, 12};
    }
  }
}

void BuildCar(int index) {
  Node& root = Node::Create("car");
  // The cars start from x = -105 to 105, midway between block centres on both axes, so that none
  // begins inside a block.
  root.SetPosition({index * 30.f - Cars * 15.f + 15, 0.55f, 0});
  auto& shell = root.Add<BoxCollider>();
  shell.center = {0, 0.45f, 0};
  shell.size = {1.8f, 0.6f, 4};
  auto& body = root.Add<Rigidbody>();
  body.mass = 1500;
  body.interpolation = Interpolation::Interpolate;
  const Vec3 places[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    auto& wheel = root.AddChild("wheel", places[i]).Add<WheelCollider>();
    wheel.radius = 0.35f;
    wheel.mass = 75;
    // The first two places are the front wheels, which steer; the rear two drive. Neither value
    // changes later, which keeps the cars turning.
    wheel.motorTorque = i >= 2 ? 600 : 0;
    wheel.steerAngle = i < 2 ? 20 : 0;
  }
}

void StepCars(benchmark::State& state) {
  engine::Loop loop;
  loop.Add<engine::PhysicsSystem>();
  BuildScenery();
  for (int i = 0; i < Cars; ++i) BuildCar(i);
  // Untimed, so that the cars' first movements from rest stay out of the figures.
  for (int frame = 0; frame < 30; ++frame) loop.RunFrame();
  for (auto _ : state) loop.RunFrame();
  state.counters["frames"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
}

BENCHMARK(StepCars)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix::bench
