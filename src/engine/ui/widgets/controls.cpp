/*
 * Keeps toggles and sliders in step with their visuals. SetOn and SetValue store the new value,
 * show it and only then raise onChanged, and they do nothing when the value is unchanged.
 */
#include "platform/ui/controls.h"

#include "engine/ui/dispatcher.h"

namespace tavix {

// Starts at the control's own node; one enabled group that refuses, at any height, is enough.
bool Control::IsInteractable() const {
  for (Ref<Node> above = node; above; above = above->Parent()) {
    const Ref<CanvasGroup> group = above->Find<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable) return false;
  }
  return interactable;
}

void Control::OnDisable() { engine::Dispatcher::Forget(*this); }

void Toggle::SetOn(bool on) {
  if (std::exchange(on_, on) == on) return;
  Show();
  onChanged.Raise(on);
}

void Toggle::Show() {
  if (whenOn) whenOn->SetActive(on_);
  if (whenOff) whenOff->SetActive(!on_);
}

void Slider::SetValue(float value) {
  if (std::isnan(value)) return;
  value = Clamp(wholeNumbers ? std::nearbyint(value) : value, min_, max_);
  if (std::exchange(value_, value) == value) return;
  Show();
  onChanged.Raise(value);
}

// May move the value to fit the range, without raising onChanged.
void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  value_ = Clamp(value_, min, max);
  Show();
}

void Slider::OnDrag(const Pointer& pointer) {
  const Ref<UiRect> part = handle ? handle : fill;
  const UiRect& track = part ? part->node.Parent()->Get<UiRect>() : rect;
  // The local point is measured from the pivot, so adding the pivot gives the share from the left:
  // -50 on a track 200 wide with pivot 0.5 gives 0.25.
  SetValue(Lerp(min_, max_, track.PointFromWindow(pointer.position).x / track.Size().x + track.pivot.x));
}

void Slider::Show() {
  const float share = InverseLerp(min_, max_, value_);
  if (fill) fill->anchorMax.x = share;
  if (handle) handle->anchorMin.x = handle->anchorMax.x = share;
}

}  // namespace tavix
