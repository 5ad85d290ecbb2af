// Whether the backend can be reached right now.
#pragma once

#include "platform/event.h"

namespace tavix {

class Reachability {
 public:
  /// Sends one echo. A refused connection answers false at once, silence after 10 s.
  virtual void Echo(Handler<bool> answered) = 0;

 protected:
  ~Reachability() = default;
};

}  // namespace tavix
