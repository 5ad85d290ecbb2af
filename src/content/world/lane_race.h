#pragma once

namespace tavix::content {

/// The scene "LaneRace", the traffic cars and the lane-race car's gauge.
void RegisterLaneRace();

}  // namespace tavix::content
