// Keeps its rectangle clear of the screen's cut-outs at the sides, and shows fillers in the margins it leaves.
#pragma once

#include "platform/node.h"

namespace tavix {

class UiRect;

/// How far the sides are cut into, in canvas units.
struct SafeAreaFit {
  float left = 0, right = 0;  ///< Insets in canvas units.

  /// `scale` is window pixels to a canvas unit.
  static SafeAreaFit For(float screenWidth, Rect safeArea, float scale);
};

class iOSSafeArea : public Component {
 public:
  Ref<UiRect> marginRight, marginLeft, marginUp, marginDown;

  void FixSize();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnEnable() override { FixSize(); }
  Routine Fit();

  /// Window pixels to a canvas unit, taken once from the canvas above (again only for a window of another size);
  /// below 0 until then.
  float _canvasScaleFactor = -1;
  Vec2 scaledFor_;
};

}  // namespace tavix
