// Moves the bodies. Each physics step it takes up what the components changed, solves, writes the poses back and
// reports the contacts; after a frame's last step it places interpolated bodies between their last two poses.
#pragma once

#include <memory>
#include <optional>

#include "engine/scene/loop.h"
#include "platform/physics.h"

namespace tavix::engine {

class PhysicsWorld;

class PhysicsSystem final : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  /// Null when the game runs without one.
  static PhysicsSystem* Active();
  PhysicsWorld& World() { return *world_; }

  void BeginStep() override;
  void Step() override;
  void Interpolate(float blend) override;

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace tavix::engine
