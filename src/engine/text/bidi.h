// One line of text, from the order it is typed in to the order it is drawn in.
#pragma once

#include <string>
#include <vector>

#include "platform/arabic.h"

namespace tavix::engine {

struct DisplayLine {
  /// The gap between two characters of `text` that one typed character begins at, and the one it ends at.
  struct Span {
    int begin, end;
  };

  std::u32string text;
  std::vector<Span> spans;  ///< One for each typed character.
};

/// The characters where they stand.
DisplayLine Unconverted(std::u32string line);
DisplayLine ToDisplayLine(std::u32string line, Direction paragraph);

}  // namespace tavix::engine
