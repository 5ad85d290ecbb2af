// How lanes run on through a fork or a merge of the road's spline. The branches are tagged "0", "1", ... in order,
// and each takes the next of the lanes that it shares with the road before or after it.
#pragma once

#include <optional>

#include "platform/spline.h"

namespace tavix {

/// The lane that `lane` becomes past the fork after waypoint `point`, or before the merge it leads into. None when it
/// cannot be told; a branch without its tag is logged as the spline's fault.
std::optional<int> LaneThroughJunction(const Spline& spline, int point, int lane);

}  // namespace tavix
