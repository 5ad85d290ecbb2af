/*
 * Paints canvases with OpenGL, those of the screen at once and those of the world through calls
 * handed out as overlays. Either way a survey becomes one draw list, which is uploaded and drawn
 * batch by batch, in order. The tools hold the OpenGL objects and are made at the first painting.
 */
#include "engine/ui/paint/canvas_painter.h"

#include <cstddef>

#include "engine/render/gl.h"
#include "engine/ui/paint/brush.h"

namespace tavix::engine {
namespace {

using Vertex = DrawList::Vertex;

void AddGraphics(const Brush& brush) {
  const Shown& shown = brush.shown;
  const Rect box = shown.Box();
  // A box whose corners have crossed has nothing left to show.
  if (shown.alpha <= 0 || box.min.x > box.max.x || box.min.y > box.max.y) return;
  brush.list.transform = shown.pressing * shown.toCanvas;
  // An infinite clip means that no mask applies.
  brush.list.clip = std::isfinite(shown.clip.min.x) ? std::optional(shown.clip) : std::nullopt;
  if (!(brush.Scale() > 0)) return;

  for (const Ref<Widget>& widget : shown.rect->Widgets()) {
    if (!widget || !widget->IsEnabled()) continue;
    const auto paint = [&](const auto& graphic) {
      if (graphic.color.a > 0) brush.Paint(graphic);
    };
    if (widget->kind == Widget::Kind::Image) paint(static_cast<const Image&>(*widget));
    if (widget->kind == Widget::Kind::Text) paint(static_cast<const Text&>(*widget));
  }
}

}  // namespace

struct CanvasPainter::Tools {
  Program plain{"canvas"}, textured{"canvas", {"TEXTURED"}};
  VertexBuffer buffer{sizeof(Vertex),
                      {{2, GL_FLOAT, offsetof(Vertex, position)},
                       {2, GL_FLOAT, offsetof(Vertex, uv)},
                       {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)}}};
  std::shared_ptr<TextureStore> textures = TextureStore::Shared();
  GlyphAtlas screenAtlas{false}, worldAtlas{true};
  DrawList list;

  void Paint(const Survey& survey, const Mat4& toClip, bool onScreen) {
    Build(survey, onScreen);
    if (list.indices.empty()) return;
    buffer.Upload(list.vertices, list.indices);
    // This blending expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Each program keeps its own matrix, so both get it before the batches switch between them.
    for (const Program* program : {&plain, &textured}) {
      program->Use();
      program->Set("toClip", toClip);
    }
    for (const DrawList::Batch& batch : list.batches) {
      (batch.texture ? textured : plain).Use();
      if (batch.texture) textures->Bind(batch.texture);
      buffer.Draw(batch.first, batch.count);
    }
    list.Clear();
  }

  void Build(const Survey& survey, bool onScreen) {
    GlyphAtlas& atlas = onScreen ? screenAtlas : worldAtlas;
    // An atlas that fills up begins again, and so must the list.
    for (int attempt = 0, generation = -1; attempt < 3 && generation != atlas.Generation(); ++attempt) {
      // Read before glyphs are added. If the atlas begins again meanwhile, the number changes and
      // another attempt follows, as earlier vertices would point at places since reused. It stops
      // after three, in case the glyphs never fit together.
      generation = atlas.Generation();
      list.Clear();
      for (const Shown& shown : survey) AddGraphics({list, atlas, shown, onScreen});
    }
  }
};

CanvasPainter::CanvasPainter() = default;
CanvasPainter::~CanvasPainter() = default;

CanvasPainter::Tools& CanvasPainter::Ready() {
  if (!tools_) tools_ = std::make_unique<Tools>();
  return *tools_;
}

void CanvasPainter::PaintScreen() {
  const Survey survey = SurveyScreen();
  if (survey.empty()) return;
  const Vec2 size = Screen::Size();
  glViewport(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
  glEnable(GL_BLEND);
  // Takes window pixels to clip space: in a width of 1280, x = 640 becomes 640 * 2 / 1280 - 1 = 0.
  Ready().Paint(survey, Compose({-1, -1, 0}, {}, Vec3(2.f / size, 1)), true);
  glDisable(GL_BLEND);
}

void CanvasPainter::CollectOverlays(const OverlayView& view, std::vector<Overlay>& overlays) {
  for (const Canvas* canvas : RunningCanvases()) {
    const Node& node = canvas->node;
    if (canvas->space != Canvas::Space::World || !(view.layers & MaskOf(node.Layer()))) continue;
    if (Distance(node.Position(), view.eye) > canvas->drawDistance) continue;
    // Includes the node's matrix, since the survey's places are in the canvas's own units.
    const Mat4 toClip = view.viewProjection * node.WorldMatrix();
    // Holds the matrix by value but the canvas and this painter by pointer, so both must outlive
    // the call. The survey is taken only when it runs.
    overlays.push_back({node.Position(), [=, this] { Ready().Paint(SurveyCanvas(*canvas), toClip, false); }});
  }
}

}  // namespace tavix::engine
