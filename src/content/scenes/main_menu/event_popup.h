// The collectible event's pop-up over the menu, and its button in the title bar.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class TitleBar;
}

namespace tavix::content {

/// On its own canvas over `scene`; `menuCanvases` are switched off while it shows.
void BuildEventPopup(Node& scene, TitleBar& bar, const std::vector<Ref<Canvas>>& menuCanvases);

}  // namespace tavix::content
