#pragma once

#include <stdexcept>

namespace tavix::engine {

/// Something that keeps a program from starting. Its text is the one line that the player is shown.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tavix::engine
