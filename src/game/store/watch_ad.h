// A blue coin for a rewarded video: the store's button, the menu's own and its sliding prompt pay the same way.
#pragma once

namespace tavix {

/// Raises the blue coins by one and says so, or says that no video came. The coin is stored with the next save of the
/// player record.
void PayForRewardedVideo(bool rewarded);

}  // namespace tavix
