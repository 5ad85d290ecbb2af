#include "game/shell/layout/notch_manager.h"

namespace tavix {

void NotchManager::Ensure() {
  if (!Instance) Node::Create("NotchManager").Add<NotchManager>();
}

void NotchManager::OnWake() {
  if (!Instance) Instance = *this;
  node.KeepAcrossScenes();
}

void NotchManager::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void NotchManager::OnUpdate() {
  using enum Screen::Orientation;
  const Screen::Orientation now = Screen::CurrentOrientation();
  // Held upright, or not saying, the cut-out stays where it was.
  if ((now != LandscapeLeft && now != LandscapeRight) || now == screenOrientation) return;
  screenOrientation = now;
  OnUpdateNotch.Raise();
}

}  // namespace tavix
