// The gauge mounted on the lane-race car: its speed, revs and nitro, which the race's HUD draws on.
#pragma once

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class RpmLocator : public Component {
 public:
  Ref<Text> uispeed;
  Ref<Image> uiRPM, uiNOS;
};

}  // namespace tavix
