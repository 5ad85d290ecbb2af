/*
 * Switches a car's lamps and turns its flares toward the camera, lets zones switch the lamps of
 * cars that leave them, and blinks the indicators. CarLight picks its state once at the start from
 * the time of day; after that LightON and LightOFF change it, and lightsOn gates the flare and
 * beam work of each update. The indicators run apart from this: HUD buttons set the flags left,
 * right and both, and a routine toggles the lamp nodes by those flags.
 */
#include "game/vehicle/parts/car_light.h"

#include <cmath>

#include "game/playscene/hud/car_dashboard.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag_audio_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/in_main_menu.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/world/lights/night_flares.h"
#include "platform/flare.h"
#include "platform/ui/controls.h"

namespace tavix {

void CarLight::OnStart() {
  car_ = node.FindInParents<VKT_CarControllerV3>();
  networkedCar_ = node.FindInParents<NetworkedCar>();
  networkedDRCar_ = node.FindInParents<Networked_DRCar>();
  // The authored sizes and brightness are kept because OnUpdate overwrites them; each frame scales
  // from these values, so changes don't pile up.
  if (flares.size() > 1 && flares[1]) orgScaleTail = flares[1]->LocalScale();
  if (flares.size() > 3 && flares[3]) orgScaleHead = flares[3]->LocalScale();
  for (std::size_t i = 0; i < 2 && i < flares.size(); ++i) {
    if (const Ref<Flare> glow = flares[i] ? flares[i]->Find<Flare>() : nullptr) tailBrightness_[i] = glow->brightness;
  }
  if (GameInstance::gameSettings.gameTime == GameTime::Day || InMainMenu()) {
    LightOFF();
  } else {
    LightON();
  }
  for (const Ref<Node>& light : NOSLights) {
    if (light) light->Destroy();
  }
}

void CarLight::Lens(float strength) {
  // The strength goes on this renderer's own material, and at 0 the lens mesh is hidden
  // altogether.
  if (mesh && !mesh->materials.empty()) mesh->OwnMaterial(0)->emissionStrength = strength;
  if (mesh) mesh->SetEnabled(strength > 0);
}

void CarLight::LightON() {
  for (const Ref<Node>& flare : flares) {
    if (flare) flare->SetActive(true);
  }
  for (const Ref<Node>& projector : projectors) {
    if (projector) projector->SetActive(true);
  }
  for (const Ref<Node>& spot : spotlights) {
    if (spot) spot->SetActive(false);
  }
  Lens(intensity);
  lightsOn = true;
}

void CarLight::LightOFF() {
  // Unlike LightON, which leaves only the spotlights dark, this puts out all three groups.
  for (const auto* group : {&flares, &projectors, &spotlights}) {
    for (const Ref<Node>& part : *group) {
      if (part) part->SetActive(false);
    }
  }
  Lens(0);
  lightsOn = false;
}

void CarLight::OnUpdate() {
  if (car_) {
    // Brake lamps light whenever the brake is pressed, day or night; reversing lamps while backing.
    const bool braking = car_->_brakeInput() > 0.1f;
    if (brakeGlow) brakeGlow->SetEnabled(braking);
    // By night the tail lamps burn low, and the brake lifts them to full: three times as bright.
    for (std::size_t i = 0; i < 2 && i < flares.size(); ++i) {
      if (const Ref<Flare> glow = flares[i] ? flares[i]->Find<Flare>() : nullptr) {
        glow->brightness = tailBrightness_[i] * (braking ? 3.f : 1.f);
      }
    }
    if (reverseGlow) reverseGlow->SetEnabled(car_->direction < 0);
  }
  // The brake and reversing lamps are handled above this return, so they work by day with the
  // other lamps off.
  if (!lightsOn) return;
  // The camera on screen: on foot, in the drone or in the car, the flares face whoever looks.
  if (!CurrentCamera(cam)) return;
  const Node& eye = cam->node;
  // 0 degrees means the camera looks the way the car points, so it sees the tail; 180 means it
  // looks at the nose. The clamp keeps a rounding error just past 1 from turning acos into NaN.
  const float angle = Degrees(std::acos(Clamp(Dot(node.Forward(), eye.Forward()), -1.f, 1.f)));
  const int count = static_cast<int>(flares.size());
  // The count is signed, and the last two entries are left to the head loop: with four flares this
  // handles 0 and 1. The tail scale is full at 0 degrees, half at 90 and nothing at 180.
  for (int i = 0; i + 2 < count; ++i) {
    if (!flares[i]) continue;
    flares[i]->LookAt(eye.Position());
    flares[i]->SetLocalScale(orgScaleTail * ((180 - angle) / 180));
  }
  for (int i = 2; i < count; ++i) {
    if (!flares[i]) continue;
    // The target is the camera's place mirrored through the flare, so a head flare turns its back
    // axis to the camera: a flare at 0 with the eye at 5 looks at -5. Its scale runs opposite to
    // the tail's.
    flares[i]->LookAt(2.f * flares[i]->Position() - eye.Position());
    flares[i]->SetLocalScale(orgScaleHead * (angle / 180));
  }
  CullProjectors(eye);
}

bool ProjectorsInView(Vec3 car, Vec3 eye, Vec3 eyeForward) {
  const Vec3 offset = car - eye;
  // The offset is not normalised, so the dot product is metres ahead of the eye, not a cosine: a
  // car 10 m aside and 1 m ahead passes, one level with the camera does not.
  return Length(offset) <= 300 && Dot(eyeForward, offset) >= 0.2f;
}

void CarLight::CullProjectors(const Node& eye) {
  // Another player's beams cost the same as the own car's, so they go out when that car is far or behind.
  Ref<Node> other;
  if (networkedDRCar_ && !networkedDRCar_->IsMine) other = networkedDRCar_->node;
  if (!other && networkedCar_ && !networkedCar_->isMine) other = networkedCar_->node;
  // The own car, or one with no networked part, keeps its beams as LightON set them.
  if (!other) return;
  const bool shown = ProjectorsInView(other->Position(), eye.Position(), eye.Forward());
  for (const Ref<Node>& projector : projectors) {
    if (projector && projector->IsActiveSelf() != shown) projector->SetActive(shown);
  }
}

void TurnLightsScript::OnTriggerExit(Collider& other) {
  const Ref<VKT_CarControllerV3> car = other.node.FindInParents<VKT_CarControllerV3>();
  if (!car || !car->chassis) return;
  // The lamps are looked up on the chassis node, not on the collider that left the zone.
  const Ref<CarLight> lights = car->chassis->Find<CarLight>();
  if (!lights) return;
  if (lightsSwitch == LightsSwitch::ON) {
    lights->LightON();
  } else {
    lights->LightOFF();
  }
}

void CarLights::OnStart() {
  if (!RLights || !LLights) return;
  RLights->SetActive(false);
  LLights->SetActive(false);
  // Both lamps start dark, since Lights toggles whatever state it finds.
  StartRoutine(Blink());
  StartRoutine(BindButtons());
}

Routine CarLights::BindButtons() {
  const Ref<NetworkedCar> networked = node.Find<NetworkedCar>();
  const Ref<Networked_DRCar> drag = node.Find<Networked_DRCar>();
  const bool offline = GameInstance::Instance && GameInstance::Instance->Offline;
  const bool own = (networked && networked->isMine) || (drag && drag->IsMine);
  // Another player's car in a room must not answer the local HUD's buttons.
  if (!own && !offline) co_return;
  // The car can start before the HUD exists, so binding waits for it.
  co_await Until([] { return static_cast<bool>(CarDashboard::Instance); });
  CarDashboard& hud = *CarDashboard::Instance;
  const auto bind = [this](const Ref<Button>& button, int light) {
    if (button) button->onClick.Subscribe(this, [this, light] { LightsTrigger(light); });
  };
  bind(hud.LeftLights, 0);
  bind(hud.RightLights, 1);
  bind(hud.HazardLights, 2);
}

Routine CarLights::Blink() {
  co_await Seconds(0.1f);
  while (true) {
    Lights();
    co_await Seconds(0.6f);
  }
}

void CarLights::Lights() {
  if (!RLights || !LLights) return;
  // Hazards and a single indicator share one toggle, so a lamp with both flags set still flips
  // only once a blink.
  if (right || both) RLights->SetActive(!RLights->IsActiveSelf());
  if (left || both) LLights->SetActive(!LLights->IsActiveSelf());
}

void CarLights::LightsTrigger(int light) {
  if (!RLights || !LLights) return;
  if (light == 0) {
    if (left) {
      left = false;
      // Blinking stops with the flag, so a lamp caught in its lit half would stay lit if it were
      // not put out here.
      LLights->SetActive(false);
    } else {
      left = true;
      right = false;
      RLights->SetActive(false);
    }
  } else if (light == 1) {
    if (right) {
      right = false;
      RLights->SetActive(false);
    } else {
      right = true;
      left = false;
      LLights->SetActive(false);
    }
  } else if (light == 2) {
    both = !both;
    // Putting both out first makes the hazards blink in step, even if one side was lit. The flags
    // left and right stay as they were, so an indicator set earlier blinks on after the hazards
    // end.
    RLights->SetActive(false);
    LLights->SetActive(false);
  }
  if (DragAudioManager::instance) DragAudioManager::instance->PlayIndicator(left || right || both);
}

}  // namespace tavix
