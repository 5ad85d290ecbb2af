// The room's shadow of a police car that one player drives locally: on its owner's screen it sits on the police car
// while that chases (and at the origin otherwise), hidden; the other players see its body only during the chase.
#pragma once

#include <string>
#include <string_view>

#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "platform/network_view.h"

namespace tavix {

class GhostCar : public Networked {
 public:
  /// "Cars/" and the police car's name with "Police_" made "Ghost_".
  static std::string PathOf(std::string_view policeCar);

  /// The police car it shadows, on the client that made it.
  Ref<VKT_AICarController> Target;
  Ref<Node> GhostRenderer;
  Vec3 receivedPosition;
  Quat receivedRotation;

  /// Shown only on the others' screens, and only for a chase (1).
  void ToggleRenderers(int aiType);

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnRemoteCall(RemoteCall& call) override;
  void WriteState(StateWriter& state) override;
  void ReadState(StateReader& state) override;
  bool Mine() const;
};

}  // namespace tavix
