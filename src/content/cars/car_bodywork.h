// The visible half of a drivable car: body, glass, lamps, bumpers, the places for plates and window texts, the
// underlight, the cockpit's place, and the builders that make it look as its record says. The physical half (body,
// controller, wheel colliders) is put on the car first; this goes on after it.
#pragma once

#include <vector>

#include "content/cars/car_table.h"
#include "platform/node.h"

namespace tavix {
class CarModificationBuilder;
}

namespace tavix::content {

/// `wheelNodes` are the nodes that follow the wheels (front left, front right, rear left, rear right, then the extra
/// rear ones); the wheel models are built under them. `chassis` holds the body and leans with it.
CarModificationBuilder& AddCarLooks(Node& car, Node& chassis, const CarSpec& spec,
                                    const std::vector<Ref<Node>>& wheelNodes);

/// The record the car leaves the factory with, as the builder would write it back.
std::string StockRecordJson(const CarSpec& spec);

/// Rims, disks, tyres, stickers, skins, cockpits and stock records, as the builders look them up.
void RegisterCarParts();
/// The three cockpits, "Interiors/Interior_1" to "_3".
void RegisterCockpits();
/// "CarScreenshots/NAME": each catalogue car's store picture, made at first use and kept in the data folder.
void RegisterStorePictures();

}  // namespace tavix::content
