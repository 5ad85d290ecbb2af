// Pictures of the game, drawn inside the call. With no renderer running they are blank, and of the size asked for.
#pragma once

#include "platform/camera.h"
#include "platform/environment.h"
#include "platform/texture.h"

namespace tavix {

/// The screen as it would look now, with the interface.
Picture CaptureScreen();

/// What a camera sees, without the screen's interface.
Picture CaptureCamera(const Camera& camera, int width, int height);

/// How to photograph a model by itself.
struct Portrait {
  int width = 512, height = 288;
  Quat view = Euler(12, 215, 0);  ///< The camera's rotation, relative to the model's.
  float fieldOfView = 24;
  float fill = 0.92f;  ///< How much of the picture the model takes up.
  Color background = Colors::Clear;
  Lighting lighting = Lighting::Named("Studio");  ///< Its sun turns with the camera.
};

/// The meshes on the switched-on nodes at and below `model`, framed to fit, with smooth edges. The model itself may be
/// inactive, so that it neither wakes nor shows in the scene.
Picture CaptureModel(const Node& model, const Portrait& portrait = {});

}  // namespace tavix
