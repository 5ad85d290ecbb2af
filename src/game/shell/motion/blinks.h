// Graphics whose alpha breathes: a blink, a slow glow, and a button that fades back once it is let go.
#pragma once

#include "platform/node.h"

namespace tavix {

class Graphic;
class Image;

/// Fades to nothing and back, a second each way, for ever.
class FadeAuto : public Component {
 public:
  Ref<Graphic> graphicComponent;

 private:
  void OnStart() override;
  void FadeTo(float alpha);
};

/// Pulses its image, `fadeTime` each way, for ever.
class Glow : public Component {
 public:
  float fadeTime = 0.8f;

 private:
  void OnStart() override;
};

/// Clear while pressed, and faint a while after it was let go.
class FadeUIButton : public Component {
 public:
  Ref<Image> image;

 private:
  void OnStart() override;
  void FadeTo(float alpha, float seconds, float delay = 0);
};

}  // namespace tavix
