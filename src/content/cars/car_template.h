// Drivable cars: the model on a body with four (or six) sprung wheels and the controller, set up from its row of the
// car table. Also the shared car settings and the grounds they drive on.
#pragma once

#include "content/cars/car_table.h"
#include "platform/collider.h"

namespace tavix {
class Node;
}

namespace tavix::content {

/// The car's root, tagged "Player" ("Police" for a police car), resting with its wheels on the ground at `parent`.
Node& AddDrivableCar(Node& parent, const CarSpec& car);
/// Builds the car on `root`, for a template that adds more of its own to the car.
void BuildDrivableCar(Node& root, const CarSpec& car);

/// The grounds of the car settings, by their place in the table: asphalt, grass, dirt and sand.
enum class Ground { Asphalt, Grass, Dirt, Sand };
const PhysicMaterialPtr& GroundMaterial(Ground ground);

/// The car settings, the grounds, and for every car a template "Cars/NAME" and one of a player's car in a room.
void RegisterCars();

}  // namespace tavix::content
