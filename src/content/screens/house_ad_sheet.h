// The sheet on which the desktop shows its house ads, and the countdown that may come before an ad.
#pragma once

namespace tavix::content {

void RegisterHouseAdSheet();

}  // namespace tavix::content
