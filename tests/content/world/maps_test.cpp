// What the rules find in each open-world map: points, zones, ramps, layers and cameras.
#include "content/world/maps.h"

#include <algorithm>
#include <cmath>

#include "content/cars/car_template.h"
#include "content/scenes/play/king_mode.h"
#include "content/sounds/sounds.h"
#include "engine/physics/physics_system.h"
#include "game/shell/game_instance.h"
#include "game/world/traffic.h"
#include "game/world/world_marks.h"
#include "game/world/zones.h"
#include "platform/collider.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class Maps : public SceneTest, public testing::WithParamInterface<const char*> {
 protected:
  // Initialised before the constructor's body runs, so physics is already in the loop when the map
  // loads.
  engine::PhysicsSystem& physics = loop.Add<engine::PhysicsSystem>();
  Maps() {
    // A map carries the play over its scenery: the HUD's controls read the car settings.
    content::RegisterSounds();
    content::RegisterCars();
    content::RegisterMaps();
    // Google Test's fatal assertions cannot be used in a constructor, so a failed load is recorded
    // here and the test body still runs.
    EXPECT_TRUE(Scene::Load(GetParam()));
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == GetParam(); }));
  }

  // A group the map lacks gives an empty list, over which a loop checks nothing. Tests that depend
  // on a group therefore assert first that it has points.
  static std::vector<Ref<Node>> Points(const char* group) {
    const Ref<Node> found = Scene::FindNode(group);
    return found ? found->Children() : std::vector<Ref<Node>>{};
  }
};

TEST_P(Maps, EveryOutOfBoundsZoneHasASpawnPointOfTheMap) {
  const auto spawnPoints = Points(world::SpawnPoints);
  ASSERT_FALSE(spawnPoints.empty());
  int outOfBounds = 0;
  for (const Ref<BurnOutAreaTrigger>& zone : Scene::FindAll<BurnOutAreaTrigger>()) {
    const Ref<BoxCollider> box = zone->node.Find<BoxCollider>();
    ASSERT_TRUE(box && box->isTrigger) << zone->node.name;
    // Other zones need a trigger box as well, but no spawn point.
    if (!zone->Destroyer) continue;
    ++outOfBounds;
    ASSERT_TRUE(zone->spawnPoint) << "an out-of-bounds zone without a spawn point";
    // The zone has to refer to one of the map's own points, not merely to a node at the same
    // place.
    EXPECT_NE(std::ranges::find(spawnPoints, zone->spawnPoint), spawnPoints.end());
  }
  EXPECT_EQ(outOfBounds, 4);
}

TEST_P(Maps, EachRampsTriggerEndsBeyondTheGroundRayAndOnlyTheGroundIsOnItsLayer) {
  const auto ramps = Points(world::Ramps);
  // Tafjeer is allowed to have no ramps, in which case the loop below has nothing to check.
  if (std::string_view(GetParam()) != "Tafjeer") EXPECT_FALSE(ramps.empty());
  for (const Ref<Node>& ramp : ramps) {
    EXPECT_NE(ramp->Layer(), world::FarCullingLayer);
    const Ref<Node> trigger = ramp->FindChild("RampTrigger");
    ASSERT_TRUE(trigger);
    EXPECT_NE(trigger->Layer(), world::FarCullingLayer);
    const BoxCollider& box = trigger->Get<BoxCollider>();
    EXPECT_TRUE(box.isTrigger);
    // The top is the box's centre plus half its height: a trigger at 1 with its centre at 0.5 and
    // a height of 4 ends at 3.5. Rotation and scale are left out, so this holds for upright,
    // unscaled triggers.
    const float top = trigger->Position().y + box.center.y + box.size.y / 2;
    EXPECT_GT(top - ramp->Position().y, world::GroundRayLength);
  }
  const Ref<Node> ground = Scene::FindNode("Ground");
  ASSERT_TRUE(ground);
  int solids = 0;
  for (const Ref<Node>& piece : ground->Children()) {
    EXPECT_EQ(piece->Layer(), world::FarCullingLayer) << piece->name;
    // Adds 1 for a piece with either collider, and still 1 for a piece with both, so the sum
    // equals the number of children only when every piece is solid.
    solids += piece->Find<BoxCollider>() || piece->Find<MeshCollider>();
  }
  EXPECT_EQ(solids, ground->ChildCount());
  // Nothing but the ground is drawn on the ground's layer.
  for (const Ref<MeshRenderer>& renderer : Scene::FindAll<MeshRenderer>()) {
    if (renderer->node.Layer() == world::FarCullingLayer)
      EXPECT_TRUE(renderer->node.IsWithin(*Scene::FindNode("Scenery")));
  }
}

TEST_P(Maps, CarriesPoliceRoadsideCamerasSpawnPointsOnTheGroundAndTraffic) {
  EXPECT_FALSE(Points(world::PoliceSpawnPoints).empty());
  EXPECT_FALSE(Points(world::FixedCameras).empty());
  EXPECT_FALSE(Points(world::SpeedCameras).empty());
  for (const Ref<Node>& point : Points(world::SpawnPoints)) {
    EXPECT_GT(point->Position().y, 0);
    EXPECT_LT(point->Position().y, 2);
  }
  const int traffic = static_cast<int>(Scene::FindAll<StreetTrafficCar>().size());
  EXPECT_EQ(traffic, std::string_view(GetParam()) == "Tafjeer" ? 0 : 10);
}

TEST_P(Maps, EverySpawnPointStandsOnTheGround) {
  std::vector<Ref<Node>> points = Points(world::SpawnPoints);
  for (const Ref<Node>& police : Points(world::PoliceSpawnPoints)) points.push_back(police);
  ASSERT_FALSE(points.empty());
  for (const Ref<Node>& point : points) {
    const Vec3 at = point->Position();
    // The ray starts 1 above the point and reaches 4 down, so it finds ground from 1 above the
    // point to 3 below it. The mask and the ignored triggers keep a prop or a zone from passing
    // for ground.
    const auto ground =
        Physics::Raycast(at + Vec3(0, 1, 0), -Axis::Up, 4, MaskOf(world::FarCullingLayer), Triggers::Ignore);
    EXPECT_TRUE(ground) << point->name << " at " << at.x << ", " << at.z << " has no ground under it";
  }
}

TEST_P(Maps, NothingButTheGroundStandsWhereACarStarts) {
  std::vector<Ref<Node>> points = Points(world::SpawnPoints);
  for (const char* group : {world::PoliceSpawnPoints, content::KingSpawnPointsGroup}) {
    for (const Ref<Node>& point : Points(group)) points.push_back(point);
  }
  ASSERT_FALSE(points.empty());
  // The query does see what can be knocked over.
  for (const Ref<Node>& prop : Points("Props")) {
    // Were the query blind to props, the check for obstacles further down would find nothing and
    // pass without proving anything.
    EXPECT_FALSE(Physics::OverlapSphere(prop->Position() + Vec3(0, 0.3f, 0), 0.5f).empty()) << prop->name;
  }
  // The burnout rings' flames take no touch, but a car must not start inside one.
  for (const Ref<BurnOutAreaTrigger>& zone : Scene::FindAll<BurnOutAreaTrigger>()) {
    const Ref<Node> flame = zone->node.FindChild("BurnoutMarker/Icon");
    // Zones without a flame have nothing to keep clear of.
    if (!flame) continue;
    for (const Ref<Node>& point : points) {
      const Vec3 off = point->Position() - flame->Position();
      // Only the distance along the ground counts: a point 4 and 5 away along the two axes is 6.4
      // off and passes, while 4 and 4 gives 5.7 and fails.
      EXPECT_GT(std::hypot(off.x, off.z), 6) << point->name << " at " << point->Position().x << ", "
                                             << point->Position().z << " starts in a burnout ring's flame";
    }
  }
  for (const Ref<Node>& point : points) {
    // Room for a long car and a step to either side of it, at its body's height.
    const Vec3 at = point->Position() + Vec3(0, 1.2f, 0);
    // The ground's layer is masked out because a sphere of radius 4 centred 1.2 above the point
    // would otherwise touch the ground itself. Triggers are ignored since they do not block a car.
    for (const Ref<Collider>& found :
         Physics::OverlapSphere(at, 4, ~MaskOf(world::FarCullingLayer), Triggers::Ignore)) {
      const Vec3 there = found->node.Position();
      // A failure that does not end the test, so a single run lists every obstacle at every point.
      ADD_FAILURE() << point->name << " at " << at.x << ", " << at.z << " has " << found->node.name << " at " << there.x
                    << ", " << there.z;
    }
  }
}

TEST_P(Maps, NoCarStartsInsideAnOutOfBoundsZone) {
  // A car that starts out of bounds is sent at once to the players' spawn point, onto whoever stands there.
  std::vector<Ref<Node>> points = Points(world::SpawnPoints);
  for (const Ref<Node>& police : Points(world::PoliceSpawnPoints)) points.push_back(police);
  for (const Ref<BurnOutAreaTrigger>& zone : Scene::FindAll<BurnOutAreaTrigger>()) {
    if (!zone->Destroyer) continue;
    const BoxCollider& box = zone->node.Get<BoxCollider>();
    // Half the box plus 3 on each side, so that a car's length is clear of the zone as well as its
    // middle. A box 40 wide reaches 23 from its centre.
    const Vec3 centre = zone->node.Position() + box.center, reach = box.size / 2.f + Vec3(3);
    for (const Ref<Node>& point : points) {
      const Vec3 off = point->Position() - centre;
      // A point is inside only when it is within reach along both axes; with a reach of 23,
      // offsets of 10 and 25 are outside. Height is not looked at.
      EXPECT_FALSE(std::abs(off.x) < reach.x && std::abs(off.z) < reach.z)
          << point->name << " at " << point->Position().x << ", " << point->Position().z << " is out of bounds";
    }
  }
}

// Every test runs once for each name, and each run has a fixture of its own that loads the map
// anew.
INSTANTIATE_TEST_SUITE_P(Each, Maps, testing::Values("OpenWorld", "Airport", "Desert", "Tafjeer"));

}  // namespace
}  // namespace tavix
