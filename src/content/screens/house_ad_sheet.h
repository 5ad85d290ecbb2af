// The sheet on which the desktop shows its house ads, and the countdown that may come before an ad.
#pragma once

namespace tavix::content {

void RegisterHouseAdSheet();

/// The band across the top of the screen where the ad banner shows during a drive: its distance from the top and
/// its height. What a player must see or press during a race stays out of it.
inline constexpr float BannerTop = 113;
inline constexpr float BannerHeight = 36;

}  // namespace tavix::content
