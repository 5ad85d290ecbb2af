// The cockpit, built into a car that someone may sit in, and the outside parts that hide while the camera is inside.
#pragma once

#include <vector>

#include "platform/mesh_renderer.h"

namespace tavix {

class InteriorSettings : public Component {
 public:
  Ref<MeshRenderer> hood;                 ///< The dashboard and the body seen from inside.
  int hoodMaterialIndex = 0;              ///< Its slot that is body paint.
  std::vector<int> emissiveMapsIndecies;  ///< Its slots whose glow is on at night.
  Ref<MeshRenderer> character, windshield;
  Ref<Node> steeringWheel, driverSeat, passengerSeat, interiorCamera, interiorCameraPassenger;
};

class Interiors : public Component {
 public:
  enum class Interior { Interior_1, Interior_2, Interior_3 };
  static constexpr const char* INTERIORS_PATH_PREFIX = "Interiors/";

  Interior interiorType = Interior::Interior_1;
  Ref<Node> interiorSpawn, exterior, wheels;
  Ref<Node> interior;
  Ref<InteriorSettings> settings;
  Ref<Node> streetCam, wheelCam;
  std::vector<Ref<Node>> AnimatedCameraPoints;

  static std::string PathOf(Interior type);
  void CreateInterior();
};

}  // namespace tavix
