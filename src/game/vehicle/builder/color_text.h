// Colours as a car record keeps them: hex text.
#pragma once

#include <string>
#include <string_view>

#include "platform/color.h"

namespace tavix {

/// An optional "#", then RGB, RGBA, RRGGBB or RRGGBBAA in either case; alpha is 1 when not given. Anything else is
/// transparent black.
Color ReadColorText(std::string_view text);
/// Upper-case "RRGGBB", or "RRGGBBAA" with `withAlpha`. Each channel is clamped to 0..1 and rounded, halves to even.
std::string WriteColorText(Color color, bool withAlpha = false);

}  // namespace tavix
