// The loading overlay's pictures, which pan slowly and cross-fade, and its tip.
#pragma once

#include <vector>

#include "platform/node.h"

namespace tavix {

class CanvasGroup;
class Text;

/// A draw from [0, count) that differs from `other` whenever there is a choice.
int DrawAnotherIndex(int count, int other);

class LoadingScreenAnimation : public Component {
 public:
  /// Each picture's node has a CanvasGroup, and a UiRect that pans.
  std::vector<Ref<CanvasGroup>> splashscreens;
  Ref<Text> tipsText;
  int index = -1, tipsIndex = -1;
  float x = 10, y = 10;  ///< Half the pan, in canvas units.
  bool xPos = false, yPos = false;

 private:
  void OnEnable() override;
  void OnDisable() override;

  void ShowTip();
  void NextImage();
  void CrossFade();
};

}  // namespace tavix
