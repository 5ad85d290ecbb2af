#pragma once

#include "platform/backend.h"

namespace tavix::services {

/// Thrown inside the backend service to end a request with this status. Whatever it had written is rolled back.
struct BackendRefusal {
  BackendStatus status;
};

inline void Require(bool condition, BackendStatus otherwise) {
  if (!condition) throw BackendRefusal{otherwise};
}

}  // namespace tavix::services
