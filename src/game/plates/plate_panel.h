// A full-screen panel of the main menu that the back action closes: the plates or the hall of fame.
#pragma once

#include "platform/node.h"

namespace tavix {

class PlatePanel : public Component {
 public:
  /// Hidden while the panel is open.
  Ref<Node> covered;
  /// Over the main menu's start panel: the bar leaves the start panel's buttons out while open.
  bool inMainMenu = false;

  void Open();
  void Close();
};

}  // namespace tavix
