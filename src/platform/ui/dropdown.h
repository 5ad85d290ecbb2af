// A choice of one text from a list that opens on a click.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace tavix {

class Dropdown final : public Control {
 public:
  Ref<Text> label;
  /// Active while it is open.
  Ref<Node> list;
  /// Is filled with one copy of `row`, a Button with a label, for each option.
  Ref<Node> rows;
  Template row;
  bool closesOnOutsideTap = true;
  /// Raised for every change of the index, from code too.
  Event<int> onChanged;

  const std::vector<std::string>& Options() const { return options_; }
  /// Silently keeps the index within them.
  void SetOptions(std::vector<std::string> options);
  int Index() const { return index_; }
  void SetIndex(int index);

  bool IsOpen() const { return list && list->IsActiveSelf(); }
  void Open();
  void Close();

 private:
  void OnClick() override { IsOpen() ? Close() : Open(); }
  void OnDisable() override;
  void OnUpdate() override;
  void Show();

  std::vector<std::string> options_;
  int index_ = 0;
};

}  // namespace tavix
