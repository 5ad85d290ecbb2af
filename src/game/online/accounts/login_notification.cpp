/*
 * Alternates two routines through ToggleNotification: while hidden and signed out it starts a wait
 * that ends in sliding the banner in, and while visible a pause that ends in sliding it out. Each
 * routine calls ToggleNotification again when done, which keeps the cycle going until the player
 * is signed in and the banner hidden.
 */
#include "game/online/accounts/login_notification.h"

#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "platform/tween.h"
#include "platform/ui/rect.h"

namespace tavix {

void LoginNotification::OnStart() {
  if (OnlineManager::Instance) {
    OnlineManager::Instance->onPlayerProfileLoaded.Subscribe(this, [this] { ToggleNotification(); });
    OnlineManager::Instance->onPlayerProfileUpdated.Subscribe(this, [this] { ToggleNotification(); });
  }
  for (const Ref<Widget>& own : node.FindAll<Widget>()) graphics.push_back(own);
  for (const Ref<Node>& child : node.Children()) {
    for (const Ref<Widget>& graphic : child->FindAll<Widget>()) graphics.push_back(graphic);
  }
  ToggleNotification();
}

void LoginNotification::ToggleNotification() {
  const bool signedIn = OnlineManager::Instance && OnlineManager::Instance->IsAuthenticated();
  if (visible) {
    StartRoutine(HidePopUp());
  } else if (!signedIn) {
    StartRoutine(ShowPopUp());
  }
}

void LoginNotification::SetGraphics(bool enabled) {
  for (const Ref<Widget>& graphic : graphics) {
    if (graphic) graphic->SetEnabled(enabled);
  }
}

Routine LoginNotification::ShowPopUp() {
  co_await Seconds(WaitSeconds);
  // Only over a panel of the menu, never over the start panel itself.
  if (BackManager::Count() >= 1) {
    SetGraphics(true);
    Animate(node.FindOrAdd<UiRect>().position.y).To(ShownY, SlideSeconds).With(Ease::OutSine);
    visible = true;
  }
  // With the banner just shown this starts the hiding; with no back action registered `visible` is
  // still false, so another 60-second wait begins.
  ToggleNotification();
}

Routine LoginNotification::HidePopUp() {
  co_await Seconds(ShownSeconds);
  Animate(node.FindOrAdd<UiRect>().position.y).To(HiddenY, SlideSeconds).With(Ease::OutSine).Then([this] {
    // Only after the slide, or the banner would vanish before moving out.
    SetGraphics(false);
    visible = false;
    ToggleNotification();
  });
}

}  // namespace tavix
