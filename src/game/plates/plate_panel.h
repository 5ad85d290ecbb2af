// A full-screen panel of the main menu that the back action closes: the plates or the hall of fame.
#pragma once

#include "platform/node.h"

namespace tavix {

class PlatePanel : public Component {
 public:
  /// Hidden while the panel is open.
  Ref<Node> covered;

  void Open();
  void Close();
};

}  // namespace tavix
