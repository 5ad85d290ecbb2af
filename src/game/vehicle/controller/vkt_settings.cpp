#include "game/vehicle/controller/vkt_settings.h"

#include "platform/resources.h"

namespace tavix {
namespace {

/// Held for the rest of the run once found, so that what a car changes stays changed.
template <class T>
T* Shared(std::string_view path) {
  static std::shared_ptr<T> held;
  if (!held) held = Resources::Load<T>(path);
  return held.get();
}

}  // namespace

VKT_Settings* VKT_Settings::Instance() { return Shared<VKT_Settings>("VKTAssets/VKT_Settings"); }

VKT_GroundMaterials* VKT_GroundMaterials::Instance() {
  return Shared<VKT_GroundMaterials>("VKTAssets/VKT_GroundMaterials");
}

}  // namespace tavix
