// The four catalogue drones: their models ("Drones/NAME"), stock records and stock liveries.
#pragma once

namespace tavix::content {

void RegisterDrones();

}  // namespace tavix::content
