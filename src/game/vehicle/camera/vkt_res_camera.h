// Who hears the engine: the own car carries its own ears, which hear its engine from inside the cockpit when the rig
// films from there and from outside otherwise; when a roadside camera films, the rig's own ears hear the car pass.
#pragma once

#include <optional>

#include "game/playscene/camera/vehicle_camera_controller.h"
#include "platform/audio.h"
#include "platform/node.h"

namespace tavix {

class VKT_RES_camera final : public Component {
 public:
  /// The driving rig, whose modes choose the sound set; absent where the controller's own follow camera films.
  Ref<VehicleCameraController> vktCamera;
  /// The node of the rig, or else of the follow camera.
  Ref<Node> vktCarCamera;
  Ref<AudioListener> stockAudioListener;  ///< The rig's own ears, off while the car's are on.
  Ref<Node> exteriorSounds, interiorSounds;
  int currentCamera = 0;  ///< The sound set chosen last, 1..5.
  bool isMine = false;

  /// The car's own ears; made when the own car has registered.
  Ref<AudioListener> OwnListener() const { return ownListener_; }
  void ToggleStockAudioListener(bool enabled);
  /// The sound set for a mode of the rig, or none where the mode keeps the present one.
  static std::optional<int> SoundSetOf(VehicleCameraController::Mode mode);

 private:
  int Order() const override { return 110; }  ///< After the rig has taken its mode.
  void OnWake() override;
  void OnLateUpdate() override;
  Routine Register();
  void Choose(int set);

  Ref<AudioListener> ownListener_;
  std::optional<VehicleCameraController::Mode> lastMode_;
};

}  // namespace tavix
