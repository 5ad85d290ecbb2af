/*
 * Copies the target police car's pose on the owning client and sends it through the state stream;
 * elsewhere the received pose is followed smoothly. Visibility travels separately, as a call sent
 * whenever the target changes its mode.
 */
#include "game/vehicle/police/ghost_car.h"

namespace tavix {

std::string GhostCar::PathOf(std::string_view policeCar) {
  std::string name(policeCar);
  // "Police_A" becomes "Cars/Ghost_A"; a name without the prefix is kept.
  if (const std::size_t at = name.find("Police_"); at != std::string::npos) name.replace(at, 7, "Ghost_");
  return "Cars/" + name;
}

bool GhostCar::Mine() const {
  const Ref<NetworkView> view = View();
  return !view || view->IsMine();
}

void GhostCar::OnStart() {
  if (const Ref<NetworkView> view = View()) view->Observe(*this);
  if (Target) {
    Target->AITypeChanged.Subscribe(this, [this](VKT_AICarController::AIType type) {
      if (const Ref<NetworkView> view = View())
        view->Call("ToggleRenderers", To::OthersBuffered, static_cast<int>(type));
    });
  }
  if (GhostRenderer) GhostRenderer->SetActive(false);
  // Starting from the current pose keeps a remote copy in place until the first state arrives.
  receivedPosition = node.Position();
  receivedRotation = node.Rotation();
}

void GhostCar::OnUpdate() {
  if (Mine()) {
    if (Target && Target->_AIType == VKT_AICarController::AIType::ChaseTarget) {
      node.SetPose(Target->node.Position(), Target->node.Rotation());
    } else {
      node.SetPose({}, {});
    }
    return;
  }
  node.SetPose(Lerp(node.Position(), receivedPosition, 0.85f), Slerp(node.Rotation(), receivedRotation, 0.85f));
}

void GhostCar::OnRemoteCall(RemoteCall& call) {
  call.Bind("ToggleRenderers", From::Owner, this, &GhostCar::ToggleRenderers);
}

void GhostCar::ToggleRenderers(int aiType) {
  if (GhostRenderer) GhostRenderer->SetActive(aiType == 1 && !Mine());
}

void GhostCar::WriteState(StateWriter& state) { state.Write(node.Position(), node.Rotation()); }

void GhostCar::ReadState(StateReader& state) {
  Vec3 position;
  Quat rotation;
  // Read into locals first, so a short or overlong state leaves the last good pose untouched.
  if (!state.Read(position, rotation) || !state.AtEnd()) return;
  receivedPosition = position;
  receivedRotation = Normalized(rotation);
}

}  // namespace tavix
