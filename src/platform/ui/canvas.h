// The root of a tree of widgets, and the widgets that act on all that is below them.
#pragma once

#include "platform/ui/rect.h"

namespace tavix {

/// A disabled canvas is neither drawn nor touched, but its nodes stay active. One may lie inside another.
class Canvas final : public Widget {
 public:
  enum class Space {
    Screen,  ///< Fills the window.
    World,   ///< As large as its rectangle, in the node's own x and y, read looking along its z. Takes no pointer.
  };

  Space space = Space::Screen;
  /// Higher lies on top. Inside another canvas it is added to that one's, and any but 0 escapes the masks above.
  int sortOrder = 0;
  /// A screen canvas is scaled so that this much just fits; the window's shape widens or heightens it.
  Vec2 referenceSize{1280, 720};
  /// From 0 to 1: the scale follows the window's width, its height, or lies between them (on a scale of powers of
  /// two), whatever that leaves out. Below 0, the reference just fits.
  float matchWidthOrHeight = -1;
  /// A world canvas is not drawn from further away than this, in metres.
  float drawDistance = 80;

  Canvas() : Widget(Kind::Canvas) {}

  /// Window pixels to a unit.
  float Scale() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Fades or locks its node and everything below.
class CanvasGroup final : public Widget {
 public:
  float alpha = 1;  ///< Multiplies. At 0 the widgets still take the pointer.
  bool interactable = true;
  bool blocksPointer = true;

  CanvasGroup() : Widget(Kind::Group) {}
};

/// What lies below its node is drawn and touched only inside its rectangle.
class Mask final : public Widget {
 public:
  Mask() : Widget(Kind::Mask) {}
};

/// Whether a widget would take a touch at this point of the window.
bool IsOverUi(Vec2 point);
/// The same for where the mouse or the last touch is.
bool IsPointerOverUi();
/// The node of the widget that would take a touch at this point, if any.
Ref<Node> UiNodeAt(Vec2 point);

}  // namespace tavix
