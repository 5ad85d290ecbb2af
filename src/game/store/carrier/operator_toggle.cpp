#include "game/store/carrier/operator_toggle.h"

#include "platform/ui/controls.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

void OperatorToggle::OnStart() {
  // A row of a drop-down list is on when it is the row of the list's choice.
  if (const Ref<Dropdown> list = node.FindInParents<Dropdown>()) on_ = node.SiblingIndex() == list->Index();
  if (const Ref<Button> button = node.Find<Button>()) {
    button->onClick.Subscribe(this, [this] {
      Select(true);
      if (parent) parent->SetActive(false);
    });
  }
  UpdateUI();
}

void OperatorToggle::Select(bool b) {
  on_ = b;
  UpdateUI();
}

void OperatorToggle::UpdateUI() {
  const Color back = on_ ? selectedBackColor : selectedForeColor;
  const Color fore = on_ ? selectedForeColor : selectedBackColor;
  if (background) background->color = back;
  if (label) label->color = fore;
  if (checkMarkDis) {
    checkMarkDis->color = fore;
    checkMarkDis->node.SetActive(on_);
  }
}

}  // namespace tavix
