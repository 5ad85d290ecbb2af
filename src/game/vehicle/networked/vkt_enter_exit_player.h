// On the walking character: looks for a car straight ahead within reach, shows the HUD's enter button while one is
// there, and on the enter command asks that car to take the character in. Metres.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class CarDashboard;

class VKTEnterExitPlayer : public Component {
 public:
  static constexpr const char* EnterButton = "Enter Car";

  float maxRayDistance = 2;
  Vec3 RayCastOffset{0, 1, 0};
  std::string OwnerID;  ///< The character's owner in a room.
  bool isMine = false;
  Ref<CarDashboard> carDashboard;

 private:
  void OnUpdate() override;
  void OnDisable() override;
  void ShowButton(bool shown) const;
};

}  // namespace tavix
