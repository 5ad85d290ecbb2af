// Rain, as chosen for the match or by the room: made once when the scene starts, and carried along by whichever camera
// is in use.
#pragma once

#include <vector>

#include "platform/environment.h"
#include "platform/material.h"
#include "platform/node.h"

namespace tavix {

enum class GameWeather;

class StartWeather final : public Component {
 public:
  /// The rain. Its first box collider marks the emitter, which follows the camera.
  Template weather;
  Ref<Node> rainSunTransform, rainMoonTransform;  ///< The sun's direction in rain, by day and by night.
  Sky rainSkybox, rainSkyboxNight;
  /// The sun and ambient light under the rain's clouds, by day and by night.
  Lighting rainLight, rainLightNight;
  /// Darkened and glossy in rain: wet roads and pavements.
  std::vector<MaterialPtr> wetMaterials;

  bool rainEnabled = false;
  Ref<Node> instance, emitter;

  /// Moves the emitter under `parent`: 5 m above its place in the weather when `startCam`, else `forwardTranslate`
  /// ahead of the parent and 3 m up.
  void SwitchParent(Node& parent, bool startCam, float forwardTranslate);

  /// The match's weather: the room's "w" in a room, else the settings'.
  static GameWeather ChosenWeather();

 private:
  void OnStart() override;
};

/// The darker, glossier look of a surface in rain.
void Wet(Material& material);

}  // namespace tavix
