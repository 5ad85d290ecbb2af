// A frame-time read-out for the garage: the smoothed time of a frame and the frames a second it makes.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class Camera;
class Text;

class fpsGarage : public Component {
 public:
  /// Seconds, smoothed over about ten frames.
  float deltaTime = 0;
  Ref<Text> txt;
  Ref<Camera> cam;

  /// "16.7 ms (60 fps)" for a frame of 1/60 s.
  static std::string Reading(float deltaTime);

 private:
  void OnUpdate() override;
};

}  // namespace tavix
