/*
 * Checks the data of every car in the table without building a scene. The car's meshes must be
 * well formed and within a triangle budget, its anchors must lie where code that indexes wheels or
 * places plates looks for them, and its stock figures must be within range. The last test does the
 * same for tyre and rim meshes, which the cars share by size and number.
 */
#include "content/cars/car_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/cars/liveries.h"
#include "content/cars/wheel_art.h"

namespace tavix::content {
namespace {

std::size_t Triangles(const MeshPtr& mesh) { return mesh->indices.size() / 3; }

bool IsSound(const MeshPtr& mesh) {
  // The order matters: a null mesh and an empty index list are ruled out before max, which needs
  // at least one element. An index equal to the vertex count is already out of range.
  return mesh && !mesh->indices.empty() && std::ranges::max(mesh->indices) < mesh->vertices.size() &&
         std::ranges::all_of(
             mesh->vertices,
             [](const Vertex& vertex) {
               return IsFinite(vertex.position) && std::abs(Length(vertex.normal) - 1) < 0.01f;
             });
}

TEST(CarModels, EveryCarHasSoundMeshesWithinItsBudget) {
  for (const CarSpec& car : AllCars()) {
    SCOPED_TRACE(car.name);
    const CarModel& model = ModelOf(car);
    std::size_t triangles = 0;
    // These eight meshes together share the budget of 10000 triangles. The glows, the bare bumpers
    // and the far model are checked for soundness only, and the far model has a limit of its own.
    for (const MeshPtr& mesh :
         {model.body.paint, model.body.trim, model.frontBumper.fitted.paint, model.frontBumper.fitted.trim,
          model.rearBumper.fitted.paint, model.rearBumper.fitted.trim, model.glass, model.interior}) {
      ASSERT_TRUE(IsSound(mesh));
      triangles += Triangles(mesh);
    }
    const CarModel::Glows& glows = model.glows;
    for (const MeshPtr& mesh : {glows.head, glows.tail, glows.brake, glows.reverse, glows.leftIndicator,
                                glows.rightIndicator, model.frontBumper.bare, model.rearBumper.bare, FarModelOf(car)}) {
      ASSERT_TRUE(IsSound(mesh));
    }
    EXPECT_LT(triangles, 10000u);
    EXPECT_LT(Triangles(FarModelOf(car)), 2000u);
    EXPECT_LT(glows.leftIndicator->LocalBounds().max.x, 0);
    // The beacon is null on other cars, which is why it is not in the list above.
    EXPECT_EQ(glows.redBeacon != nullptr, car.IsPolice());
  }
}

TEST(CarModels, AnchorsLieWhereTheGameExpectsThem) {
  for (const CarSpec& car : AllCars()) {
    SCOPED_TRACE(car.name);
    const CarModel& model = ModelOf(car);
    ASSERT_EQ(model.wheels.size(), car.name.ends_with("6Wheels") ? 6u : 4u);
    for (std::size_t i = 0; i < model.wheels.size(); ++i) {
      // Wheels come in pairs from front to back, left before right: 0 and 1 in front, 2 and 3
      // behind, and 4 and 5 behind too on a six-wheeler. Left is negative x.
      EXPECT_EQ(model.wheels[i].center.x < 0, i % 2 == 0);
      EXPECT_EQ(model.wheels[i].center.z > 0, i < 2);
      EXPECT_GT(model.wheels[i].archRadius, car.design.wheel.Radius());
    }
    // A car 4.8 long gives 2.4 - 0.7 = 1.7, so its plates and lamps must lie in the last 0.7 at
    // each end.
    const float end = car.design.length / 2 - 0.7f;
    EXPECT_GT(model.frontPlate.position.z, end);
    EXPECT_LT(model.rearPlate.position.z, -end);
    // A plate's forward axis points into the car, so it is backward at the front and forward at
    // the rear.
    EXPECT_LT((model.frontPlate.rotation * Axis::Forward).z, -0.9f);
    EXPECT_GT((model.rearPlate.rotation * Axis::Forward).z, 0.9f);
    EXPECT_GT(model.headLamp.z, end);
    EXPECT_LT(model.tailLamp.z, -end);
    EXPECT_FALSE(model.exhausts.empty());
    EXPECT_TRUE(model.glass->LocalBounds().Contains(model.driverEye));
  }
}

TEST(CarTable, StockValuesFitTheGarage) {
  std::set<std::string> names;
  for (const CarSpec& car : AllCars()) {
    SCOPED_TRACE(car.name);
    names.insert(car.name);
    const auto within = [](float value, float low, float high) { return value >= low && value <= high; };
    EXPECT_TRUE(within(car.maxSpeed, 250, 480));
    EXPECT_TRUE(within(car.maxRpm * car.torque, 27e6f, 54e6f));
    EXPECT_TRUE(within(car.nitro, 80, 200));
    EXPECT_TRUE(within(car.mass, 1000, 2000));
    EXPECT_TRUE(car.rim < RimCount && car.disk < DiskCount && car.tire < TireCount);
    // Holds both ways: a car with such a name must have a livery, and another must have none.
    EXPECT_EQ(LiveryTexture(car) != nullptr,
              car.name.starts_with("Skin_") || car.name.find("Premium_") != car.name.npos);
  }
  // The set drops repeats, so this counts distinct names.
  EXPECT_EQ(names.size(), 66u);
}

TEST(WheelArt, AShapedTireKeepsItsBeadsOnTheRimAndReachesItsRadius) {
  for (const WheelSize size : {WheelSize{21, 41, 280}, {20, 30, 315}, {14, 52, 195}}) {
    const MeshPtr tire = TireMesh(size);
    float reach = 0;
    for (std::size_t i = 0; i < tire->vertices.size(); ++i) {
      // Leaves out x, the direction of the axle, so the length is the distance from the axle.
      const float radius = Length(tire->vertices[i].position * Vec3(0, 1, 1));
      // The vertices lie in rings of 36, and rings 1 and 4 are the beads: vertices 36 to 71 and
      // 144 to 179. The mesh is in units of the rim's diameter, so a bead lies at 0.5, and the
      // other rings must be farther out.
      const bool bead = i / 36 == 1 || i / 36 == 4;
      EXPECT_EQ(radius < 0.501f, bead) << i;
      reach = std::max(reach, radius * size.RimDiameter());
    }
    EXPECT_NEAR(reach, size.Radius(), 1e-4f);
  }
  for (int rim = 0; rim < RimCount; ++rim) EXPECT_TRUE(IsSound(RimMesh(rim))) << rim;
}

}  // namespace
}  // namespace tavix::content
