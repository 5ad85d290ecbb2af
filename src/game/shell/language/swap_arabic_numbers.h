// Turns the Arabic-Indic digits typed into the field on its node into ASCII ones.
#pragma once

#include "platform/arabic.h"
#include "platform/ui/text_field.h"

namespace tavix {

class SwapArabicNumbers : public Component {
 private:
  void OnWake() override { node.Get<TextField>().onChanged.Subscribe(this, &SwapArabicNumbers::OnValueChanged); }
  void OnValueChanged(const std::string& value) {
    node.Get<TextField>().SetValue(Arabic::WithDigits(value, Digits::Latin));
  }
};

}  // namespace tavix
