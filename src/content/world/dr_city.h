// The drag strip "DR_City", its cars and its place marker.
#pragma once

namespace tavix::content {

void RegisterDragCity();

}  // namespace tavix::content
