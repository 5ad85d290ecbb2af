// Versions such as "2.2.5": two to four whole numbers, compared in turn. A missing one is lower than any that is there.
#pragma once

#include <compare>
#include <string_view>

namespace tavix {

/// Unordered when either text is no version, so that `< 0`, `== 0` and `>= 0` are then all false.
std::partial_ordering CompareVersions(std::string_view left, std::string_view right);

}  // namespace tavix
