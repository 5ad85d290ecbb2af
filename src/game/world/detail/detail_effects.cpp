/*
 * Fits a scene's extras to the player's detail level and drives effects that depend on the car's
 * speed. The shader switch removes costly objects at start and later swaps materials when the
 * level crosses the border of Low. Light shafts and motion blur destroy themselves below High;
 * otherwise they, like the blending surfaces, start a routine that waits for the player's car.
 * Until that routine has stored the car, their per-frame updates have nothing to work from and
 * leave the picture and material unblended. The light gate stands apart and reacts to trigger
 * contacts alone.
 */
#include "game/world/detail/detail_effects.h"

#include <cmath>

#include "game/drone/drone_controller.h"
#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/world/tag_of.h"
#include "game/world/world_marks.h"
#include "platform/blob_shadow.h"
#include "platform/camera.h"
#include "platform/image_effects.h"
#include "platform/light.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"

namespace tavix {
namespace {

using Level = PlayerSettings::LevelOfDetail;

Level DetailLevel() { return GameInstance::playerSettings.levelOfDetail; }

/// A shadow projector goes alone; anything else goes whole.
void RemoveElement(const Ref<Node>& element) {
  if (!element) return;
  // Destroying the projector component keeps the node and whatever else it carries, while other
  // elements lose the entire node.
  if (const Ref<BlobShadow> projector = element->Find<BlobShadow>()) {
    projector->Destroy();
  } else {
    element->Destroy();
  }
}

}  // namespace

void AutoMobileShaderSwitch::OnStart() {
  const Level level = DetailLevel();
  // Recorded before the early return, since SwitchShaders compares against it at High too.
  wasLow = level == Level::Low;
  if (level == Level::High) return;
  // Medium and Low both lose the high-quality elements; Low then loses the medium ones as well.
  for (const Ref<Node>& element : highQualityElements) RemoveElement(element);
  if (level == Level::Low) {
    for (const Ref<Node>& element : mediumQualityElements) RemoveElement(element);
  }
}

void AutoMobileShaderSwitch::SwitchShaders() {
  const bool low = DetailLevel() == Level::Low;
  // A swap happens only when the level crosses the border of Low. Going from Medium to High, or
  // calling this twice at the same level, changes nothing.
  if (!low && wasLow) {
    SwitchShadersToHigh();
  } else if (low && !wasLow) {
    SwitchShadersToLow();
  }
}

void AutoMobileShaderSwitch::SwitchShadersToLow() {
  ReplacementPass();
  wasLow = true;
}

void AutoMobileShaderSwitch::SwitchShadersToHigh() {
  ReplacementPass();
  wasLow = false;
}

namespace {

const char* ShadingName(Material::Shading shading) {
  switch (shading) {
    case Material::Shading::Unlit:
      return "Unlit";
    case Material::Shading::Lit:
      return "Lit";
    case Material::Shading::Glossy:
      return "Glossy";
  }
  return "";
}

}  // namespace

void AutoMobileShaderSwitch::ReplacementPass() {
  // The renderers are gathered on the first pass and reused afterwards, so those created later are
  // not covered and those gone since are skipped as null. The old and new lists are cleared
  // together because they are paired by index.
  if (!alreadyChanged) {
    renderers_ = Scene::FindAll<MeshRenderer>(Search::All);
    Log::Info("{} renderers", renderers_.size());
    oldMaterials_.clear();
    newMaterials_.clear();
  }
  int slots = 0;
  // Definitions apply in order and see the results of earlier ones. With Glossy to Lit followed by
  // Lit to Unlit, a Glossy slot is first given a Lit clone, which the second definition then
  // replaces with an Unlit one.
  for (const ReplacementDefinition& definition : replacements) {
    for (const Ref<MeshRenderer>& renderer : renderers_) {
      // Cars and drones keep their own look.
      if (!renderer || renderer->node.FindInParents<VKT_CarControllerV3>() ||
          renderer->node.FindInParents<Drone_Controller>())
        continue;
      std::vector<MaterialPtr>& materials = renderer->materials;
      for (std::size_t slot = 0; slot < materials.size(); ++slot) {
        const MaterialPtr& material = materials[slot];
        if (!material || material->shading != definition.original) continue;
        std::size_t index = 0;
        while (index < oldMaterials_.size() && oldMaterials_[index] != material) ++index;
        // A material is cloned once and the clone is shared by all slots that wore it: three
        // renderers with one material count as three slots but one new material. Changing the
        // original instead would also alter the cars and drones that use it.
        if (index == oldMaterials_.size()) {
          oldMaterials_.push_back(material);
          auto clone = std::make_shared<Material>(*material);
          clone->shading = definition.replacement;
          clone->name = material->name + " (Clone)";
          newMaterials_.push_back(clone);
        }
        Log::Info("replacing {} renderer {} with {}", renderer->node.name, slot, newMaterials_[index]->name);
        materials[slot] = newMaterials_[index];
        ++slots;
      }
    }
  }
  Log::Info("{} material instances replaced", slots);
  Log::Info("{} materials replaced", newMaterials_.size());
  for (std::size_t i = 0; i < oldMaterials_.size(); ++i) {
    Log::Info("{} ({}) replaced with {} ({})", oldMaterials_[i]->name, ShadingName(oldMaterials_[i]->shading),
              newMaterials_[i]->name, ShadingName(newMaterials_[i]->shading));
  }
  alreadyChanged = true;
}

// `speed` is the span above `speedOffset`, not the car's speed, and must not be 0 because it
// divides. With the defaults, 60 km/h by day gives t = (60 - 20) / 80 = 0.5, hence exposure 1,
// density 0.175 and weight 0.85. At `speedOffset` the density is 0.
VolumetricImageEffect::Values VolumetricImageEffect::At(float carSpeed, bool day) const {
  const float t = (carSpeed - speedOffset) / speed;
  return {Lerp(1.f, day ? _exposureDay : _exposureNight, t), Lerp(0.f, day ? _densityDay : _densityNight, t),
          Lerp(1.f, day ? _weightDay : _weightNight, t)};
}

void VolumetricImageEffect::OnStart() {
  if (DetailLevel() != Level::High) {
    Destroy();
    return;
  }
  StartRoutine(WaitForCar());
}

Routine VolumetricImageEffect::WaitForCar() {
  // The dashboard and its car may appear after this component starts. The time of day is read
  // after the wait, so a choice made in the meantime still counts.
  co_await Until([] { return CarDashboard::Instance && CarDashboard::Instance->PlayerController; });
  isDay_ = GameInstance::gameSettings.gameTime == GameTime::Day;
  car_ = CarDashboard::Instance->PlayerController;
  effect_ = node.FindOrAdd<LightShaftsEffect>();
}

void VolumetricImageEffect::OnLateUpdate() {
  if (!car_ || !effect_) return;
  const Values values = At(car_->speed, isDay_);
  // These three fields are overwritten on each update, so values set on them by hand do not last;
  // decay, clamp and samples are passed on as set.
  exposure = values.exposure;
  density = values.density;
  weight = values.weight;
  effect_->exposure = exposure;
  effect_->decay = decay;
  effect_->density = density;
  effect_->weight = weight;
  effect_->clamp = clamp;
  effect_->samples = samples;
}

// The speed part reaches `maxBlur` at 120 km/h, and the view part then scales it from 0 at the
// limit to 1 when looking straight along the travel. With the defaults, 70 km/h gives 50 / 400 =
// 0.125, and a dot product of 0.925 halves that to 0.0625. The absolute value treats looking
// backward like looking forward. `maxDotProductDifference` must stay below 1, or the division
// breaks down.
float MotionBlur::Blur(float carSpeed, float lookAlongTravel, float maxBlur, float maxDotProductDifference) {
  float blur = Clamp((carSpeed - 20) / (100 / maxBlur), 0, maxBlur);
  const float d = std::abs(lookAlongTravel);
  blur = d >= maxDotProductDifference ? blur * (d - maxDotProductDifference) / (1 - maxDotProductDifference) : 0;
  return Clamp(blur, 0, 0.92f);
}

void MotionBlur::OnStart() {
  if (DetailLevel() != Level::High) {
    Destroy();
    return;
  }
  StartRoutine(WaitForCar());
}

Routine MotionBlur::WaitForCar() {
  const Ref<VehicleCameraController> rig = FindInParents<VehicleCameraController>();
  if (!rig) co_return;
  // The wait also ends when the rig disappears, so the routine cannot hang on a dead camera; the
  // check after it keeps the target from being read through a null rig.
  co_await Until([rig] { return !rig || (rig->target && rig->target->FindInChildren<VKT_CarControllerV3>()); });
  if (!rig) co_return;
  car_ = rig->target->FindInChildren<VKT_CarControllerV3>();
  effect_ = node.FindOrAdd<MotionBlurEffect>();
  ready_ = true;
}

void MotionBlur::OnLateUpdate() {
  if (!effect_) return;
  float blur = 0;
  if (ready_ && car_ && car_->rigid) {
    const Vec3 velocity = car_->rigid->velocity;
    // A nearly still car has no usable direction to normalise, so it counts as looking across the
    // travel, which normally means no blur.
    const float along = Length(velocity) > 0.01f ? Dot(node.Forward(), Normalized(velocity)) : 0;
    blur = Blur(car_->speed, along, maxBlur, maxDotProductDifference);
  }
  // Written even without a car, so the blur falls to 0 instead of holding its last amount.
  effect_->amount = blur;
}

void MotionBlur::OnDisable() {
  // Updates stop while the component is disabled, so the last blur would otherwise stay on the
  // picture.
  if (effect_) effect_->amount = 0;
}

void SolidToMotion::OnStart() {
  if (const Ref<MeshRenderer> renderer = Find<MeshRenderer>(); renderer && !renderer->materials.empty()) {
    material_ = renderer->materials.front();
    // A copy by value, taken before any blending. Each update blends from this fixed start rather
    // than from the changed material, so the look returns exactly when the car stops.
    solid_ = *material_;
  }
  StartRoutine(WaitForCar());
}

Routine SolidToMotion::WaitForCar() {
  // The ordinary dashboard's car is preferred, and the drag race's is looked for when there is
  // none. The lambda lives in the routine's frame, so the reference held by the wait below stays
  // valid.
  const auto playerCar = []() -> Ref<VKT_CarControllerV3> {
    if (CarDashboard::Instance && CarDashboard::Instance->PlayerController) {
      return CarDashboard::Instance->PlayerController;
    }
    if (DR_CarDashboard::Instance && DR_CarDashboard::Instance->playerCar) {
      return DR_CarDashboard::Instance->playerCar->node.FindInChildren<VKT_CarControllerV3>();
    }
    return nullptr;
  };
  co_await Until([&playerCar] { return bool(playerCar()); });
  car_ = playerCar();
}

void SolidToMotion::OnUpdate() {
  if (!car_ || !material_ || !motionLook) return;
  blend_ = BlendAt(car_->speed);
  const Material& motion = *motionLook;
  material_->color = Lerp(solid_.color, motion.color, blend_);
  material_->emission = Lerp(solid_.emission, motion.emission, blend_);
  material_->emissionStrength = Lerp(solid_.emissionStrength, motion.emissionStrength, blend_);
  material_->gloss = Lerp(solid_.gloss, motion.gloss, blend_);
  material_->textureScale = Lerp(solid_.textureScale, motion.textureScale, blend_);
}

void TD_LightChange::OnTriggerEnter(Collider& other) {
  if (TagOf(other) == world::PlayerTag) TurnTo(Color(0.122f, 0.878f, 1, 1));
}

void TD_LightChange::OnTriggerExit(Collider& other) {
  if (TagOf(other) == world::PlayerTag) TurnTo(Color(1, 0.122f, 1, 1));
}

// Both handlers pass fixed colours, so the colour the light had at the start does not come back
// after a car has passed.
void TD_LightChange::TurnTo(Color color) {
  if (lightSource) Animate(lightSource->color).To(color, 0.2f);
}

}  // namespace tavix
