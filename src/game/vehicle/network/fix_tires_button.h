// The HUD's fix-tyres button, shown while the own car runs on a rim.
#pragma once

#include "platform/node.h"

namespace tavix {

class Button;

class FixTiresButton : public Component {
 public:
  Ref<Button> button;  ///< Below this node, so that hiding it leaves this one running.

 private:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace tavix
