/*
 * A second after starting, the main component lists its child cameras, switches them off and gives
 * them the player. While canTrackNow is set, each late update goes through the list in order and
 * hangs the rig on the first camera whose range holds the player. Each child only turns its own
 * node towards the player.
 */
#include "game/vehicle/camera/fixed_cameras.h"

#include <algorithm>

#include "game/shell/game_instance.h"
#include "platform/scene.h"

namespace tavix {

void VKT_ChildFixedCamera::OnLateUpdate() {
  if (player) node.LookAt(player->Position());
}

void VKT_MainFixedCamera::OnStart() {
  // A drag race is filmed alongside the strip, never from the roadside.
  const std::vector<std::string>& strips = GameInstance::duvaZudoLevels;
  if (std::find(strips.begin(), strips.end(), Scene::Name()) != strips.end()) {
    node.Destroy();
    return;
  }
  StartRoutine(GetVariables());
}

Routine VKT_MainFixedCamera::GetVariables() {
  co_await Seconds(1);
  // The three lists are filled in one pass, so one index means the same camera in each; Track
  // relies on that.
  childCams = node.FindAllInChildren<VKT_ChildFixedCamera>(Search::All);
  camPositions.clear();
  childDistances.clear();
  for (const Ref<VKT_ChildFixedCamera>& child : childCams) {
    camPositions.push_back(child->node);
    childDistances.push_back(child->distance);
  }
  Act();
}

void VKT_MainFixedCamera::Act() {
  for (const Ref<VKT_ChildFixedCamera>& child : childCams) {
    if (!child) continue;
    child->SetEnabled(false);
    child->player = player;
  }
}

Ref<Node> VKT_MainFixedCamera::Holder() const {
  if (!rig) return nullptr;
  const Ref<Node> parent = rig->Parent();
  for (const Ref<Node>& position : camPositions) {
    if (position && parent == position) return position;
  }
  return nullptr;
}

void VKT_MainFixedCamera::OnLateUpdate() {
  if (!player) return;
  if (canTrackNow) Track();
  for (const Ref<VKT_ChildFixedCamera>& child : childCams) {
    // Passes on a change of player after Act has run.
    if (child && child->player != player) child->player = player;
  }
}

void VKT_MainFixedCamera::Track() {
  for (std::size_t i = 0; i < camPositions.size() && i < childCams.size(); ++i) {
    const Ref<Node>& position = camPositions[i];
    const Ref<VKT_ChildFixedCamera>& child = childCams[i];
    if (!position || !child) continue;
    distance = Distance(position->Position(), player->Position());
    const bool holds = rig && rig->Parent() == position;
    if (distance <= child->distance) {
      child->SetEnabled(true);
      if (rig && !holds) {
        rig->SetParent(position);
        // A zero local pose puts the rig exactly on the camera point, which the child turns
        // towards the player.
        rig->SetLocalPosition({});
        rig->SetLocalRotation({});
      }
      return;  // The first camera in range films; the rest wait.
    }
    child->SetEnabled(false);
    if (holds) {
      rig->SetParent(nullptr);
      // The child's LookAt has turned this point, so its rest rotation is put back once the rig
      // has left it.
      position->SetLocalRotation({});
    }
  }
}

}  // namespace tavix
