// An engine note that follows the revs: loops of the engine at a few speeds, on and off load, pitched to the present
// speed and cross-faded. Its owner writes the engine's state into it each frame.
#pragma once

#include <vector>

#include "platform/audio.h"

namespace tavix {

class EngineSound : public Component {
 public:
  /// The engine held at one speed.
  struct Layer {
    float rpm = 0;
    Clip onLoad, offLoad;
  };

  std::vector<Layer> layers;  ///< By rising speed.
  Clip reverseClip;           ///< The gearbox's whine.
  float volume = 0.85f;
  float minDistance = 5, maxDistance = 100;
  bool interior = false;  ///< Heard through the bulkhead.
  bool allowsReverse = true;

  float rpm = 0, rpmLimit = 7000;
  float speed = 0, topSpeed = 250;  ///< In km/h.
  bool gasPressed = false, shifting = false, reversing = false;

 private:
  struct LayerSources {
    Ref<AudioSource> onLoad, offLoad;
  };

  void OnWake() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  AudioSource& AddLoop(Clip clip);
  void Drive(AudioSource& source, float level, float pitch) const;
  float LayerShare(std::size_t index) const;
  float LimiterStutter() const;

  std::vector<LayerSources> sources_;
  Ref<AudioSource> reverse_;
  float load_ = 0, heardRpm_ = 0;
};

}  // namespace tavix
