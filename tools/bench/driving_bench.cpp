// A frame of eight catalogue cars drifting round on their controllers: engine, gearbox, tyres, assists, smoke and
// skid marks, with nothing drawn. The target: 100 times as fast as real time.
#include <benchmark/benchmark.h>

#include "content/cars/car_template.h"
#include "content/sounds/sounds.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/loop.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/skidmarks/vkt_skidmarks.h"

namespace tavix::bench {
namespace {

constexpr int Cars = 8;

void DriftingCars(benchmark::State& state) {
  static const bool registered = (content::RegisterSounds(), content::RegisterCars(), true);
  (void)registered;
  engine::Loop loop;
  loop.Add<engine::PhysicsSystem>();
  VKT_Settings::Instance()->behaviorType = VKT_Settings::BehaviorType::Drift;
  for (int x = -1; x <= 1; ++x) {
    for (int z = -1; z <= 1; ++z) {
      Node& slab = Node::Create("ground");
      slab.SetPosition({x * 300.f, -0.5f, z * 300.f});
      auto& box = slab.Add<BoxCollider>();
      box.size = {300, 1, 300};
      box.material = content::GroundMaterial(content::Ground::Asphalt);
    }
  }
  Node::Create("Skidmarks").Add<VKT_Skidmarks>();
  std::vector<VKT_CarControllerV3*> cars;
  const auto& all = content::AllCars();
  for (int i = 0; i < Cars; ++i) {
    Node& spot = Node::Create("spot");
    spot.SetPosition({(i % 4) * 60.f - 90, 0, (i / 4) * 80.f - 40});
    const content::CarSpec& spec = all[(i * 7) % all.size()];
    cars.push_back(&content::AddDrivableCar(spot, spec).Get<VKT_CarControllerV3>());
  }
  for (int frame = 0; frame < 45; ++frame) loop.RunFrame();
  for (VKT_CarControllerV3* car : cars) {
    car->gasInput = 1;
    car->steerInput = 1;
  }
  for (int frame = 0; frame < 60; ++frame) loop.RunFrame();
  for (auto _ : state) loop.RunFrame();
  state.counters["frames"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
  // A frame is 1/30 s of play.
  state.counters["x_realtime"] = {static_cast<double>(state.iterations()) / 30, benchmark::Counter::kIsRate};
}

BENCHMARK(DriftingCars)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix::bench
