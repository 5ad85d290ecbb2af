// The modal waiting panel. It lives with its scene and is made from the resource "Loading" when needed.
#pragma once

#include <string>

#include "game/shell/callbacks.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Image;
class Text;

class Loading : public Component {
 public:
  Ref<Text> loadingText;
  Ref<Button> cancelButton;  ///< May be absent.
  Ref<Image> dimming;

  /// The live panel, made when there is none.
  static Loading& Instance();

  /// `panelAlpha` is out of 255. The cancel button shows only with a callback, and pressing it does not hide the panel.
  static void ShowLoading(std::string t, Callback callback = {}, float panelAlpha = 104);
  static void HideLoading();
  static bool IsShowing() { return instance_ && instance_->node.IsActive(); }

 private:
  static inline Ref<Loading> instance_;
  Callback cancel_;
};

}  // namespace tavix
