// The screen as a script reads it. Arabic is written normally, and converted before it is matched.
#pragma once

#include <string>

#include "platform/math.h"

namespace tavix::script {

/// Whether a visible text contains it.
bool IsShown(const std::string& text);

/// Where to touch a visible text, a widget of that name or a point "X,Y" from the top left, in Input's coordinates.
/// Throws Failure when it is hidden or covered.
Vec2 Locate(const std::string& target);

/// A line for each visible control and text: name, text and rectangle.
std::string DescribeScreen();

}  // namespace tavix::script
