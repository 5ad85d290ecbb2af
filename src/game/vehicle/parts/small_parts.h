// Small parts that a car or scene may carry: a rotation held fixed, a shadow that keeps pointing down under its car,
// a suspension arm that swings with its wheel, a rear-view mirror that runs only while its car is driven, a trailer,
// a first-person way in and out, a seated driver who moves with the car, and a key that reloads the scene. Degrees,
// metres, newtons.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Camera;
class Rigidbody;
class VKT_CarControllerV3;
class WheelCollider;

/// Keeps its node at the local rotation it had when made.
class VKT_LockRot : public Component {
 private:
  void OnWake() override { rotation_ = node.LocalRotation(); }
  void OnLateUpdate() override { node.SetLocalRotation(rotation_); }

  Quat rotation_;
};

/// Keeps a shadow pointing straight down while it turns with its car's yaw.
class VKT_ShadowRotConst : public Component {
 private:
  void OnLateUpdate() override;
};

/// Swings an arm about its local x axis by the wheel's travel: `angleFactor` degrees per metre from full droop.
class VKT_SuspensionArm : public Component {
 public:
  Ref<WheelCollider> wheel;
  float angleFactor = 40, offset = 0;

  /// The wheel's travel up from full droop, in metres, for a contact `distance` below the top of travel.
  static float Travel(float suspensionDistance, float distance);

 private:
  void OnWake() override { rest_ = node.LocalRotation(); }
  void OnPhysicsStep() override;

  Quat rest_;
};

/// A rear-view mirror's camera, on only while its car may be driven.
class VKT_Mirror : public Component {
 public:
  Ref<Camera> mirrorCamera;

 private:
  void OnStart() override;
  void OnUpdate() override;

  Ref<VKT_CarControllerV3> car_;
};

/// A trailer hitched to a truck: its wheels on each side are kept level by anti-roll forces, and each is driven with
/// the truck's gas times a tenth of its engine torque.
class VKT_TruckTrailer : public Component {
 public:
  Ref<VKT_CarControllerV3> truck;
  float antiRoll = 5000;  ///< N per metre of difference in travel.
  std::vector<Ref<WheelCollider>> leftWheels, rightWheels;

 private:
  /// After any controller of its own, before the wheels roll.
  int Order() const override;
  void OnStart() override;
  void OnPhysicsStep() override;

  Ref<Rigidbody> body_;
};

/// Getting a first-person player object in and out of a car with the enter key: inside, the player is hidden and
/// the car's camera, dashboard and controls are on; out, the player stands at the car's "Get Out Position".
class VKTEnterExitCar : public Component {
 public:
  Ref<Node> player;
  Ref<Node> carCamera;
  bool inside = false;

  void GetIn();
  void GetOut();

 private:
  void OnWake() override;
  void OnUpdate() override;

  Ref<VKT_CarControllerV3> car_;
  Ref<Node> getOut_;
};

/// A seated driver figure moved by its car: the hands turn with the steering, the right hand goes to the lever while
/// the gearbox shifts, the body braces at a crash and the head looks back while reversing. The four values, under the
/// names the template gives them, are the figure's animation parameters; the limbs it poses itself may be absent.
class VKT_CharacterController : public Component {
 public:
  std::string driverSteeringParameter = "Steering", driverShiftingGearParameter = "ShiftingGear",
              driverDangerParameter = "Danger", driverReversingParameter = "Reversing";
  Ref<Node> leftArm, rightArm, head, torso;
  float armTurn = 90;    ///< At full lock, about the arms' forward axis.
  float leverTurn = 35;  ///< The right arm down to the lever.
  float lookBack = 70;   ///< The head's turn while reversing.
  float brace = 15;      ///< The torso thrown back at a crash.

  /// -1..1 steering, 0..1 for the others; 0 for a name it does not have.
  float Parameter(std::string_view name) const;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void Pose();

  Ref<VKT_CarControllerV3> car_;
  std::map<std::string, float, std::less<>> parameters_;
  float steer_ = 0, danger_ = 0, look_ = 0, lever_ = 0;
  Quat leftRest_, rightRest_, headRest_, torsoRest_;
};

/// Loads the scene again when R is let go.
class VKTResetScene : public Component {
 private:
  void OnUpdate() override;
};

}  // namespace tavix
