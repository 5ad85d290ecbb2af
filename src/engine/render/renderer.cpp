/*
 * Draws a frame: cameras with a render texture first, then the one on screen, whose view may show
 * those textures. Each view is culled into solid and see-through surfaces, gets its lamp and
 * shadow maps if due, publishes its shared values and is painted in the order solid, sky,
 * see-through. The OpenGL objects are made on first use, and the surface lists are reused from
 * view to view. The screen's view passes through Finisher, while Photograph skips it.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/blend_pass.h"
#include "engine/render/finisher.h"
#include "engine/render/lamp_map.h"
#include "engine/render/shadow_map.h"
#include "engine/render/sky_painter.h"
#include "platform/input.h"
#include "platform/render_texture.h"

namespace tavix::engine {
namespace {

Renderer* active = nullptr;

void ResetState() {
  for (const GLenum state : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_DITHER}) {
    glDisable(state);
  }
  // glClear obeys the depth mask, so it must be on before a view is cleared.
  glDepthMask(true);
  glDepthFunc(GL_LEQUAL);
}

void Clear(Color color, GLbitfield buffers) {
  // Alpha is multiplied in: red 1 at alpha 0.5 clears to 0.5.
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(buffers);
}

}  // namespace

struct Renderer::Passes {
  void Cull(const View& view);
  /// A null target is the window.
  void DrawView(const View& view, const Framebuffer* target);

  std::shared_ptr<TextureStore> textures = TextureStore::Shared();
  Buffer uniforms;
  SurfacePainter painter;
  LampMap lamps;
  ShadowMap shadows;
  SkyPainter sky;
  BlendPass blend;
  Finisher finisher;
  std::vector<Surface> solid, seeThrough;
  // Adds up over a frame's views, shadows included, until Draw sets it back to 0.
  int triangles = 0;
};

void Renderer::Passes::Cull(const View& view) {
  const float minPixels = view.inScene ? Budget::Current().minPixels : 0;
  const float standingReach = view.inScene ? Budget::Current().standingReach : Infinity;
  solid.clear();
  for (const MeshRenderer* renderer : *view.meshes) {
    const Bounds& bounds = renderer->WorldBounds();
    if (!view.Shows(renderer->node) || !view.frustum.Touches(bounds)) continue;
    const float distance = DistanceTo(bounds, view.eye);
    // Size is judged by the box's diagonal: 0.5 m at 20 pixels per metre counts as 10 pixels.
    if (Length(bounds.Size()) * view.PixelsPerMetre(distance) < minPixels) continue;
    // The reach cuts off just shadow casters without a drawDistance of their own.
    if (distance > standingReach && renderer->castsShadow && renderer->drawDistance == Infinity) continue;
    if (renderer->IsShownFrom(view.eye, view.zoom)) AddSurfaces(*renderer, distance, solid);
  }

  seeThrough.clear();
  std::erase_if(solid, [&](const Surface& surface) {
    if (IsSolid(*surface.material)) return false;
    seeThrough.push_back(surface);
    // Solid surfaces keep the distance to the box's nearest point, which is 0 for any box around
    // the eye; centres still tell such boxes apart.
    seeThrough.back().distance = Distance(surface.renderer->WorldBounds().Center(), view.eye);
    return true;
  });
  SortSolid(solid);
}

void Renderer::Passes::DrawView(const View& view, const Framebuffer* target) {
  ResetState();
  textures->SetAnisotropy(Budget::Current().anisotropy);
  Cull(view);
  sky.Prepare(view);
  FrameBlock frame(view);
  const SurfacePass pass{.shadows = view.shadowRadius > 0,
                         .softShadows = Budget::Current().softShadows,
                         .lamps = view.inScene && lamps.Draw(view, frame),
                         .fog = view.lighting.fog.enabled,
                         .upsideDown = view.upsideDown};
  glEnable(GL_DEPTH_TEST);
  if (pass.shadows) triangles += shadows.Draw(view, painter, uniforms, frame);
  // Waits until the lamp origin is in the frame and the shadow pass has finished with the same
  // buffer.
  Publish(frame, uniforms);

  // Bound this late because the lamp map binds a framebuffer of its own.
  target ? target->Bind() : BindWindow();
  Clear(view.background, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  triangles += painter.Draw(solid, pass);
  if (view.drawsSky) sky.Draw(view);
  triangles += blend.Draw(view, seeThrough, pass, painter);
  ResetState();
}

Renderer::Renderer(Loop& loop) : loop_(loop) { active = this; }

Renderer::~Renderer() { active = nullptr; }

Renderer* Renderer::Active() { return active; }

Renderer::Passes& Renderer::Ready() {
  if (!passes_) passes_ = std::make_unique<Passes>();
  return *passes_;
}

void Renderer::Draw() {
  Passes& passes = Ready();
  passes.triangles = 0;
  passes.painter.Sweep();
  for (const Camera* camera : Camera::Running()) {
    if (!camera->target) continue;
    passes.DrawView(View::Of(*camera, camera->PixelSize(), true), &passes.textures->TargetOf(camera->target));
  }

  if (const Ref<Camera> camera = Camera::OnScreen()) {
    // Begin runs before the view is drawn, and Finish must follow to bring it to the window.
    passes.DrawView(View::Of(*camera, Screen::Size(), false), passes.finisher.Begin(Screen::Size()));
    passes.finisher.Finish(*camera);
  } else {
    ResetState();
    BindWindow();
    Clear(Colors::Black, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
}

Picture Renderer::Photograph(const View& view) {
  const int width = view.pixels.x, height = view.pixels.y;
  const Framebuffer target(width, height, Framebuffer::Kind::ColorAndDepth);
  const Framebuffer samples(width, height, Framebuffer::Kind::Multisampled);
  Ready().DrawView(view, &samples);
  // Multisampled pixels cannot be read directly, so they are resolved into target, which is then
  // bound for reading.
  samples.CopyTo(target.Id());
  target.Bind();
  Picture picture = ReadPixels(width, height);
  BindWindow();
  return picture;
}

Picture Renderer::PhotographScreen() {
  loop_.Draw();
  Picture picture = ReadPixels(Screen::Size().x, Screen::Size().y);
  // ReadPixels puts the lowest row first, so rows are swapped about the middle: of 5, 0 with 4 and
  // 1 with 3, while 2 stays.
  for (int y = 0; y < picture.height / 2; ++y) {
    std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + picture.width, &picture.At(0, picture.height - 1 - y));
  }
  for (Color32& pixel : picture.pixels) pixel.a = 255;
  return picture;
}

int Renderer::TriangleCount() const { return passes_ ? passes_->triangles : 0; }

}  // namespace tavix::engine
