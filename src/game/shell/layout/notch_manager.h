// Tells the safe-area fitters when the device turns from one landscape side to the other, which moves its cut-out.
#pragma once

#include "platform/event.h"
#include "platform/input.h"
#include "platform/node.h"

namespace tavix {

class NotchManager : public Component {
 public:
  static inline Ref<NotchManager> Instance;
  /// Raised on every turn to the other landscape side, and by each fitter as it wakes.
  static inline Event<> OnUpdateNotch;

  /// The last landscape side seen (or how the device was held when this was made).
  Screen::Orientation screenOrientation = Screen::CurrentOrientation();

  /// Makes the one that lives for the whole run, unless there is one.
  static void Ensure();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpdate() override;
};

}  // namespace tavix
