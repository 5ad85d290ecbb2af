/*
 * Turns trigger contacts into consequences: burnout areas light an icon, out-of-bounds zones bring
 * strays back and speed cameras catch fast cars. One trigger class serves both kinds of zone:
 * `Destroyer` picks the kind, and the tag of what touched it picks the treatment. TransferPlayer
 * moves computer cars at once and hands the rest to a routine that hides the move behind a fade.
 * The burnout count lives on the car, so overlapping zones share it. A speed camera only stores
 * the speed and raises an event; its flash and panel are separate calls.
 */
#include "game/world/zones.h"

#include <fmt/format.h>

#include <cmath>

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/character/character_controller.h"
#include "game/playscene/event/sheep_movement.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "game/world/world_marks.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/widgets.h"

namespace tavix {
namespace {

// Looks at the collider's own node alone, with no fallback to the tag of its rigidbody.
bool Tagged(const Collider& collider, std::string_view tag) { return collider.node.tag == tag; }

bool InDragRace() { return GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE; }

/// The car's networked side, for a car that this player drives or a computer car; absent for anyone else's.
Ref<NetworkedCar> LocalOrComputerCar(Collider& collider) {
  const Ref<NetworkedCar> car = collider.node.FindInParents<NetworkedCar>();
  // A computer car passes whether or not it is this player's.
  if (!car || (!car->isAI && !car->isMine)) return nullptr;
  return car;
}

}  // namespace

// Counts the zones a car is touching, as they may overlap. A computer car is counted too, but gets
// false, so its caller shows no icon.
bool BurnoutZoneCount::Enter(bool ai) {
  ++triggerCounter;
  if (ai) return false;
  inBurnOutArea = true;
  return true;
}

bool BurnoutZoneCount::Leave() {
  // After two overlapping zones the count is 2: the first exit leaves 1 and returns false, the
  // second reaches 0 and ends the burnout.
  if (--triggerCounter != 0) return false;
  inBurnOutArea = false;
  return true;
}

// Decides only, and moves nothing. Without a spawn point a computer car is left where it is, while
// the player's car is reset through the dashboard.
OutOfBoundsAction CarLeavesBounds(bool hasSpawnPoint, bool ai, bool localOrAi) {
  if (!localOrAi) return OutOfBoundsAction::Ignore;
  if (hasSpawnPoint) return ai ? OutOfBoundsAction::JumpToSpawnPoint : OutOfBoundsAction::FadeToSpawnPoint;
  return ai ? OutOfBoundsAction::Ignore : OutOfBoundsAction::ResetThroughHud;
}

void BurnOutAreaTrigger::OnStart() { StartRoutine(FindHud()); }

Routine BurnOutAreaTrigger::FindHud() {
  // The polling itself does the work: HasHud fills in the dashboard and camera once the dashboard
  // exists.
  co_await Until([this] { return HasHud(); });
}

bool BurnOutAreaTrigger::HasHud() {
  // Taken at a contact too: a car that starts the play inside a zone touches it before the first frame.
  if (!carDashboard && CarDashboard::Instance) {
    carDashboard = CarDashboard::Instance;
    vehicleCamera = carDashboard->CarCamera;
  }
  return static_cast<bool>(carDashboard);
}

void BurnOutAreaTrigger::OnTriggerEnter(Collider& other) {
  if (!HasHud()) return;
  if (Tagged(other, world::CharacterTag)) {
    if (!Destroyer) return;
    // Each client brings back its own walker; an event animal that strays out is recycled.
    const Ref<CharacterController> walker = other.node.FindInParents<CharacterController>();
    // The player's own walker is known by being the one its car refers to. Somebody else's walker
    // fails this test and is left to its own client.
    const Ref<NetworkedCar> own = carDashboard->PlayerCar ? carDashboard->PlayerCar->Find<NetworkedCar>() : nullptr;
    if (walker && own && walker == own->CharacterScript) {
      TransferPlayer(Character, walker->node);
    } else if (const Ref<SheepMovement> animal = other.node.FindInParents<SheepMovement>()) {
      animal->DisableObject();
    }
    return;
  }
  if (Tagged(other, world::DroneTag)) {
    // Offline every drone is the player's own; in a room each client brings back its own.
    if (!Destroyer || (GameInstance::Instance && !GameInstance::Instance->Offline)) return;
    if (spawnPoint) {
      // The collider may sit deep inside the drone, so its root is moved, not the part that
      // touched.
      TransferPlayer(Drone, other.node.Root());
    } else if (GameManager::Instance && GameManager::Instance->LocalPlayer) {
      // With no spawn point the drone returns to the player's car.
      const Node& car = *GameManager::Instance->LocalPlayer;
      other.node.Root().SetPose(car.Position(), car.Rotation());
    }
    return;
  }
  if (!Tagged(other, world::PlayerTag) || InDragRace()) return;
  const Ref<NetworkedCar> car = LocalOrComputerCar(other);
  if (!car) return;
  if (Destroyer) {
    // LocalOrComputerCar has already turned away other players' cars, hence the fixed true.
    switch (CarLeavesBounds(static_cast<bool>(spawnPoint), car->isAI, true)) {
      case OutOfBoundsAction::FadeToSpawnPoint:
      case OutOfBoundsAction::JumpToSpawnPoint:
        // Both actions share this call because TransferPlayer itself tells a computer car from a
        // driven one.
        TransferPlayer(Car, car->node);
        break;
      case OutOfBoundsAction::ResetThroughHud:
        carDashboard->ResetButton();
        break;
      case OutOfBoundsAction::Ignore:
        break;
    }
    return;
  }
  if (car->burnoutZones.Enter(car->isAI)) {
    car->inBurnOutArea = true;
    if (carDashboard->BurnOutIcon) carDashboard->BurnOutIcon->SetActive(true);
  }
}

void BurnOutAreaTrigger::OnTriggerExit(Collider& other) {
  // Out-of-bounds zones never add to the burnout count, so leaving one must not take from it.
  if (!HasHud() || Destroyer || !Tagged(other, world::PlayerTag)) return;
  const Ref<NetworkedCar> car = other.node.FindInParents<NetworkedCar>();
  if (!car || !car->isMine) return;
  if (car->burnoutZones.Leave()) {
    car->inBurnOutArea = false;
    if (carDashboard->BurnOutIcon) carDashboard->BurnOutIcon->SetActive(false);
  }
}

void BurnOutAreaTrigger::TransferPlayer(int type, Node& other) {
  // The walker goes back beside its car, which needs no spawn point; the rest go to the zone's.
  if (!spawnPoint && type != Character) return;
  const Ref<VKT_CarControllerV3> controller = other.FindInParents<VKT_CarControllerV3>();
  // A computer car jumps without a fade, since the fade covers this player's screen.
  if (controller && controller->AIController) {
    Node& car = controller->node;
    const Ref<VKT_AICarController> driver = car.Find<VKT_AICarController>();
    // A police car goes back to its own post: the players' spawn point may hold a player who has just arrived.
    const Ref<Node> post = driver ? driver->spawnpoint() : nullptr;
    const Node& to = post ? *post : *spawnPoint;
    // Without this the car would carry its old speed and spin into the new place.
    if (const Ref<Rigidbody> body = car.Find<Rigidbody>()) body->velocity = body->angularVelocity = {};
    car.SetPose(to.Position(), to.Rotation());
    // Comes after the move, so that the driver picks its waypoint from the new place.
    if (driver) driver->GetClosestWaypoint();
    return;
  }
  StartRoutine(FadeTransfer(type, other));
}

// Runs on after TransferPlayer has returned, so the dashboard, the spawn point and the moved node
// are tested again before use. The walker and the car are placed through the player's own objects;
// `other` is used for the drone alone.
Routine BurnOutAreaTrigger::FadeTransfer(int type, Ref<Node> other) {
  const Ref<Image> fade = carDashboard ? carDashboard->resetFade : nullptr;
  if (fade) {
    Animate(fade->color.a).To(1, 0.2f).With(Ease::InOutSine);
    // Waits as long as the fade takes, so the screen is covered before anything moves.
    co_await Seconds(0.2f);
  }
  if (type == Character) {
    const Ref<Node> car = carDashboard ? carDashboard->PlayerCar : nullptr;
    if (const Ref<NetworkedCar> networked = car ? car->Find<NetworkedCar>() : nullptr)
      networked->ResetCharacterPosition();
  } else if (!spawnPoint) {
    co_return;
  } else if (type == Car) {
    if (GameManager::Instance) GameManager::Instance->PlaceLocalPlayer(*spawnPoint);
    // Follows the placing, so the camera resets to the car's new position.
    if (vehicleCamera) vehicleCamera->ResetCamera(false);
  } else if (type == Drone && other) {
    other->SetPose(spawnPoint->Position(), spawnPoint->Rotation());
  }
  // Holds the cover for half a second after the move, then clears it in 0.2 s.
  if (fade) Animate(fade->color.a).To(0, 0.2f).With(Ease::InOutSine).After(0.5f);
}

void SpeedCam::OnStart() {
  if (flash) flash->SetActive(false);
  if (speedCamUI) speedCamUI->SetActive(false);
}

// Stores the speed even when it is within the limit. The sign is dropped, so reversing counts, and
// so is the fraction: at a limit of 80, 80.9 becomes 80 and passes, while -81.5 becomes 81 and is
// caught.
bool SpeedCam::Measure(float kilometresPerHour) {
  speed = static_cast<int>(std::trunc(std::abs(kilometresPerHour)));
  return speed > speedLimit;
}

void SpeedCam::OnTriggerEnter(Collider& other) {
  if (!Tagged(other, world::PlayerTag)) return;
  const Ref<VKT_CarControllerV3> car = other.node.FindInParents<VKT_CarControllerV3>();
  if (!car) return;
  if (!Measure(car->speed)) return;
  const Ref<NetworkedCar> networked = car->node.Find<NetworkedCar>();
  // A computer car is turned down even when it is `isMine`, so only the player's own driving
  // raises the event.
  if (networked && networked->isMine && !networked->isAI) ownCarPassed.Raise();
}

void SpeedCam::Flash(float toAlpha, float seconds) {
  if (speedTicketEffect) {
    // Starts each flash from the same colour, whatever alpha the last one left behind.
    speedTicketEffect->color = Colors::White;
    Animate(speedTicketEffect->color.a).To(toAlpha, seconds);
  }
  if (flash) flash->SetActive(true);
}

// Two flashes: a short one of 0.08 s, a gap of 0.02 s, then a second whose screen effect fades to
// nothing over 1.5 s. The waits match the fades, so `flash` goes off as each ends.
Routine SpeedCam::speedTicket() {
  Flash(0.3f, 0.08f);
  co_await Seconds(0.08f);
  if (flash) flash->SetActive(false);
  co_await Seconds(0.02f);
  Flash(0, 1.5f);
  co_await Seconds(1.5f);
  if (flash) flash->SetActive(false);
}

void SpeedCam::ShowUI() {
  if (!speedCamUI) return;
  // Stops a showing still under way, or two routines would move the same elements at once.
  showing_.Stop();
  showing_ = StartRoutine(ShowUIRoutine());
}

Routine SpeedCam::Punch(Ref<UiRect> rect, float by, float seconds) {
  // Swings about its scale and settles: five swings over the time, shrinking to nothing.
  constexpr float Vibrato = 5;
  for (float t = 0; t < seconds && rect; t += Time::Delta()) {
    // With `by` 0.8, a tenth of the way through the sine is 1 and the damping 0.9, so the scale is
    // 1.72.
    const float swing = std::sin(t / seconds * Vibrato * Pi) * (1 - t / seconds);
    rect->node.SetLocalScale(Vec3(1 + by * swing));
    co_await NextFrame();
  }
  // The loop's last frame rarely falls exactly on rest, so the scale is set back outright.
  if (rect) rect->node.SetLocalScale(Vec3(1));
}

Routine SpeedCam::ShowUIRoutine() {
  speedCamUI->SetActive(true);
  if (speedText) speedText->text = Localized(fmt::format("{} km/h", speed), fmt::format("{} كم/س", speed));
  const Ref<Text> title = camTitle ? camTitle->node.Find<Text>() : nullptr;
  // Undoes the previous showing, which leaves the image turned and off to the left and the two
  // captions shifted.
  if (camImg) {
    camImg->position = {0, 0};
    camImg->node.SetLocalRotation({});
  }
  if (camSpeed) camSpeed->position = {-75, -37.5f};
  if (camTitle) camTitle->position = {120, 37.5f};
  for (const Ref<Text>& text : {speedText, title}) {
    if (text) text->color.a = 0;
  }
  co_await Punch(camImg, 0.8f, 1);
  if (camImg) {
    Animate(LocalRotationOf(camImg->node)).To(Euler(0, 0, 25), 0.5f).With(Ease::OutSine);
    Animate(camImg->position.x).To(-225, 0.5f).With(Ease::OutSine);
  }
  // Lasts as long as the turn and slide begun above, so the text appears only once the image has
  // arrived.
  co_await Punch(camImg, 1, 0.5f);
  for (const Ref<Text>& text : {speedText, title}) {
    if (!text) continue;
    Animate(text->color.a).To(1, 0.5f);
    // The fade-out starts at 7 s and ends at 7.5 s, just when the wait below runs out and the
    // panel is hidden. Change these times together.
    Animate(text->color.a).To(0, 0.5f).After(7);
  }
  // The captions drift for 8 s, longer than the panel stays, so they are still moving when it
  // disappears.
  if (camSpeed) Animate(camSpeed->position.x).To(75, 8).With(Ease::InOutSine);
  if (camTitle) Animate(camTitle->position.x).To(-15, 8).With(Ease::InOutSine);
  co_await Seconds(7.5f);
  if (speedCamUI) speedCamUI->SetActive(false);
}

}  // namespace tavix
