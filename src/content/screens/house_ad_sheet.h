// The sheet on which the desktop shows its house ads.
#pragma once

namespace tavix::content {

void RegisterHouseAdSheet();

}  // namespace tavix::content
