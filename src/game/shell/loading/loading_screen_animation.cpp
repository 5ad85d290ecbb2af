/*
 * Shows slowly drifting pictures and a tip for as long as the node is enabled. Enabling picks a
 * random picture and starts a cycle: NextImage pans the current picture, and the end of the pan
 * calls CrossFade, which brings in another and calls NextImage again. The cycle has no end of its
 * own; disabling stops it by stopping the tweens.
 */
#include "game/shell/loading/loading_screen_animation.h"

#include "game/shell/language/translation.h"
#include "game/shell/loading/tips.h"
#include "platform/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

constexpr float PanSeconds = 7, CrossFadeSeconds = 2, TipFadeSeconds = 0.5f, FirstFadeSeconds = 0.2f;

bool Coin() { return Random().Range(0, 2) == 0; }
float Sign(bool positive) { return positive ? 1 : -1; }

}  // namespace

// With a count of 3 and `other` 1 it gives 0 or 2. With a count of 1 it gives 0 even if that is
// `other`, as drawing again could never end.
int DrawAnotherIndex(int count, int other) {
  int drawn = Random().Range(0, count);
  while (drawn == other && count > 1) drawn = Random().Range(0, count);
  return drawn;
}

void LoadingScreenAnimation::OnEnable() {
  if (splashscreens.empty()) return;
  index = Random().Range(0, static_cast<int>(splashscreens.size()));
  Animate(splashscreens[index]->alpha).To(1, FirstFadeSeconds).With(Ease::InOutSine);
  ShowTip();
  xPos = Coin();
  yPos = Coin();
  NextImage();
}

void LoadingScreenAnimation::OnDisable() {
  // Stopped before the alphas are cleared, so that no running tween makes a picture visible again
  // or continues the cycle.
  StopAllTweens();
  for (const Ref<CanvasGroup>& picture : splashscreens) {
    if (picture) picture->alpha = 0;
  }
}

void LoadingScreenAnimation::ShowTip() {
  if (!tipsText) return;
  const std::vector<QuickTip>& tips = Tips::Instance ? Tips::Instance->QuickTips : std::vector<QuickTip>{};
  tipsText->node.SetActive(!tips.empty());
  if (tips.empty()) return;
  tipsIndex = DrawAnotherIndex(static_cast<int>(tips.size()), tipsIndex);
  const QuickTip& tip = tips[tipsIndex];
  tipsText->text = IsArabic() ? tip.arabic : tip.english;
  tipsText->color = Colors::White.WithAlpha(0);
  Animate(tipsText->color.a).To(1, TipFadeSeconds).With(Ease::InOutSine);
}

void LoadingScreenAnimation::NextImage() {
  const bool oldX = xPos;
  xPos = Coin();
  // The new pan never starts from the same corner as the last: if x is unchanged, y flips; if x
  // has changed, y is free.
  if (xPos == oldX) {
    yPos = !yPos;
  } else {
    yPos = Coin();
  }
  UiRect& picture = splashscreens[index]->rect;
  // With xPos true and yPos false the picture goes from (x, -y) to (-x, y), across the centre.
  picture.position = {x * Sign(xPos), y * Sign(yPos)};
  Animate(picture.position).To({-x * Sign(xPos), -y * Sign(yPos)}, PanSeconds).With(Ease::Linear).Then([this] {
    CrossFade();
  });
}

void LoadingScreenAnimation::CrossFade() {
  const int old = index;
  index = DrawAnotherIndex(static_cast<int>(splashscreens.size()), old);
  if (index != old) splashscreens[index]->node.MakeLastSibling();
  if (tipsText && tipsText->node.IsActiveSelf()) {
    // The tip itself stays the same; it only fades out and back in, 4 seconds that fit within the
    // 7 of a pan.
    Animate(tipsText->color.a).To(0, CrossFadeSeconds).With(Ease::InOutSine).Then([this] {
      Animate(tipsText->color.a).To(1, CrossFadeSeconds).With(Ease::InOutSine);
    });
  }
  Animate(splashscreens[index]->alpha).To(1, CrossFadeSeconds).With(Ease::InOutSine).Then([this, old] {
    // `index` is read when the fade ends, after 2 seconds, and still names the new picture, as it
    // next changes after the 7-second pan. A lone picture is its own successor and must stay
    // visible.
    if (old != index) splashscreens[old]->alpha = 0;
  });
  NextImage();
}

}  // namespace tavix
