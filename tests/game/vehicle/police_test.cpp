// The police: the driver's steering from its rays, its health and write-off, and the chase's bust and escape timers
// on the own car.
#include "car_fixture.h"
#include "game/playscene/game_manager.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/police/police_chase.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"

namespace tavix {
namespace {

using AIType = VKT_AICarController::AIType;

// Tests the police on two levels: two plain formulas called as static functions with no scene, and
// whole scenes in which a patrol and the player's car run for some seconds. The scene tests build
// on PoliceTest: ChasedCar spawns the own car with its PoliceChase, Police makes a bare patrol,
// and Join puts that patrol into the chase by hand. Frames are then run, and the timers, health
// and AI type are read back. Scene tests that loop over cases destroy both cars after each one, so
// no chase carries over.
TEST(PoliceDriver, RaysSteerAwayInProportionToHowCloseTheHitIs) {
  struct Case {
    float atZero, distance, length, expected;
  };
  // The expected values follow atZero * (1 - distance / length): a hit 4 along a ray of 20 keeps
  // 0.8 of it, a hit at distance 0 keeps it whole, and one at the ray's very end adds nothing. The
  // sign passes through, so it gives the side.
  for (const Case& c : {Case{-0.5f, 10, 20, -0.25f}, {1, 4, 20, 0.8f}, {-1, 0, 3, -1}, {0.5f, 20, 20, 0}}) {
    EXPECT_NEAR(VKT_AICarController::RayContribution(c.atZero, c.distance, c.length), c.expected, 1e-5f)
        << c.atZero << " at " << c.distance;
  }
  // Slow cars go flat out; faster ones ease off for a sharp bend, never below half gas.
  EXPECT_EQ(VKT_AICarController::CruiseGas(5, 0, 1), 1);
  EXPECT_NEAR(VKT_AICarController::CruiseGas(50, 0, 1), 0.8f, 1e-5f);
  EXPECT_EQ(VKT_AICarController::CruiseGas(50, 0, 0), 1);
}

TEST(PoliceChaseRules, TheBrakeZoneLeadsTheChaserAtAPaceThatGrowsWithSpeedAndGas) {
  struct Case {
    float speed, gas, expected;
  };
  // With full gas the result is 1.5 times the speed at 40 and 2.5 times at 100, while 100 without
  // gas gives only 50. The first and last rows pin the ends: 5 still yields 10, and 500 yields
  // 1000, just twice the speed.
  for (const Case& c : {Case{5, 1, 10}, {40, 1, 60}, {100, 1, 250}, {100, 0, 50}, {500, 1, 1000}}) {
    EXPECT_NEAR(PoliceChase::BrakeZoneSpeed(c.speed, c.gas), c.expected, 1e-3f) << c.speed << " " << c.gas;
  }
}

class PoliceTest : public CarTest {
 protected:
  // Builds a patrol with no body, collider or spawn point; a test that needs one of these adds it.
  // Smoke and explosion start switched off, so that a test can see them come on.
  VKT_AICarController& Police(Vec3 at) {
    Node& node = Node::Create("Police");
    node.tag = "Police";
    node.SetPosition(at);
    auto& ai = node.Add<VKT_AICarController>();
    ai.EngineSmoke = node.AddChild("EngineSmoke");
    ai.EngineSmoke->SetActive(false);
    ai.Explosion = node.AddChild("Explosion");
    ai.Explosion->SetActive(false);
    return ai;
  }

  // No chase is running yet on return: Join or SetIsBeingChased starts one. The two frames let the
  // new component start before a test changes its state.
  PoliceChase& ChasedCar() {
    VKT_CarControllerV3& own = Spawn("Premium_Corvette_Police");
    PoliceChase& chase = own.node.Add<PoliceChase>();
    RunFrames(2);
    return chase;
  }

  // The count and the list of chasers are kept separately, so both have to be moved here, along
  // with the flag and the patrol's own AI type.
  static void Join(PoliceChase& chase, VKT_AICarController& ai) {
    chase.SetIsBeingChased(true);
    chase.SetChasingCarsCount(chase.ChasingCarsCount() + 1);
    chase.ChasingCars.push_back(ai);
    ai.ChangeAIType(AIType::ChaseTarget, chase.Find<Rigidbody>());
  }
};

TEST_F(PoliceTest, SmokeShowsAtHalfHealthAndAWreckIsCountedOnceAndOnlyWhileChasing) {
  PoliceChase& chase = ChasedCar();
  VKT_AICarController& ai = Police({30, 0, 30});
  RunFrames(1);
  // The threshold is inclusive: 126 leaves the smoke off and 125 turns it on.
  ai.SetHealth(126);
  EXPECT_FALSE(ai.EngineSmoke->IsActiveSelf());
  ai.SetHealth(125);
  EXPECT_TRUE(ai.EngineSmoke->IsActiveSelf());

  // Wrecked on patrol: the chase is none of its business.
  chase.SetChasingCarsCount(3);
  ai.SetHealth(0);
  EXPECT_TRUE(ai.IsTotaled());
  EXPECT_TRUE(ai.Explosion->IsActiveSelf());
  EXPECT_EQ(chase.ChasingCarsCount(), 3);
  // Once a car is written off, setting its health has no effect; only the timed return brings it
  // back.
  ai.SetHealth(200);
  EXPECT_EQ(ai.Health(), 0);
  EXPECT_TRUE(ai.IsTotaled());

  // 20 s on it comes back whole, where it stood, as there is no spawn point.
  RunSeconds(20.3f);
  EXPECT_FALSE(ai.IsTotaled());
  EXPECT_EQ(ai.Health(), VKT_AICarController::MAX_HEALTH);
  EXPECT_EQ(ai._AIType, AIType::FollowWaypoints);

  // The 3 left from above is cleared first, so Join brings the count to exactly 1 and the second
  // wreck has to take it back to 0.
  chase.SetChasingCarsCount(0);
  Join(chase, ai);
  ai.SetHealth(0);
  EXPECT_EQ(chase.ChasingCarsCount(), 0);
  EXPECT_TRUE(chase.ChasingCars.empty());
}

TEST_F(PoliceTest, StandingBesideAChasingCarFor15SecondsIsABust) {
  PoliceChase& chase = ChasedCar();
  VKT_AICarController& ai = Police(car->node.Position() + Vec3{6, 0, 0});
  ai.node.Add<BoxCollider>().size = {2, 1.4f, 4.5f};
  RunFrames(1);
  Join(chase, ai);
  RunSeconds(7);
  // 7 of the 15 s is about 0.47 of the way, hence a bound of 0.4 with some room for the start.
  EXPECT_GT(chase.BustTimer(), 0.4f);
  EXPECT_EQ(chase.EscapeTimer(), 0);
  EXPECT_TRUE(chase.IsBeingChased());
  // 9 s on top of the 7 makes 16, one more than a bust takes.
  ASSERT_TRUE(RunUntil([&] { return !chase.IsBeingChased(); }, 9));
  // The chasers go back on patrol, healed, and the zones start from nothing next time.
  EXPECT_EQ(ai._AIType, AIType::FollowWaypoints);
  EXPECT_TRUE(chase.ChasingCars.empty());
  EXPECT_EQ(chase.bustZone->Timer, 0);
  EXPECT_FALSE(chase.bustZone->node.IsActiveSelf());
}

TEST_F(PoliceTest, EscapeNeedsEveryChaserBeyond100MAcrossOr10MUpOrDown) {
  struct Case {
    Vec3 offset;
    bool escapes;
  };
  // 120 across is enough by itself, 90 across escapes only through the 12 of height, and 90 on the
  // level meets neither limit.
  for (const Case& c : {Case{{120, 0, 0}, true}, {{90, 12, 0}, true}, {{90, 0, 0}, false}}) {
    PoliceChase& chase = ChasedCar();
    VKT_AICarController& ai = Police(car->node.Position() + c.offset);
    RunFrames(1);
    // A chaser would drive at its target and change the very distance under test; with no
    // controller it keeps its offset.
    ai.carController = nullptr;
    Join(chase, ai);
    RunSeconds(15.3f);
    EXPECT_EQ(!chase.IsBeingChased(), c.escapes) << c.offset.x << "," << c.offset.y;
    car->node.Root().Destroy();
    ai.node.Destroy();
    RunFrames(1);
  }
}

TEST_F(PoliceTest, AWreckedPoliceCarComesBackAtTheSpawnPointItWasMadeAt) {
  ExpectLoggedErrors(1);  // the map has no spawn point for a player's car
  GameManager& manager = Node::Create("Game Manager").Add<GameManager>();
  for (const Vec3 at : {Vec3{0, 0, 0}, Vec3{40, 0, 20}}) {
    Node& point = Node::Create("Police Spawn Point");
    point.SetPosition(at);
    manager.Police_SpawnPoints.emplace_back(point);
  }
  RunFrames(1);
  const Ref<Node> made = manager.CreatePoliceCar(1, *manager.Police_SpawnPoints[1]);
  ASSERT_TRUE(made);
  RunFrames(2);
  ASSERT_TRUE(made->Find<NetworkedCar>());
  // The car carries only the index; spawnpoint() looks it up in the manager's list. Index 1 is
  // used because a car wrongly sent to the first point would end at the origin.
  EXPECT_EQ(made->Find<NetworkedCar>()->PoliceSpawnpointIndex, 1);
  VKT_AICarController& ai = made->Get<VKT_AICarController>();
  EXPECT_EQ(ai.spawnpoint(), manager.Police_SpawnPoints[1]);

  // Moved well away before the wreck, or finding it at its point afterwards would prove nothing.
  made->SetPosition({-30, 0, -30});
  ai.SetHealth(0);
  RunSeconds(20.3f);
  EXPECT_FALSE(ai.IsTotaled());
  EXPECT_NEAR(Length(made->Position() - Vec3{40, 0, 20}), 0, 1) << "back where it was made";

  // An index beyond the list gives no point.
  const Ref<Node> other = manager.CreatePoliceCar(0, *manager.Police_SpawnPoints[0]);
  other->Get<NetworkedCar>().PoliceSpawnpointIndex = 7;
  EXPECT_EQ(other->Get<VKT_AICarController>().spawnpoint(), nullptr);
}

TEST_F(PoliceTest, APatrolJoinsTheChaseOfACarOnlyWhileItsDriverSitsInIt) {
  ExpectLoggedErrors(1);  // the map has no spawn point for a player's car
  GameManager& manager = Node::Create("Game Manager").Add<GameManager>();
  Node& waypoint = Node::Create("Waypoint");
  waypoint.SetPosition({0, 0, 300});
  Node::Create("Waypoints").Add<VKT_AIWaypointsContainer>().waypoints.emplace_back(waypoint);
  Node& spawn = Node::Create("Police Spawn Point");
  manager.Police_SpawnPoints.emplace_back(spawn);
  RunFrames(1);
  for (const bool inCar : {false, true}) {
    PoliceChase& chase = ChasedCar();
    chase.SetIsBeingChased(true);
    // The chase is on in both cases and Join is not called, so the patrol has to join by itself,
    // and only inCar differs.
    car->node.Get<NetworkedCar>().inCar = inCar;
    spawn.SetPosition(car->node.Position() - car->node.Forward() * 30.f + Vec3{4, 0, 0});
    const Ref<Node> police = manager.CreatePoliceCar(0, spawn);
    ASSERT_TRUE(police);
    RunFrames(2);
    VKT_AICarController& ai = police->Get<VKT_AICarController>();
    // Put back on patrol by hand, so that the half second that follows decides, whatever the first
    // two frames did.
    ai.ChangeAIType(AIType::FollowWaypoints, nullptr);
    RunSeconds(0.5f);
    EXPECT_EQ(ai._AIType == AIType::ChaseTarget, inCar) << "driver in the car: " << inCar;
    car->node.Root().Destroy();
    police->Destroy();
    RunFrames(1);
  }
}

TEST_F(PoliceTest, RammingAPatrolStartsTheChaseButABrushAnEmptyCarOrBeingRunIntoDoesNot) {
  struct Case {
    float speed;
    bool inCar;
    float patrolSpeed;  ///< towards the own car
    bool chased;
  };
  // In turn: a brush at 3, a ram with nobody inside, a proper ram, and a patrol hitting the
  // standing own car at 10. The last shows that the own car's speed counts, not the speed at which
  // the two meet.
  for (const Case& c : {Case{3, true, 0, false}, {10, false, 0, false}, {10, true, 0, true}, {0, true, 10, false}}) {
    PoliceChase& chase = ChasedCar();
    car->node.Get<NetworkedCar>().inCar = c.inCar;
    VKT_AICarController& ai = Police(car->node.Position() + car->node.Forward() * 8.f + Vec3{0, 0.8f, 0});
    Rigidbody& patrol = ai.node.Add<Rigidbody>();
    // A standing patrol is kinematic, so it stays put until it is hit; a moving one must be
    // dynamic for its velocity to carry it.
    patrol.isKinematic = c.patrolSpeed == 0;
    patrol.mass = 1500;
    // It has no wheels to stand on, so gravity would pull it down from the height it was placed
    // at.
    patrol.useGravity = false;
    ai.node.Add<BoxCollider>().size = {2, 1.4f, 4.5f};
    RunFrames(1);
    ai.carController = nullptr;
    ai.ChangeAIType(AIType::FollowWaypoints, nullptr);
    car->rigid->velocity = car->node.Forward() * c.speed;
    patrol.velocity = -car->node.Forward() * c.patrolSpeed;
    RunSeconds(3);
    EXPECT_EQ(chase.IsBeingChased(), c.chased)
        << c.speed << " m/s, in the car " << c.inCar << ", run into at " << c.patrolSpeed;
    car->node.Root().Destroy();
    ai.node.Destroy();
    RunFrames(1);
  }
}

}  // namespace
}  // namespace tavix
