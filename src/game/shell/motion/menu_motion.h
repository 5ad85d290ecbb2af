// Interface pieces that slide or fade as one of the drive's side menus opens and closes.
#pragma once

#include "platform/curve.h"
#include "platform/node.h"

namespace tavix {

class Button;
class CarDashboard;
class Image;
class Text;
class UiRect;

/// Slides from where it stands to `endPos` while the menu on its side is open, and back when it closes.
class Move : public Component {
 public:
  Vec2 startPos{0}, endPos{0};
  float duration = 0.2f, startDelay = 0, endDelay = 0;
  Ease easeType = Ease::OutQuad;
  Ref<UiRect> recTr;
  bool isRightMenu = false;
  /// The element is an on-screen control, moved by that control's own rectangle.
  bool isETC = false;
  Ref<Button> button;

 private:
  void OnWake() override;
  UiRect* Moved() const;
  void Opened(bool isRight);
  void Closed(bool isRight);
};

/// Fades out while the menu on its side is open, and back in when it closes.
class Fade : public Component {
 public:
  Ref<Image> image;
  Ref<Text> text;
  float duration = 0.2f, startDelay = 0, endDelay = 0;
  Ease easeType = Ease::OutQuad;
  bool isRightMenu = false;
  Ref<CarDashboard> carDashboard;

 private:
  void OnWake() override;
  void FadeTo(float alpha, float delay);
};

}  // namespace tavix
