/*
 * Runs one fade as a routine: it sets the starting colour, waits, does the menu's extra work,
 * animates the alpha, waits again, then runs the callbacks. With AutoFade it starts by itself,
 * provided that an image was found.
 */
#include "game/shell/loading/black_fade.h"

#include "game/garage/orbit_camera.h"
#include "game/online/online_manager.h"
#include "game/shell/in_main_menu.h"
#include "platform/camera.h"
#include "platform/ui/image.h"

namespace tavix {

void BlackFade::StartFading(Callback callback) {
  if (callback) onComplete.push_back(std::move(callback));
  // A call during a running fade starts no second one; its callback joins those waiting for the
  // end.
  if (!fading_.IsRunning()) fading_ = StartRoutine(FadeRoutine());
}

void BlackFade::OnWake() { image_ = FindInChildren<Image>(Search::All); }

void BlackFade::OnStart() {
  if (image_ && AutoFade) StartFading();
}

Routine BlackFade::FadeRoutine() {
  const bool out = Fade == FadeType::OUT;
  if (image_) image_->color = Colors::Black.WithAlpha(out ? 1 : 0);
  co_await NextFrame();
  co_await Seconds(WaitTime);
  co_await NextFrame();
  if (InMainMenu()) {
    if (const Ref<Camera> eye = Camera::Main()) {
      if (const Ref<ZentraOrbitCamera> orbit = eye->node.Find<ZentraOrbitCamera>()) orbit->StartScene(0);
    }
    if (OnlineManager::Instance) OnlineManager::Instance->FetchRemoteConfigData();
  }
  if (image_) co_await Animate(image_->color.a).To(out ? 0 : 1, Duration).With(out ? Ease::OutSine : Ease::InSine);
  co_await Seconds(CompleteWaitTime);
  // The list is emptied first, so a callback may add to it without disturbing this loop.
  for (const Callback& callback : std::exchange(onComplete, {})) callback();
  if (DestroyOnComplete) node.Destroy();
}

}  // namespace tavix
