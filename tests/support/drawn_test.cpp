/*
 * Gives a test an offscreen window and a renderer before its body runs, then helpers to place a
 * camera and lighting and to store a picture. The window joins the loop ahead of the renderer, and
 * that order matters.
 */
#include "support/drawn_test.h"

#include <fstream>

#include "engine/window/window.h"

namespace tavix {
namespace {

/// As the loop's first system, the window outlives all that draw into it.
struct OffscreenWindow : engine::System {
  OffscreenWindow(int width, int height) : window(width, height, engine::Window::Mode::Offscreen) {}

  engine::Window window;
};

// A function, because the `renderer` reference must be bound in the initialiser list, yet the
// window has to be added first.
engine::Renderer& AddRenderer(engine::Loop& loop, int width, int height) {
  loop.Add<OffscreenWindow>(width, height);
  return loop.Add<engine::Renderer>(loop);
}

}  // namespace

DrawnTest::DrawnTest(int width, int height) : renderer(AddRenderer(loop, width, height)) {}

Camera& DrawnTest::AddCamera(Vec3 position, Vec3 target) {
  Node& node = Node::Create("Camera");
  node.tag = Camera::MainTag;
  node.SetPosition(position);
  node.LookAt(target);
  return node.Add<Camera>();
}

Environment& DrawnTest::AddLighting(std::string_view name) {
  const Lighting lighting = Lighting::Named(name);
  Node& node = Node::Create("Lighting");
  lighting.AddSun(node);
  return node.Add<Environment>(lighting);
}

void SavePng(const Picture& picture, const std::filesystem::path& file) {
  // Made absolute first: a bare name such as "a.png" has an empty parent path, which names no
  // folder to create.
  std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
  std::ofstream out(file, std::ios::binary);
  out << picture.EncodePng();
  // A failed open also leaves the stream failed, so this check reports it, and the test carries
  // on.
  EXPECT_TRUE(out) << "Cannot write " << file;
}

}  // namespace tavix
