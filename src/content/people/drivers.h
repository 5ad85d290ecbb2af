// The two walking drivers, "Casual_Guy" in a T-shirt and jeans and "Thobe_Guy" in a thobe, as templates under
// "Characters/". Each wears the head item and the outfit of its record, as the wardrobe dresses him.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavix::content {

class MeshBuilder;

/// A head item, drawn for a head whose middle is at (0, 1.53, 0) and 0.26 m each way, its face toward +z.
struct HeadItem {
  std::string name;
  std::function<void(MeshBuilder&)> shape;
};

/// The head items of the casual driver, or of the driver in the thobe, in the wardrobe's order.
std::vector<HeadItem> HeadItems(bool robe);

void RegisterDrivers();

}  // namespace tavix::content
