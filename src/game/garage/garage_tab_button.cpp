/*
 * Switches a tab between its chosen and plain looks, saving its size fields before it grows so
 * that deselecting can put them back.
 */
#include "game/garage/garage_tab_button.h"

#include "platform/ui/controls.h"
#include "platform/ui/rect.h"

namespace tavix {

Button* GarageTabButton::FindButton() {
  if (!selectionButton) selectionButton = node.Find<Button>();
  return selectionButton.Get();
}

void GarageTabButton::Select() {
  if (Button* button = FindButton()) button->interactable = false;
  // Grows once only: a tab laid out 100 wide becomes 141, and a repeated call would otherwise save
  // 141 as the size to restore.
  if (!selected_) {
    UiRect& rect = node.FindOrAdd<UiRect>();
    // Grown from the size it is laid out at, whatever its caption reads in the language of the moment.
    originalSizeDelta = rect.size;
    rect.size = rect.Size() * RESIZE_VALUE;
    if (shouldScaleInnerIcon && innerItem) {
      UiRect& inner = innerItem->FindOrAdd<UiRect>();
      innerItemOriginalSizeDelta = inner.size;
      inner.size = inner.Size() * RESIZE_VALUE;
    }
    selected_ = true;
  }
  if (on) on->SetActive(true);
  if (off) off->SetActive(false);
}

void GarageTabButton::Deselect() {
  if (Button* button = FindButton()) button->interactable = true;
  // Before a first Select the saved sizes are zero and must not be applied; the looks below are
  // still set.
  if (selected_) {
    node.FindOrAdd<UiRect>().size = originalSizeDelta;
    if (shouldScaleInnerIcon && innerItem) innerItem->FindOrAdd<UiRect>().size = innerItemOriginalSizeDelta;
    selected_ = false;
  }
  if (on) on->SetActive(false);
  if (off) off->SetActive(true);
}

}  // namespace tavix
