// One row of an open list in the carrier-billing dialogs: the chosen row stands out in the selected colours with its
// check mark, the others wear the same colours the other way round, and a tap on a row puts the list away.
#pragma once

#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class Dropdown;
class Image;
class Text;

class OperatorToggle : public Component {
 public:
  /// Hidden after a choice: the open list.
  Ref<Node> parent;
  Color selectedBackColor, selectedForeColor;
  Ref<Image> background, checkMarkDis;
  Ref<Text> label;

  bool IsOn() const { return on_; }
  void Select(bool b);
  void UpdateUI();

 private:
  void OnStart() override;

  bool on_ = false;
};

}  // namespace tavix
