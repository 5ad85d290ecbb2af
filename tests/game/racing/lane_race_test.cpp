// The lane race's rules that stand apart from driving: shift verdicts, race times, how lanes run through a fork, and
// where the traffic is placed.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/physics_system.h"
#include "game/playscene/game_manager.h"
#include "game/racing/lane/dr_car.h"
#include "game/racing/lane/dr_traffic.h"
#include "game/racing/lane/game_over_ui.h"
#include "game/racing/lane/lane_mapping.h"
#include "game/shell/game_instance.h"
#include "platform/collider.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

// With top revs of 9000, the upper edge belongs to its band: above 6500 up to 7000 is perfect,
// above 5800 up to 6500 is good. One rev past 7000 is already too late, and 5800 itself is too
// early.
TEST(LaneRules, ShiftVerdictsFollowTheBandsBelowTheTopRevs) {
  const struct {
    float rpm;
    ShiftQuality quality;
  } cases[] = {
      {7001, ShiftQuality::TooLate},   {7000, ShiftQuality::PerfectShift}, {6501, ShiftQuality::PerfectShift},
      {6500, ShiftQuality::GoodShift}, {5801, ShiftQuality::GoodShift},    {5800, ShiftQuality::TooEarly},
      {1000, ShiftQuality::TooEarly},
  };
  for (const auto& c : cases) EXPECT_EQ(DR_Car::GetShiftQuality(c.rpm, 9000), c.quality) << c.rpm;
}

TEST(LaneRules, RaceTimesReadAsMinutesAndSeconds) {
  // 75.5 s holds one whole minute, which leaves 15.5 s, written with two decimals and padded to
  // two digits.
  EXPECT_EQ(RaceUtilities::TimeToText(75.5f), "01:15.50");
  EXPECT_EQ(RaceUtilities::TimeToText(5.25f), "00:05.25");
  EXPECT_EQ(RaceUtilities::TimeToText(600), "10:00.00");
  EXPECT_EQ(RaceUtilities::TimeToText(70), "01:10.00");
  EXPECT_EQ(RaceUtilities::TimeToText(59.996f), "00:60.00") << "the seconds are rounded, the minutes truncated";
}

/// Four lanes that split into two roads of two, tagged "0" and "1", which merge again.
Spline& Junction(Node& holder) {
  Spline& spline = holder.Add<Spline>();
  // The tests address these points by index, in the order they are added: 0 the start, 1 the left
  // road, 2 the right road, 3 the merge. Adding a point in between would shift those numbers.
  const int start = spline.Add({.position = {0, 0, 0}, .laneCount = 4});
  const int left = spline.Add({.position = {-5, 0, 50}, .laneCount = 2, .laneOffset = 0, .tag = "0"});
  const int right = spline.Add({.position = {5, 0, 50}, .laneCount = 2, .laneOffset = 0, .tag = "1"});
  const int after = spline.Add({.position = {0, 0, 100}, .laneCount = 4});
  spline.Connect(start, left);
  spline.Connect(start, right);
  spline.Connect(left, after);
  spline.Connect(right, after);
  return spline;
}

class LaneMapping : public SceneTest {};

TEST_F(LaneMapping, LanesRunIntoTheBranchesInOrderAndBackTogether) {
  Spline& spline = Junction(Node::Create("Road"));
  // Lanes -2 and -1 take the first branch's -1 and 0; lanes 0 and 1 the second's.
  const std::map<int, int> fork{{-2, -1}, {-1, 0}, {0, -1}, {1, 0}};
  // Lanes are numbered around the middle: four lanes are -2 to 1 and two lanes are -1 and 0. The
  // left pair of the wide road thus fills the first branch and the right pair the second.
  for (const auto& [lane, branch] : fork) EXPECT_EQ(LaneThroughJunction(spline, 0, lane), branch) << lane;
  // From the second branch its lanes come out above the first branch's.
  EXPECT_EQ(LaneThroughJunction(spline, 2, -1), 0);
  // The first branch comes out on the lower half, so its lane 0 becomes lane -1 of the four, while
  // lane -1 of the second branch becomes lane 0.
  EXPECT_EQ(LaneThroughJunction(spline, 1, 0), -1);
  EXPECT_EQ(LaneThroughJunction(spline, 3, 0), std::nullopt) << "the end of the road leads nowhere";

  // Lane 1 led into this second branch a moment ago. Without the tag the same call must log one
  // error and give no lane, rather than pick a branch.
  spline.points[2].tag.clear();
  ExpectLoggedErrors(1);
  EXPECT_EQ(LaneThroughJunction(spline, 0, 1), std::nullopt) << "an untagged branch is the spline's fault";
}

class Traffic : public SceneTest {
 protected:
  Traffic() {
    for (int i = 0; i < DR_TrafficManager::NUMBER_OF_CARS; ++i) {
      Resources::RegisterTemplate("Traffic Cars/" + std::to_string(i), [](Node& root) {
        root.Add<Rigidbody>().isKinematic = true;
        root.Add<SplineFollower>();
        root.Add<TrafficCar>();
      });
    }
    // The settings are static and outlive a test, so they are reset before each one; the
    // destructor likewise reseeds the shared random generator.
    GameInstance::gameSettings = {};
  }
  ~Traffic() override { GameInstance::SeedRng(0); }

  /// A straight road of `lanes` lanes with a waypoint every 50 m for 1 km, and a traffic manager; returns where each
  /// car was placed, as (waypoint's z, lane).
  std::vector<std::pair<int, int>> Fill(TrafficLevel level, int lanes = 4, int seed = 7) {
    // The cars are reached through the old manager's list, so they have to go before the next loop
    // destroys the manager's own node.
    if (manager) {
      for (const Ref<TrafficCar>& car : manager->carsSpawned)
        if (car) car->node.DestroyNow();
    }
    for (const Ref<Node>& old : made)
      if (old) old->DestroyNow();
    made.clear();
    // Seeded before anything is built, so that the draws made while placing cars depend on the
    // seed alone and not on an earlier Fill().
    GameInstance::SeedRng(seed);
    GameInstance::gameSettings.trafficLevel = level;
    auto& game = Made("GameManager").Add<GameManager>();
    Spline& spline = Made("Road").Add<Spline>();
    for (int z = 0; z <= 1000; z += 50) {
      spline.Add({.position = {0, 0, static_cast<float>(z)},
                  .laneCount = static_cast<std::uint8_t>(lanes),
                  .tag = z == 0      ? "Spawn"
                         : z == 1000 ? "SpawnReverse"
                                     : ""});
      // Waypoints are 50 m apart from z = 0, so z / 50 is a waypoint's index: at z = 150 this
      // joins point 2 to point 3.
      if (z > 0) spline.Connect(z / 50 - 1, z / 50);
    }
    game.spline = spline;
    manager = Made("Traffic").Add<DR_TrafficManager>();
    // The manager gets a frame of its own before spawning is asked for, and the frames after the
    // call let the cars be placed before they are read.
    RunFrames(1);
    manager->BeginSpawning();
    std::vector<std::pair<int, int>> placed;
    RunFrames(2);
    RunSeconds(0.2f);
    for (const Ref<TrafficCar>& car : manager->carsSpawned) {
      // Rounding turns the car's position back into the waypoint's whole z, which the tests
      // compare exactly.
      placed.emplace_back(static_cast<int>(std::lround(car->node.Position().z)), car->currentLane());
    }
    return placed;
  }

  // Keeps a reference to the node in `made`, so that the next Fill() can destroy it; a node
  // created without this would stay in the scene.
  Node& Made(const char* name) { return *made.emplace_back(Node::Create(name)); }

  Ref<DR_TrafficManager> manager;
  std::vector<Ref<Node>> made;
};

TEST_F(Traffic, TheLevelSetsHowThicklyTheRoadIsFilledBeyond150Metres) {
  // 17 waypoints lie beyond 150 m, of which the last has nowhere to go.
  const auto low = Fill(TrafficLevel::Low), medium = Fill(TrafficLevel::Medium), high = Fill(TrafficLevel::High);
  // The waypoints from 200 to 950 m are the 16 that can take a car. Medium places one at each, Low
  // half as many and High half as many again, 24.
  EXPECT_EQ(medium.size(), 16u);
  EXPECT_EQ(low.size(), 8u);
  EXPECT_EQ(high.size(), 24u);
  for (const auto& [z, lane] : medium) {
    EXPECT_GT(z, 150);
    EXPECT_GE(lane, -2);
    EXPECT_LE(lane, 1);
  }
  for (std::size_t i = 1; i < medium.size(); ++i)
    EXPECT_NE(medium[i].second, medium[i - 1].second) << "two in a row never share a lane";
  // The first eligible waypoint is at 200 m, so Low's first car stands one waypoint further on.
  EXPECT_EQ(low.front().first, 250) << "Low leaves the first eligible waypoint empty";
}

TEST_F(Traffic, TheSameSeedPlacesTheSameCarsAndASecondStartPlacesNothing) {
  const auto first = Fill(TrafficLevel::Medium, 4, 3);
  const auto again = Fill(TrafficLevel::Medium, 4, 3);
  EXPECT_EQ(first, again);
  const std::size_t count = manager->carsSpawned.size();
  // `manager` is the one from the last Fill(), which has already spawned, so this repeated start
  // must leave its list as it is.
  manager->BeginSpawning();
  EXPECT_EQ(manager->carsSpawned.size(), count);
}

TEST_F(Traffic, AWideRoadCarriesOncomingTrafficOnItsLowerHalf) {
  auto placed = Fill(TrafficLevel::Medium, 8);
  ASSERT_FALSE(placed.empty());
  bool oncoming = false;
  for (const Ref<TrafficCar>& car : manager->carsSpawned) {
    // Eight lanes are numbered -4 to 3, so the lower half is the negative lanes.
    EXPECT_EQ(car->reverse(), car->currentLane() < 0) << car->currentLane();
    oncoming = oncoming || car->reverse();
  }
  // The comparison in the loop would also hold if no car had a negative lane, so at least one
  // oncoming car is required here.
  EXPECT_TRUE(oncoming);
  EXPECT_FALSE(GameInstance::gameSettings.reverseTraffic) << "left as it was";
}

TEST_F(Traffic, BrakesForWhatIsAheadEvenBehindAPartOfItsOwnBody) {
  // The car looks ahead with rays against colliders, so the physics system has to be part of the
  // loop.
  loop.Add<engine::PhysicsSystem>();
  // The right-hand ray toward the target point first crosses the car's own tow bar, then a post; the left one
  // meets nothing.
  Node& car = Made("Traffic car");
  auto& body = car.Add<Rigidbody>();
  body.isKinematic = true;
  car.Add<SplineFollower>();
  auto& traffic = car.Add<TrafficCar>();
  Node& bar = car.AddChild("Tow bar", {1, 0, 5});
  // Bar and post share layer 14, so the layer can't tell them apart. What differs is that the bar
  // is a child of the car and the post is not.
  bar.SetLayer(14);
  bar.Add<BoxCollider>().size = Vec3(0.4f);
  Node& post = Made("Post");
  post.SetLayer(14);
  post.SetPosition({0.6f, 0, 20});
  post.Add<BoxCollider>().size = {0.6f, 2, 0.6f};
  RunFrames(1);
  traffic.targetPoint = {0, -1, 40};
  RunFrames(1);
  EXPECT_TRUE(traffic.escapeShifting);

  // With the post gone the bar is still in the ray's way, so the flag can clear only if a hit on
  // the car's own body is passed over.
  post.DestroyNow();
  RunFrames(2);
  EXPECT_FALSE(traffic.escapeShifting) << "its own body alone stops nothing";
}

}  // namespace
}  // namespace tavix
