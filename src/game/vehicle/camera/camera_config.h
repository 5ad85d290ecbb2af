// How close and how high the close and high chase cameras sit behind this car, measured from its body.
#pragma once

#include "platform/node.h"

namespace tavix {

class CameraConfig : public Component {
 public:
  struct Follow {
    float height = 1.6f, distance = 5.5f;     ///< Metres.
    float heightDamp = 10, rotationDamp = 3;  ///< Per second.
  };

  Follow closeFollow, highFollow;

  /// Both from the bounds of the car's first body panel.
  void SetAllCams();
  void SetCloseFollow();
  void SetHighFollow();

 private:
  bool BodyBounds(Bounds& bounds) const;
};

/// The vehicle kit's follow distance for this car: by itself, measured from the car's body when it is made.
class VKT_CameraConfig : public Component {
 public:
  bool automatic = true;
  float distance = 10, height = 5;  ///< Metres.

  /// Gives the scene's follow camera this car's distance and height.
  void SetCameraSettings();

 private:
  void OnWake() override;
};

}  // namespace tavix
