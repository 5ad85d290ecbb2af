#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/renderer.h"
#include "platform/capture.h"
#include "support/scene_test.h"

namespace tavix {

/// A scene with a window that needs no display, and a renderer. CaptureScreen() gives its picture.
class DrawnTest : public SceneTest {
 protected:
  explicit DrawnTest(int width = 1280, int height = 720);

  /// A main camera at `position` that looks at `target`.
  static Camera& AddCamera(Vec3 position, Vec3 target = {});
  /// An environment and a sun: see Lighting::Named.
  static Environment& AddLighting(std::string_view name);

  engine::Renderer& renderer;
};

/// For a person to look at. Makes the folders it needs.
void SavePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace tavix
