/*
 * Plays two logos one after the other from a single routine and then loads the scene at build
 * index 1. The routine sets the timing, while each change of look is a set of tweens that run
 * alongside it.
 */
#include "game/shell/startup/splash_screen_video.h"

#include "platform/scene.h"
#include "platform/ui/canvas.h"

namespace tavix {
namespace {

constexpr float Lead = 1.5f, Hold = 2, Move = 0.2f;
constexpr float Rise = 65, Shrunk = 0.95f;
constexpr int SplashBuildIndex = 1;

}  // namespace

void SplashScreenVideo::OnStart() { StartRoutine(ShowLogos()); }

Routine SplashScreenVideo::ShowLogos() {
  co_await Seconds(Lead);
  for (CanvasGroup* logo : {&*firstLogo, &*secondLogo}) {
    logo->alpha = 0;
    logo->node.SetLocalScale(Vec3(Shrunk));
    logo->rect.position = {0, -Rise};
  }
  Present(*firstLogo, true);
  // Hold starts together with the entry tween, so a logo stands still for 2 - 0.2 = 1.8 seconds.
  // The scene changes after 1.5 + 2 + 2 + 0.2 = 5.7 seconds.
  co_await Seconds(Hold);
  Present(*firstLogo, false);
  Present(*secondLogo, true);
  co_await Seconds(Hold);
  Present(*secondLogo, false);
  co_await Seconds(Move);
  Scene::Load(SplashBuildIndex);
}

// A logo leaves at +Rise although it came in from -Rise, so it keeps moving the same way
// throughout.
void SplashScreenVideo::Present(CanvasGroup& logo, bool shown) {
  Animate(logo.alpha).To(shown ? 1 : 0, Move).With(Ease::InOutSine);
  Animate(LocalScaleOf(logo.node)).To(Vec3(shown ? 1 : Shrunk), Move).With(Ease::InOutSine);
  Animate(logo.rect.position).To({0, shown ? 0 : Rise}, Move).With(Ease::InOutSine);
}

}  // namespace tavix
