// A button that shows whether its option is the chosen one. The chosen one cannot be pressed again.
#pragma once

#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Text;

class OptionsToggle : public Component {
 public:
  Ref<Node> on, off;
  bool changeTextColor = false;
  Ref<Text> title;
  Color onTextColor, offTextColor;
  Ref<Button> selectionButton;  ///< The one on this node, when unset.

  virtual void Select();
  void Deselect();

 private:
  void Show(bool chosen);
};

}  // namespace tavix
