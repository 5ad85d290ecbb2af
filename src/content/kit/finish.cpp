/*
 * Holds the finishes that the widgets share: Dress and Hollow restyle an image that exists, while
 * AddFace makes one.
 */
#include "content/kit/finish.h"

namespace tavix::ui {

void Dress(Image& face, Look look) {
  constexpr Image::Gradient Sheen{Colors::White, {0.8f, 0.76f, 0.76f}};
  face.gradient = Sheen;
  face.border = 1;
  // Only Primary writes a shadow. With any other look the image keeps the one it had, which the
  // joystick's thumb relies on.
  switch (look) {
    case Primary:
      face.color = Color::Hex(0xFF7A2E);
      face.borderColor = Color::Hex(0xFF9A5C);
      face.shadow = {Theme::Accent.WithAlpha(0.4f), 18, 5};
      break;
    case Secondary:
      face.color = Color::Hex(0x252F42, 0.94f);
      face.borderColor = Color::Hex(0x3A4860);
      break;
    case Danger:
      face.color = Color::Hex(0x4A1C22, 0.94f);
      face.borderColor = Theme::Bad.Scaled(0.8f);
      break;
    case Bare:
      face.color = Theme::Raised.WithAlpha(0);
      break;
  }
}

void Hollow(Image& image) {
  image.color = Theme::Sunken;
  image.border = 1;
  image.borderColor = Theme::Line;
}

Image& AddFace(Node& node) {
  Image& face = node.Add<Image>();
  face.cornerRadius = Theme::Corner;
  return face;
}

}  // namespace tavix::ui
