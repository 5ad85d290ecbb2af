// Touches that the kit's widgets share.
#pragma once

#include "content/kit/kit.h"

namespace tavix::ui {

inline constexpr Control::Feedback ButtonFeedback{.hoverLight = 0.08f, .pressedScale = 0.96f, .disabledAlpha = 0.4f};
/// For what would look wrong shrinking under a finger.
inline constexpr Control::Feedback SteadyFeedback{.hoverLight = 0.04f, .disabledAlpha = 0.4f};

/// Makes an image look like a button of that kind.
void Dress(Image& face, Look look);
/// Makes an image look like a hollow to be filled.
void Hollow(Image& image);
/// Adds an image with the usual corners to a node that has none.
Image& AddFace(Node& node);

}  // namespace tavix::ui
