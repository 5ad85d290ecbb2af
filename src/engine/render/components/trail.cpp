#include "platform/trail.h"

#include "engine/render/budget.h"

namespace tavix {

int Trail::Order() const { return engine::AfterAllMovement; }

void Trail::OnDisable() {
  Listed::OnDisable();
  Clear();
}

void Trail::OnLateUpdate() {
  const float now = Time::Now();
  // One point past its time is kept, for the tail to slide toward the next.
  while (points_.size() > 1 && points_[1].time <= now - time) points_.pop_front();
  if (!emitting && points_.size() == 1) Clear();
  if (emitting && Time::Delta() > 0) points_.push_back({node.Position(), now});
}

}  // namespace tavix
