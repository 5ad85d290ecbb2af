// An order of texts in which runs of digits compare as numbers: a1, a2, a10.
#pragma once

#include <string_view>

namespace tavix {

struct NaturalSortComparer {
  bool isAscending = true;

  /// Negative, 0 or positive. Spaces are ignored, and a text sorts after the longer ones that begin with it.
  /// Words compare as in a dictionary: by their letters whatever the case, then the small letter first.
  int Compare(std::string_view x, std::string_view y) const;
  bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }
};

}  // namespace tavix
