// A list that rises into place from below its parent each time it is shown, its rows spread while it moves.
#pragma once

#include "platform/node.h"

namespace tavix {

class StackLayout;
class UiRect;

class InAnimationUI : public Component {
 public:
  bool useSpacing = true;
  /// The resting top offset and spacing, taken from the list the first time it is shown.
  float offset = 0, spacing = 0;
  Ref<UiRect> rect;
  Ref<StackLayout> vert;
  bool isChanging = false;

 private:
  void OnEnable() override;
  void OnUpdate() override;

  bool measured_ = false;
};

}  // namespace tavix
