// What a shared picture of the drive carries instead of the interface: the game's mark and an invitation.
#pragma once

namespace tavix {
class Node;
class ShareScreenshot;
}  // namespace tavix

namespace tavix::content {

/// A canvas of its own beside the HUD's, so that hiding the interface leaves it alone.
void BuildShareOverlay(Node& scene, ShareScreenshot& share);

}  // namespace tavix::content
