// The drone mode of the open world: shown, the panel takes control from the parked car, puts the drone 2 m above it
// and films it with the drone camera; its two sticks fly it, and the on-board overlay has a zoom and a pitch slider.
// Offline the one drone is made on the first launch; in a room it is the car's own copy, which every player sees.
#pragma once

#include <string>
#include <vector>

#include "game/playscene/player_info.h"
#include "platform/node.h"

namespace tavix {

class Camera;
class Drone_Camera;
class Drone_Controller;
class Joystick;
class NetworkedCar;
class Text;
class VKT_CarControllerV3;
class UiRect;

class DroneControl : public Component {
 public:
  struct MinMaxLimits {
    float min = 0, max = 0;
  };

  Ref<Node> carTouchpad, carUI;
  /// x turns, y drives; x strafes, y lifts.
  Ref<Joystick> rightJoystick, leftJoystick;
  Ref<Camera> droneCamera;
  Ref<Node> fpsUI;
  MinMaxLimits zoomImageLimits;
  Ref<UiRect> zoomImage;
  Ref<Text> zoomText;
  MinMaxLimits rightSliderLimits;
  Ref<UiRect> rightSlider;
  MinMaxLimits leftSliderLimits;
  Ref<UiRect> leftSlider;
  /// The play's players' cars, taken as the drone goes up; the first is the own car.
  std::vector<PlayerInfo> players;
  Ref<Node> mainCam;
  Ref<Node> drone;
  Ref<Drone_Controller> droneScript;
  Ref<Node> trafficSpawnner;
  Ref<NetworkedCar> playerCar;

  /// Back to the car.
  void DisableDrone();
  void ShowHideFPSuI(bool isFPS);
  /// `d`: the horizontal drag since the last event, pixels.
  void RightSliderDrag(float d);
  void LeftSliderDrag(float d);

  Drone_Camera* CameraScript() const;

 private:
  void OnEnable() override;
  /// The own car's controller, from the players' list.
  Ref<VKT_CarControllerV3> LocalController() const;
  void CreateDrone(Node& car);
  void ConnectJoysticks();
  void SwitchCamera(bool droneOn);
  void RightStick(float x, float y);
  void LeftStick(float x, float y);

  bool connected_ = false;
};

}  // namespace tavix
