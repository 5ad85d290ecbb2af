// Trigger volumes of the open-world maps: burnout zones, where a car may do burnouts, and out-of-bounds zones
// (`Destroyer`), which send what enters them back into the playable world. Also the speed cameras.
#pragma once

#include "platform/event.h"
#include "platform/node.h"

namespace tavix {

class CarDashboard;
class Image;
class Text;
class UiRect;
class VehicleCameraController;

/// The zone's side of the car's count of the burnout zones that it is in. The networked car holds one, so that
/// overlapping zones keep the flag until the car has left them all.
struct BurnoutZoneCount {
  int triggerCounter = 0;
  bool inBurnOutArea = false;

  /// The car came into a zone. Returns whether the HUD's burnout icon is to be shown: only for a player's car.
  bool Enter(bool ai);
  /// It left one. Returns whether the icon is to be hidden: once it has left the last.
  bool Leave();
};

/// What an out-of-bounds zone does with what enters it.
enum class OutOfBoundsAction {
  Ignore,
  FadeToSpawnPoint,  ///< With a fade, to the zone's spawn point.
  JumpToSpawnPoint,  ///< At once, without a fade: a computer car.
  ResetThroughHud,   ///< The HUD's reset: no spawn point of the zone's own.
};
/// For a car.
OutOfBoundsAction CarLeavesBounds(bool hasSpawnPoint, bool ai, bool localOrAi);

class BurnOutAreaTrigger final : public Component {
 public:
  enum TransferType { Car = 0, Character = 1, Drone = 2 };

  bool Destroyer = false;
  Ref<Node> spawnPoint;
  /// Taken once the HUD exists: until then the zone does nothing.
  Ref<CarDashboard> carDashboard;
  Ref<VehicleCameraController> vehicleCamera;

  /// Sends `other` to the spawn point: a computer car at once, the rest behind a short fade of the screen.
  void TransferPlayer(int type, Node& other);

 private:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Routine FindHud();
  bool HasHud();
  Routine FadeTransfer(int type, Ref<Node> other);
};

/// A roadside camera that measures the cars that pass it, and flashes the own car with a ticket on the HUD.
class SpeedCam final : public Component {
 public:
  Ref<Node> flash;
  Ref<Node> speedCamUI;
  Ref<Image> speedTicketEffect;
  int speed = 0;        ///< km/h, the last measured.
  int speedLimit = 60;  ///< km/h: only a car measured above it is flashed.
  Ref<UiRect> camImg, camTitle, camSpeed;
  Ref<Text> speedText;
  /// The own car went past too fast.
  Event<> ownCarPassed;

  /// Notes a passing car's speed, truncated to whole km/h, forwards or in reverse. True when it is over the limit.
  bool Measure(float kilometresPerHour);
  /// The ticket panel: the camera icon pops in, turns aside and the reading slides out under it.
  void ShowUI();
  /// The double flash: a short one, then a long one that fades.
  Routine speedTicket();

 private:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

  void Flash(float toAlpha, float seconds);
  Routine ShowUIRoutine();
  Routine Punch(Ref<UiRect> rect, float by, float seconds);

  RoutineHandle showing_;
};

}  // namespace tavix
