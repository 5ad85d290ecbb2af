// The two walking drivers, "Casual_Guy" in a T-shirt and jeans and "Thobe_Guy" in a white thobe and headscarf, as
// templates under "Drivers/".
#pragma once

namespace tavix::content {

void RegisterDrivers();

}  // namespace tavix::content
