// A countdown over the game while an ad is on its way: three digits that drop in and out one after the other, over a
// bar that runs across the screen. Made from the resource "AdCountDown" on first use, and kept across scenes.
#pragma once

#include "platform/node.h"

namespace tavix {

class UiRect;

class AdCountDown : public Component {
 public:
  static constexpr const char* TemplateName = "AdCountDown";

  /// Runs across, 10 units a frame, and comes back in from the left.
  Ref<UiRect> bar;
  /// Holds the three digits, in the order they are shown.
  Ref<Node> countParent;
  bool hidden = true;

  /// The live overlay, made when first asked for; absent when the game's content has none.
  static Ref<AdCountDown> Instance();
  static void ShowLoading();
  static void HideLoading();

 private:
  void OnWake() override;
  Routine RunBar();
  Routine Count();

  static inline Ref<AdCountDown> instance_;
};

}  // namespace tavix
