// One button of the garage's tab bar. The chosen tab stands out: it grows, its icon with it, and its own look shows.
#pragma once

#include "platform/math.h"
#include "platform/node.h"

namespace tavix {

class Button;

class GarageTabButton : public Component {
 public:
  /// How much larger the chosen tab is than the others.
  static constexpr float RESIZE_VALUE = 1.41f;

  /// Shown while the tab is chosen, and while it is not. Either may be absent.
  Ref<Node> on, off;
  /// The button on this node, found on first use when not given.
  Ref<Button> selectionButton;
  /// The icon inside, which grows with the tab when `shouldScaleInnerIcon`.
  Ref<Node> innerItem;
  bool shouldScaleInnerIcon = true;

  void Select();
  void Deselect();
  bool IsSelected() const { return selected_; }

 private:
  Button* FindButton();

  bool selected_ = false;
  /// The fields as they were before the tab grew; the laid-out size is measured again each time it is chosen.
  Vec2 originalSizeDelta{0}, innerItemOriginalSizeDelta{0};
};

}  // namespace tavix
