// A game that starts in a scene named on the command line skips the logos, the splash and the menus.
#pragma once

namespace tavix::app {

/// What the skipped screens would have chosen: a first run reads English, and a player with no car of their own
/// takes the first free one. Call it before the scene loads.
void PrepareDirectStart();

}  // namespace tavix::app
