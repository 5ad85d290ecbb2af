// Short tips during a play: one every two to four minutes, each growing out of an icon at the place its kind belongs.
#pragma once

#include "platform/node.h"

namespace tavix {

class CanvasGroup;
class Text;
class UiRect;

class CarDashboard_Hints : public Component {
 public:
  Ref<CanvasGroup> topLeftBack, topRightBack, slowMoBack, tafjeerBack, testDriveBack;
  Ref<Text> topLeftText, topRightText, slowMoText, tafjeerText, testDriveText;
  /// The collapsed panel's width and height.
  float orgScale = 56;

  /// Hint `index` of the list, in the slot of its kind.
  void ShowHint(int index);

 private:
  void OnStart() override;

  Routine Schedule(float waitTime);
  Routine Show(Ref<CanvasGroup> back, Ref<Text> text, int index);
  void Restart(float waitTime);
};

}  // namespace tavix
