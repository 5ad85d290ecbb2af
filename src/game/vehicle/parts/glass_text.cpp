#include "game/vehicle/parts/glass_text.h"

#include <cmath>

namespace tavix {

void GlassText::Show(std::string display) {
  shown_ = std::move(display);
  if (holder) holder->SetActive(!shown_.empty());
  Redraw();
}

void GlassText::SetColor(Color color) {
  style.color = color;
  Redraw();
}

void GlassText::Redraw() {
  if (!surface || shown_.empty()) return;
  const int width = 512, height = std::max(16, static_cast<int>(std::lround(width * size.y / size.x)));
  Picture picture(width, height);
  // As large as the strip allows: the text is shrunk only when it would not fit.
  Lettering lettering = style;
  lettering.size = height * 0.8f;
  DrawText(picture, shown_, Rect{{0, 0}, {width, height}}, lettering);
  if (!texture_) texture_ = std::make_shared<Texture>(Picture(1, 1));
  texture_->picture = std::move(picture);
  texture_->Changed();
  const MaterialPtr material = surface->OwnMaterial();
  material->texture = texture_;
}

}  // namespace tavix
