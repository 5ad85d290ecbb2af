// One line of typed text. While it has focus it takes every key.
#pragma once

#include <string>

#include "platform/ui/controls.h"

namespace tavix {

class TextField final : public Control {
 public:
  /// Shows the value, and slides sideways to keep the caret in view: give its parent a Mask.
  Ref<Text> label;
  /// Shown while the value is empty.
  Ref<Node> placeholder;
  Ref<Node> whenFocused;
  Color caretColor;
  int characterLimit = 0;  ///< In code points; 0 for none.
  bool masked = false;     ///< Shows a dot for each character.
  /// Whether the label shows Arabic joined and in display order. The value is always as typed.
  bool convertsArabic = true;
  /// Whether it takes the keyboard by itself when its box opens. A search bar beside a button that answers Return
  /// does not, so that Return still reaches that button.
  bool focusesOnOpen = true;

  /// Raised for every change, from code too.
  Event<const std::string&> onChanged;
  /// Raised by the Enter key, after the focus has gone.
  Event<const std::string&> onSubmit;

  const std::string& Value() const { return value_; }
  void SetValue(std::string value);

  /// A click gives the focus. Enter, Escape or a touch elsewhere takes it, and Tab passes it to the next field.
  bool HasFocus() const;
  void SetFocus(bool focus);

 private:
  friend class engine::Dispatcher;

  void OnEnable() override;
  void OnDisable() override;
  void OnPress(const Pointer& pointer) override;
  void Type(std::string_view text);
  void Edit(Key key);
  void Show();
  void ShowCaret();
  /// The x in the label's rectangle of each place that the caret can be.
  std::vector<float> CaretPlaces() const;

  std::string value_;
  int caret_ = 0;  ///< Code points before it.
  float caretMovedAt_ = 0;
  Ref<Image> caretImage_;
};

}  // namespace tavix
