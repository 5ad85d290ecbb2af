/*
 * Sets up a King match's crown and arrow at scene start, then moves the crown between the ground
 * and a car's roof. A touch on the free crown only sends PickupCrown on the touching car's view;
 * the crown is mounted when that car's TakeCrown calls MoveToCar. From then on the late update
 * copies the mount's pose until DropCrown puts the crown back on the first spawn point. Mounting
 * and dropping both record the holder in a room property.
 */
#include "game/multiplayer/king/king_mod_manager.h"

#include <cmath>

#include "game/multiplayer/king/king_mod_player.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/rooms.h"
#include "platform/widgets.h"

namespace tavix {

namespace {
constexpr const char* MountName = "[Crown Position]";
}

bool KingModManager::IsKingMatch() {
  return GameInstance::Instance && GameInstance::Instance->gameType == GameType::MODS &&
         GameInstance::Instance->mod == Mods::KingMod;
}

// K holds the user ID of the king, or an empty string while the crown is free. MoveToCar calls
// this on each client that mounts the crown, not just on the king's, so the same value can be
// written more than once.
void KingModManager::UpdateRoomKing(const std::string& playerID) {
  if (!Rooms::InRoom()) return;
  NetProperties changes;
  changes.Set("K", playerID);
  Rooms::SetRoomProperties(std::move(changes));
}

void KingModManager::OnWake() { Instance = *this; }

// Clears the shared reference only if it still points here, so a manager that woke later keeps its
// place.
void KingModManager::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void KingModManager::OnStart() {
  const bool king = IsKingMatch();
  if (king) {
    if (CarDashboard::Instance) {
      // The right-hand menu has nothing for a King match.
      if (CarDashboard::Instance->RightMenuButton) CarDashboard::Instance->RightMenuButton->node.SetActive(false);
      if (CarDashboard::Instance->TopRightMenu) CarDashboard::Instance->TopRightMenu->SetActive(false);
    }
    // The crown has to exist before the arrow below can take it as its target.
    if (CrownTemplate && !CrownSpawnPoints.empty() && CrownSpawnPoints[0]) {
      const Ref<Node> made = CrownTemplate.CreateAt(CrownSpawnPoints[0]->Position());
      if (made) {
        Crown = made->Find<CrownScript>();
        if (Crown) made->SetLocalScale(Vec3(Crown->SizeOnGround));
      }
    }
    if (ArrowGO) {
      if (const Ref<CrownArrow> arrow = ArrowGO->Find<CrownArrow>(); arrow && Crown) arrow->target = Crown->node;
      // Hidden until the match clock starts: SetStartTime turns it on for a player who is not
      // king.
      ArrowGO->SetActive(false);
    }
  } else if (ArrowGO) {
    ArrowGO->Destroy();
  }
  // A King match removes the objects of the ordinary open world; any other match removes the King
  // objects.
  for (const Ref<Node>& object : king ? RemoveObjects : KingModObjects) {
    if (object) object->Destroy();
  }
}

// The crown

void CrownScript::OnTriggerEnter(Collider& other) {
  if (PickedUp) return;
  // The tag may sit on the touched part itself or only on the root of its car.
  if (other.node.tag != "Player" && other.node.Root().tag != "Player") return;
  const Ref<KingModPlayer> player = other.node.FindInParents<KingModPlayer>();
  if (!player) return;
  // The first player who sees any car touch the free crown claims it for that car; the server orders the claims.
  if (const Ref<NetworkView> view = player->View()) view->Call("PickupCrown", To::AllViaServer);
  // Set without waiting for the call to come back, so further touches here send nothing more. With
  // no mount yet, the late update leaves the crown where it lies until MoveToCar runs.
  PickedUp = true;
}

void CrownScript::MoveToCar(Node& player, const std::string& playerID) {
  // The body that moves: a copy of another player's car glides its controller's node.
  const Ref<VKT_CarControllerV3> controller = player.FindInChildren<VKT_CarControllerV3>();
  Node& car = controller ? controller->node : player;
  // The mount stays on the car after the crown has gone, and is found again by name when the car
  // regains it.
  Ref<Node> mount = car.FindChild(MountName);
  if (!mount) {
    // On the roof, halfway between the front and the rear glass.
    float roof = 1.4f;
    if (const Ref<CarModificationBuilder> builder = car.FindInChildren<CarModificationBuilder>()) {
      if (!builder->bodyPaints.empty() && builder->bodyPaints[0]) {
        const Bounds& bounds = builder->bodyPaints[0]->WorldBounds();
        // Height of the painted body's top above the car's origin: a top at y 11.5 on a car at y
        // 10 gives 1.5. Without usable bounds the default of 1.4 stays.
        if (!bounds.IsEmpty()) roof = bounds.max.y - car.Position().y;
      }
    }
    mount = car.AddChild(MountName, {0, roof, 0});
  }
  Log::Info("The crown goes to {}", playerID);
  CrownPostionRef = mount;
  PickedUp = true;
  CurrentKing = playerID;
  node.SetLocalScale(Vec3(SizeOnCar));
  if (playerID == Rooms::LocalPlayer().userId && KingModManager::Instance && KingModManager::Instance->ArrowGO) {
    KingModManager::Instance->ArrowGO->SetActive(false);
  }
  if (Pillar) Pillar->SetActive(false);
  KingModManager::UpdateRoomKing(playerID);
}

void CrownScript::DropCrown() {
  PickedUp = false;
  CurrentKing.clear();
  if (Pillar) Pillar->SetActive(true);
  CrownPostionRef = nullptr;
  node.SetLocalScale(Vec3(SizeOnGround));
  if (KingModManager::Instance && !KingModManager::Instance->CrownSpawnPoints.empty() &&
      KingModManager::Instance->CrownSpawnPoints[0]) {
    node.SetPosition(KingModManager::Instance->CrownSpawnPoints[0]->Position());
    // The rotation is reset as well, since riding left the car's tilt on the crown.
    node.SetRotation({});
  }
  KingModManager::UpdateRoomKing("");
}

void CrownScript::OnLateUpdate() {
  // The crown copies the mount's pose instead of becoming its child, so its node never belongs to
  // a car.
  if (!PickedUp || !CrownPostionRef) return;
  node.SetPosition(CrownPostionRef->Position());
  node.SetRotation(CrownPostionRef->Rotation());
}

// The arrow

void CrownArrow::OnLateUpdate() {
  const Ref<Camera> camera = Camera::Main() ? Camera::Main() : Camera::OnScreen();
  if (!target || !camera) return;
  // The crown's bearing from the camera's view, on the ground: up on the screen is straight ahead.
  const Vec3 toCrown = Inverse(camera->node.Rotation()) * (target->Position() - camera->node.Position());
  // Height (y) is left out. A crown dead ahead (x 0, z 10) gives 0 degrees, one directly to the
  // right (x 5, z 0) gives -90, and one directly to the left gives 90.
  const float angle = std::atan2(-toCrown.x, toCrown.z);
  node.SetLocalRotation(AngleAxis(Degrees(angle), Axis::Forward));
}

}  // namespace tavix
