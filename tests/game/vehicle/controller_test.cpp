// The controller's own rules, on one car: engine start and stop, gears, nitro, handbrake, the roll-over reset, crashes
// and what a drift leaves behind, on asphalt and on dirt.
#include <gmock/gmock.h>

#include "car_fixture.h"
#include "content/cars/car_model.h"
#include "engine/input/feed.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/builder/tire_size.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/exhaust/vkt_exhaust.h"
#include "game/vehicle/input/driving_hud.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/skidmarks/vkt_skidmarks.h"
#include "game/world/destructable.h"
#include "platform/joint.h"
#include "platform/resources.h"

namespace tavix {
namespace {

constexpr const char* Saloon = "Toyota_Camry";

// Drift is set in the constructor, before a test builds its car. The tests on tyre stiffness and
// on the drift key rely on starting in that mode, so a test that changes it would not upset the
// next one.
class Controller : public CarTest {
 protected:
  Controller() { Settings().behaviorType = VKT_Settings::BehaviorType::Drift; }

  /// A fresh car, settled on its wheels with the engine running.
  VKT_CarControllerV3& Settled(Vec3 position = {}, Quat rotation = {}) {
    // Spawn also points the fixture's car at the new car, so a second call makes later checks read
    // the newer one. The 1.5 seconds cover the drop onto the springs and the engine start, which
    // the first test finds finished a second after spawning.
    Spawn(Saloon, position, rotation);
    RunSeconds(1.5f);
    return *car;
  }
};

TEST_F(Controller, StartsItsEngineOnceAtSpawnAndAStartingEngineStopsOnceItRuns) {
  Spawn(Saloon);
  RunFrames(1);
  EXPECT_TRUE(car->engineStarting);
  // The call comes in the middle of a start. Were it a plain toggle like KillOrStartEngine, it
  // would leave a stop waiting and the engine would be off a second later.
  car->EnsureEngineRunning();  // as the networked car's creation does
  RunSeconds(1);
  EXPECT_TRUE(car->engineRunning) << "a second start while starting does not kill it";

  // The engine runs here, so the first call stops it at once and the second begins a new start.
  // The flags change within the call itself, with no frame run in between.
  car->KillOrStartEngine();
  EXPECT_FALSE(car->engineRunning);
  car->KillOrStartEngine();
  EXPECT_TRUE(car->engineStarting);
  // Both calls fall within the start. If each one flipped the waiting stop, the two would cancel
  // out and the engine would end up running; it ends stopped, so the second adds nothing.
  car->KillOrStartEngine();
  car->KillOrStartEngine();  // at most one stop waits for the start
  RunSeconds(1.5f);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_FALSE(car->engineStarting);

  // The engine is off again, so the first call starts it, the second leaves a stop waiting, and
  // EnsureEngineRunning clears that stop while the start goes on.
  car->KillOrStartEngine();
  car->KillOrStartEngine();
  car->EnsureEngineRunning();  // drops the stop that was waiting
  RunSeconds(1.5f);
  EXPECT_TRUE(car->engineRunning);
}

TEST_F(Controller, ShiftsUpThroughItsGearsShowingNWhileShiftingAndRInReverse) {
  Settled();
  EXPECT_EQ(DrivingHud::GearText(*car), "1");
  car->gasInput = 1;
  bool sawNeutral = false;
  int highest = 0;
  // The condition also gathers evidence: it is checked as the run goes on, so an N shown only
  // briefly between two gears is kept by the |=, and the highest gear by the max. The limit of 20
  // seconds ends the run if 150 is not reached.
  EXPECT_TRUE(RunUntil(
      [&] {
        sawNeutral |= DrivingHud::GearText(*car) == "N";
        highest = std::max(highest, car->currentGear);
        return car->speed > 150;
      },
      20));
  EXPECT_TRUE(sawNeutral);
  // Gears count from 0, so 3 is the fourth of six.
  EXPECT_GE(highest, 3);
  ASSERT_EQ(car->gearSpeed.size(), 6u);
  // The table holds the top speed for the gears. With a maxspeed of 240, the first gear would end
  // at 40 and the last at 290, a limit the car does not reach on its own power, so the last gear
  // has no end to run into.
  EXPECT_NEAR(car->gearSpeed[0], car->maxspeed / 6, 0.01f);
  EXPECT_NEAR(car->gearSpeed[5], car->maxspeed + 50, 0.01f);

  car->gasInput = 0;
  // Holding the brake without gas first stops the car and then drives it backwards. Gear 0 serves
  // for both first and reverse, so the R on the display has to come from the direction and not
  // from the gear number.
  car->brakeInput = 1;
  EXPECT_TRUE(RunUntil([&] { return car->direction == -1; }, 10));
  EXPECT_EQ(car->currentGear, 0);
  RunSeconds(0.5f);
  EXPECT_EQ(DrivingHud::GearText(*car), "R");
}

TEST_F(Controller, NitroBurnsItsTankForMoreSpeedAndRefillsAfterARest) {
  // Each call leaves the fixture's car at the one it has just driven. The boosted run must
  // therefore come second, as the tank and exhaust checks below read that car.
  const auto speedAfter = [&](bool nitro) {
    Settled(nitro ? Vec3{20, 0, 0} : Vec3{-20, 0, 0});
    car->gasInput = 1;
    car->boostInput = nitro ? 2.5f : 1;
    RunSeconds(3);
    const float speed = car->speed;
    return speed;
  };
  const float plain = speedAfter(false);
  // The plain car is removed with its whole tree, and at once, so that the boosted car drives in a
  // scene of its own.
  car->node.Root().DestroyNow();
  const float boosted = speedAfter(true);
  EXPECT_GT(boosted, plain + 5);
  // 25 a second of boost; none while the gearbox shifts, when there is no gas.
  EXPECT_LT(car->NoS, car->nitrosCapacity - car->NoSConsumption);
  // Three seconds at full boost can burn at most three times the consumption: at 25 a second, a
  // tank of 100 would keep at least 25. The half unit allows for the frames not adding up exactly.
  // The check before this one asks for more than one second's worth to be gone.
  EXPECT_GE(car->NoS, car->nitrosCapacity - 3 * car->NoSConsumption - 0.5f);

  const Ref<VKT_Exhaust> pipe = car->node.FindInChildren<VKT_Exhaust>();
  ASSERT_TRUE(pipe);
  EXPECT_TRUE(pipe->flame->emitting) << "nitro spits flame";
  EXPECT_EQ(pipe->flame->startColor, pipe->boostFlameColor);
  // Its flare, 0.2 m out of the pipe, wears the look kept for it and takes the blue.
  const Ref<Flare> glow = pipe->node.FindInChildren<Flare>();
  // The expected radius comes from the stored look and not from a number written here, so the look
  // can be retuned without touching this test.
  const auto look = Resources::Load<Flare::Look>(VKT_Exhaust::FlareLook);
  ASSERT_TRUE(glow && look);
  EXPECT_EQ(glow->node.name, "Flares");
  EXPECT_EQ(glow->node.LocalPosition(), Vec3(0, 0, 0.2f));
  EXPECT_EQ(glow->radius, look->radius);
  EXPECT_EQ(glow->fadeSpeed, 10);
  EXPECT_EQ(glow->color, pipe->boostFlameColor);
  // Another player's car: its flare takes the blue too, and stays dark.
  pipe->isMine = false;
  // White and 0 are put in first, so the blue seen two frames later must have been written by the
  // exhaust, while the brightness must have been left alone.
  glow->color = Colors::White;
  glow->brightness = 0;
  RunFrames(2);
  EXPECT_EQ(glow->color, pipe->boostFlameColor);
  EXPECT_EQ(glow->brightness, 0);
  pipe->isMine = true;

  // A boost input of 1 means no nitro, so the rest begins here. 2.8 seconds stay inside the
  // three-second wait. One more second leaves about 0.8 of refilling, at two thirds of 25 a
  // second: roughly 13 units, hence the bound of 10.
  car->boostInput = 1;
  const float left = car->NoS;
  RunSeconds(2.8f);
  EXPECT_NEAR(car->NoS, left, 0.5f) << "nothing for three seconds";
  RunSeconds(1);
  EXPECT_GT(car->NoS, left + 10) << "then two thirds as fast as it burns";

  // boostInput is what the driver asks for, _boostInput() what the car grants. With 4 units left
  // the wish of 2.5 is answered with 1, in the same call and without running a frame.
  car->boostInput = 2.5f;
  car->NoS = 4;
  EXPECT_EQ(car->_boostInput(), 1) << "no boost from a nearly empty tank";
}

TEST_F(Controller, TheHandbrakeLocksTheRearWheelsAndOpensTheClutch) {
  Settled();
  car->gasInput = 1;
  // The car must be rolling first: at rest the front and rear wheels would both read 0 rpm, and
  // the comparison below could not tell a locked wheel from a standing one.
  ASSERT_TRUE(RunUntil([&] { return car->speed > 60; }, 10));
  car->gasInput = 0;
  // The own car takes its handbrake from the on-screen controls.
  car->node.Get<NetworkedCar>().handbrakeInput = 1;
  RunSeconds(0.3f);
  EXPECT_EQ(car->clutchInput, 1);
  // The handbrake works the rear wheels alone and at one and a half times the foot brake: a brake
  // of 2000 gives 3000 there. The front torque stays 0 because the pedal is not touched.
  EXPECT_FLOAT_EQ(car->RearLeftWheelCollider->Physics().brakeTorque, car->brake * 1.5f);
  EXPECT_EQ(car->FrontLeftWheelCollider->Physics().brakeTorque, 0);
  EXPECT_LT(car->RearLeftWheelCollider->rpm, car->FrontLeftWheelCollider->rpm * 0.3f) << "the front wheels roll on";
  EXPECT_TRUE(RunUntil([&] { return car->speed < 1; }, 15));
}

TEST_F(Controller, ACarOnItsRoofIsPutBackOnItsWheelsAfterThreeSeconds) {
  // The half turn about z puts the car upside down, and the 2 m let it fall onto its roof. The 30
  // degrees of heading keep it from lying along the world's axes.
  Spawn(Saloon, {0, 2, 0}, Euler(0, 30, 180));
  // This stops short of the three seconds, so the car must still be lying there. The next wait
  // allows up to 4.5 seconds in all, counting the fall.
  RunSeconds(2.5f);
  EXPECT_LT(Upright(), -0.5f) << "still on its roof";
  const float height = car->node.Position().y;
  EXPECT_TRUE(RunUntil([&] { return Upright() > 0.99f; }, 2));
  // The reset lifts the car by more than 2 m before it drops onto its wheels, so the height is
  // read as soon as it is upright. The timer is back at 0 by then, so another roll-over would get
  // its full wait.
  EXPECT_GT(car->node.Position().y, height + 2);
  EXPECT_EQ(car->resetTime, 0);
  RunSeconds(3);
  EXPECT_GT(Upright(), 0.99f);
  EXPECT_NEAR(car->node.Position().y, 0, 0.1f);
}

TEST_F(Controller, ACrashAt10MetresASecondSoundsThrowsSparksAndDents) {
  // The wall is 1 m deep about z = 20, so its near face stands at 19.5. At 10 m/s from the origin
  // the car reaches it in under two seconds, within the limit of three. It rises from the ground
  // to 2 m.
  Node& wall = Node::Create("wall");
  wall.SetPosition({0, 1, 20});
  wall.Add<BoxCollider>().size = {10, 2, 1};
  Settled();
  std::vector<Vec3> before;
  // The positions are copied by value, because the crash changes the mesh the car shows and a
  // reference would follow the dent.
  for (const Vertex& vertex : car->deformableMeshFilters.front()->mesh->vertices) before.push_back(vertex.position);
  int collisions = 0;
  car->onCollisionEnter.Subscribe(&owner, [&] { ++collisions; });
  car->rigid->velocity = car->node.Forward() * 10.f;
  // An assertion, since nothing after it means anything without a hit. The sparks are counted
  // right away, as they live only briefly.
  ASSERT_TRUE(RunUntil([&] { return collisions > 0; }, 3));
  EXPECT_TRUE(car->OnCollision);
  ASSERT_TRUE(car->crashSound);
  EXPECT_TRUE(car->crashSound->IsPlaying());
  EXPECT_GT(car->crashSound->volume, 0.3f);
  int sparks = 0;
  for (const auto& pool : car->contactSparkeList) sparks += pool->LiveCount();
  EXPECT_GT(sparks, 5);
  EXPECT_GE(car->dents, 1);
  RunSeconds(1.5f);
  for (const auto& pool : car->contactSparkeList) EXPECT_FALSE(pool->IsPlaying()) << "a shower, over once it falls";
  float moved = 0;
  // This reference is read again after the repair, so the repair has to move the vertices of this
  // same mesh back in place. A repair that swapped in another mesh would leave the reference
  // pointing at the old one.
  const auto& after = car->deformableMeshFilters.front()->mesh->vertices;
  for (std::size_t i = 0; i < after.size(); ++i) moved = std::max(moved, Length(after[i].position - before[i]));
  EXPECT_GT(moved, 0.02f);
  // No vertex may move further from its first place than maximumDamage; the small slack is for
  // rounding.
  EXPECT_LE(moved, car->maximumDamage + 1e-4f);
  EXPECT_NE(car->deformableMeshFilters.front()->mesh, content::ModelOf(*content::FindCar(Saloon)).body.paint)
      << "the dent is the car's own";

  // repairNow is both the request and the sign of progress: the car clears it when the repair is
  // finished, which takes several frames. The shape must then be back within 3 mm.
  car->repairNow = true;
  EXPECT_TRUE(RunUntil([&] { return !car->repairNow; }, 10)) << "a repair heals it";
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_LT(Length(after[i].position - before[i]), 0.003f);
}

TEST_F(Controller, OnlyTheObjectHoldingTheCarIsNoCrash) {
  // A wall that stands beside the car under one holder is hit like any other; the holder itself is no crash.
  Node& holder = Node::Create("holder");
  Node& wall = Node::Create("wall");
  wall.SetPosition({0, 1, 20});
  wall.Add<BoxCollider>().size = {10, 2, 1};
  // With the wall and later the car under one holder, both share the same topmost node. A car that
  // told its own parts by that node alone would take the wall for a part of itself and stay
  // silent.
  wall.SetParent(Ref<Node>(holder));
  Settled();
  // The car is hung under the holder only after it has settled, so the spawn and the engine start
  // run as in the other tests.
  car->node.SetParent(Ref<Node>(holder));
  int collisions = 0;
  car->onCollisionEnter.Subscribe(&owner, [&] { ++collisions; });
  car->rigid->velocity = car->node.Forward() * 10.f;
  ASSERT_TRUE(RunUntil([&] { return collisions > 0; }, 3));
  ASSERT_TRUE(car->crashSound) << "a wall beside the car is no part of it";
  EXPECT_TRUE(car->crashSound->IsPlaying());
}

TEST_F(Controller, ADriftLeavesSmokeAndMarks) {
  Node& marks = Node::Create("Skidmarks");
  auto& skidmarks = marks.Add<VKT_Skidmarks>();
  Settled();
  car->gasInput = 1;
  ASSERT_TRUE(RunUntil([&] { return car->speed > 40; }, 5));
  // Full lock with the gas still held makes the driven rear wheels slide for the two seconds that
  // follow.
  car->steerInput = 1;
  int smoke = 0;
  RunSeconds(2);
  // LiveCount is what is in the air at this moment, not all that was thrown out, so the wheel must
  // still be smoking at the end. It is summed over the particle systems of one rear wheel.
  for (const auto& particles : car->RearLeftWheelCollider->Particles()) smoke += particles->LiveCount();
  EXPECT_GT(smoke, 20);
  EXPECT_GT(skidmarks.SegmentCount(), 50);
  EXPECT_GT(car->RearLeftWheelCollider->wheelTemparature, 5) << "and warms the tyres";
}

TEST_F(Controller, SlidingOnDirtDustsTheWindscreenAndTheCarsOwnSmokeThinsWithTheDetailLevel) {
  Node& dirt = Node::Create("dirt");
  // The slab is 1 m thick, so its top lies at -0.49 + 0.5 = 0.01, a centimetre above the ground.
  // The wheels' rays meet the dirt first, and the car is spawned a centimetre above that.
  dirt.SetPosition({0, -0.49f, 0});
  auto& patch = dirt.Add<BoxCollider>();
  patch.size = {400, 1, 400};
  patch.material = content::GroundMaterial(content::Ground::Dirt);
  // The level is set before the car is built. Medium halves the smoke of the own car's wheels: a
  // ground whose particles come at 100 a second would give 50.
  GameInstance::playerSettings.levelOfDetail = PlayerSettings::LevelOfDetail::Medium;
  Settled({0, 0.02f, 0});
  const auto& particles = car->RearLeftWheelCollider->Particles();
  ASSERT_FALSE(particles.empty());
  EXPECT_TRUE(car->RearLeftWheelCollider->isMine);
  EXPECT_FLOAT_EQ(particles.front()->rate, VKT_GroundMaterials::Instance()->frictions[0].groundParticles.rate * 0.5f);
  ASSERT_TRUE(car->windshield) << "the cockpit hands its windscreen over";
  // The car has stood on dirt for 1.5 seconds by now and the glass is still clear, so it takes
  // sliding, and not mere contact, to dust it.
  EXPECT_EQ(car->windshield->materials.front()->color.a, 0);
  car->gasInput = 1;
  ASSERT_TRUE(RunUntil([&] { return car->speed > 40; }, 5));
  car->steerInput = 1;
  RunSeconds(3);
  EXPECT_GT(car->RearLeftWheelCollider->timeOnDrit, 0);
  EXPECT_GT(car->windshield->materials.front()->color.a, 0);
  // The player's settings are static and outlive this test, so the level is set to High for those
  // that run after it.
  GameInstance::playerSettings.levelOfDetail = PlayerSettings::LevelOfDetail::High;
}

TEST_F(Controller, TheBodyTremblesOnItsSpringsWhileTheTyresBurn) {
  Settled();
  car->burningRubber = true;
  car->gasInput = 1;
  RunFrames(1);
  // For small angles, the distance between the two up directions is the angle in radians. A tenth
  // of a degree is about 0.0017, and about 0.0025 when two axes add up, well under the 0.01
  // allowed. The lower bound shows that the body moves at all.
  const Vec3 lean = car->chassis->LocalRotation() * Vec3{0, 1, 0};
  EXPECT_GT(Length(lean - Vec3{0, 1, 0}), 1e-4f);
  EXPECT_LT(Length(lean - Vec3{0, 1, 0}), 0.01f) << "a tenth of a degree each way";
}

TEST_F(Controller, AParkedCarOnFlatGroundStaysWhereItWasLeft) {
  // It sits a little nose-high or nose-down on its springs, as its weight lies off the middle of its wheelbase.
  Settled();
  const Vec3 parked = car->node.Position();
  // A minute makes even a slow creep visible: 5 cm in 60 seconds is less than 1 mm a second.
  RunSeconds(60);
  EXPECT_LT(Distance(car->node.Position(), parked), 0.05f);
  EXPECT_LT(car->speed, 0.1f);
}

TEST_F(Controller, TheWheelsSpinAroundBrakeDisksThatStandStill) {
  Settled();
  const Ref<TireSizeC> tire = car->FrontLeftWheelTransform->FindInChildren<TireSizeC>(Search::All);
  ASSERT_TRUE(tire && tire->disk && tire->rim);
  // Rotations are taken relative to the car, so the squat and pitch of the car under gas do not
  // count as a turn of the part.
  const auto inCar = [&](const Node& part) { return Inverse(car->node.Rotation()) * part.Rotation(); };
  const Quat disk = inCar(*tire->disk), rim = inCar(*tire->rim);
  car->gasInput = 1;
  RunSeconds(1.3f);
  // The distance between two unit directions is nearly the angle in radians: 0.02 is about one
  // degree, 0.05 about three. The disk may shift by the first at most, while the rim must have
  // turned by more than the second.
  EXPECT_LT(Length(inCar(*tire->disk) * Vec3{0, 1, 0} - disk * Vec3{0, 1, 0}), 0.02f);
  EXPECT_GT(Length(inCar(*tire->rim) * Vec3{0, 1, 0} - rim * Vec3{0, 1, 0}), 0.05f) << "while the rim turns";
}

TEST_F(Controller, EachWheelModelStandsWhereItsOwnRayMeetsTheRoadSpinsByItsRpmAndLeansWithItsCamber) {
  Settled();
  struct Case {
    Ref<VKT_WheelCollider> wheel;
    float camber;  ///< Degrees about the wheel's forward: the left side leans the other way.
  };
  const std::vector<Case> wheels{{car->FrontLeftWheelCollider, -1.5f},
                                 {car->FrontRightWheelCollider, 1.5f},
                                 {car->RearLeftWheelCollider, -0.5f},
                                 {car->RearRightWheelCollider, 0.5f}};
  for (const Case& c : wheels) {
    const VKT_WheelCollider& wheel = *c.wheel;
    const Vec3 up = wheel.node.Up();
    // The tyre touches the road one radius below its centre, so the model's centre must lie one
    // radius above the point its ray met.
    EXPECT_LT(Distance(wheel.wheelModel->Position(), wheel.hit.point + up * wheel.Physics().radius), 0.01f)
        << wheel.node.name;
    // The angle from acos has no sign, hence the abs on the camber. The clamp keeps a dot product
    // that rounding pushed just above 1 from giving no number at all.
    const float lean = Degrees(std::acos(Clamp(Dot(wheel.wheelModel->Up(), car->node.Up()), -1, 1)));
    EXPECT_NEAR(lean, std::abs(c.camber), 0.05f) << wheel.node.name << ": the model leans with it";
  }

  VKT_WheelCollider& frontLeft = *car->FrontLeftWheelCollider;
  car->gasInput = 1;
  RunSeconds(1);
  const float before = frontLeft.wheelRotation;
  RunFrames(1);
  // One rpm is 360 / 60 = 6 degrees a second. At 300 rpm and 30 frames a second, the wheel turns
  // 60 degrees a frame. DeltaAngle takes the shorter way round and so copes with the wrap at 360,
  // as long as the wheel turns less than half a circle a frame, which is below 900 rpm.
  EXPECT_NEAR(DeltaAngle(before, frontLeft.wheelRotation), frontLeft.Physics().Rpm() * 6 * Time::Delta(), 0.5f);
  car->gasInput = 0;

  // Lifted, and held there, over a slab that comes within the wheels' reach; steered a little, as a car left at rest
  // keeps its wheels where they were.
  car->rigid->isKinematic = true;
  car->steerInput = 0.05f;
  car->node.SetPosition(car->node.Position() + Vec3{0, 5, 0});
  // Half the spring travel plus the radius. With a travel of 0.2 and a radius of 0.3 that is 0.4.
  // The slab is 1 m thick and its centre lies half a metre lower, so its top is exactly this far
  // below the front left wheel's mount.
  const float reach = frontLeft.Physics().suspensionDistance * 0.5f + frontLeft.Physics().radius;
  Node& slab = Node::Create("slab");
  slab.SetPosition(frontLeft.node.Position() - Vec3{0, reach + 0.5f, 0});
  auto& box = slab.Add<BoxCollider>();
  box.size = {20, 1, 20};
  struct Under {
    const char* what;
    bool present, trigger;
    int layer;
    bool stands;
  };
  // Only the plain road should hold the wheels up. The knocked prop differs from it in its layer
  // alone and the zone in its trigger flag alone, so a failure names the rule that broke. The
  // ground itself is 5 m further down and out of reach.
  for (const Under& under : {Under{"nothing", false, false, 0, false}, Under{"a road", true, false, 0, true},
                             Under{"a knocked prop", true, false, Destructable::KnockedLayer, false},
                             Under{"a zone, seen through", true, true, 0, false}}) {
    slab.SetActive(under.present);
    slab.SetLayer(under.layer);
    box.isTrigger = under.trigger;
    RunFrames(2);
    for (const Case& c : wheels) {
      const VKT_WheelCollider& wheel = *c.wheel;
      const Vec3 up = wheel.node.Up(), top = wheel.node.Position();
      // With the same 0.2 and 0.3, a wheel on the slab hangs 0.4 - 0.3 = 0.1 below its mount, and
      // one that finds nothing hangs at the full travel of 0.2.
      const Vec3 expected =
          under.stands ? top - up * (reach - wheel.Physics().radius) : top - up * wheel.Physics().suspensionDistance;
      EXPECT_LT(Distance(wheel.wheelModel->Position(), expected), 0.01f) << under.what << ", " << wheel.node.name;
    }
  }
}

TEST_F(Controller, ACarPutSomewhereElseLandsLevel) {
  // In its first step there the wheels' contacts are still those from where it stood.
  Settled();
  for (const Vec3 to : {Vec3{100, 0.1f, 100}, Vec3{-300, 0.1f, 40}}) {
    // The speeds are cleared before the move, so a tilt can only come from what happens at the
    // landing.
    car->rigid->velocity = car->rigid->angularVelocity = {};
    car->node.SetPose(to, Euler(0, 90, 0));
    float tilt = 0;
    for (int frame = 0; frame < 15; ++frame) {
      RunFrames(1);
      // The worst tilt of the first half second is kept, as a car that jerks and then rights
      // itself would pass a check made at the end. Up().y is the cosine of the lean from the
      // vertical, whatever the heading.
      tilt = std::max(tilt, Degrees(std::acos(Clamp(car->node.Up().y, -1, 1))));
    }
    EXPECT_LT(tilt, 3) << to.x;
  }
}

TEST_F(Controller, TheBodySwaysOnItsChassisJointDivingUnderBrakesAndStandsStraightAgainWhenReseated) {
  Settled();
  const Ref<ConfigurableJoint> joint = car->chassis->FindInParents<ConfigurableJoint>();
  ASSERT_TRUE(joint);
  EXPECT_EQ(joint->node.name, "Chassis Joint");
  EXPECT_EQ(joint->node.Parent(), Ref<Node>(car->node));
  EXPECT_EQ(joint->node.LocalPosition(), Vec3{});
  EXPECT_EQ(joint->connectedBody, car->rigid);
  EXPECT_EQ(car->chassis->Parent(), Ref<Node>(joint->node));
  const float limits[] = {joint->lowAngularXLimit, joint->highAngularXLimit, joint->angularYLimit,
                          joint->angularZLimit};
  // In the order of the array: 50 degrees either way about x, 50 about y, and only 5 about z.
  EXPECT_THAT(limits, testing::ElementsAre(-50, 50, 50, 5));
  for (const JointDrive& drive : {joint->angularXDrive, joint->angularYZDrive}) {
    EXPECT_EQ(drive.positionSpring, 200);
    EXPECT_EQ(drive.positionDamper, 5);
  }
  EXPECT_LT(Distance(joint->centerOfMass, {0, 1, 0}), 1e-3f) << "1 m above the joint";
  EXPECT_TRUE(car->chassis->FindAllInChildren<Collider>(Search::All).empty()) << "the body's shape stays on the car";
  EXPECT_LT(Length(joint->Angles()), 0.3f) << "standing, it hangs nearly straight";

  // Four seconds of gas give the car speed to lose. Gas and brake then change places in the same
  // frame.
  car->gasInput = 1;
  RunSeconds(4);
  car->gasInput = 0;
  car->brakeInput = 1;
  float dive = 0;
  for (int frame = 0; frame < 15; ++frame) {
    RunFrames(1);
    // A positive x angle is nose down. The peak over half a second is taken, since the body swings
    // on a damped spring and need not be at its lowest in the last frame.
    dive = std::max(dive, joint->Angles().x);
  }
  EXPECT_GT(dive, 1) << "the nose dives under the brakes";
  EXPECT_LT(dive, 10);
  car->brakeInput = 0;

  // Switching the controller off and on reseats the body. The joint is still off after one frame
  // and back on by the third, so code that reads it in between finds it disabled.
  car->SetEnabled(false);
  car->SetEnabled(true);
  RunFrames(1);
  EXPECT_FALSE(joint->IsEnabled()) << "let go for a step";
  RunFrames(2);
  EXPECT_TRUE(joint->IsEnabled());
}

TEST_F(Controller, DroppingAGearAboveItsSpeedBrakesOnTheEngineAndPullsTheFollowCameraIn) {
  VKT_Camera& camera = Node::Create("Camera").Add<VKT_Camera>();
  Settled();
  car->duvaZudo = true;  // as on a drag strip
  car->gasInput = 1;
  ASSERT_TRUE(RunUntil([&] { return car->currentGear >= 3; }, 20));
  // The automatic gearbox is switched off before the shift, so that it does not choose a gear of
  // its own against the one forced here.
  car->automaticGear = false;
  car->gasInput = 0;
  // ChangingGear is a routine that runs over several frames, so it has to be handed to
  // StartRoutine. Gear 0 ends at a sixth of maxspeed, far below what a car in its fourth gear is
  // doing.
  car->StartRoutine(car->ChangingGear(0, true));
  RunSeconds(car->gearShiftingDelay + 0.55f);
  EXPECT_GE(car->rigid->drag, 0.5f) << "the engine brakes";
  // The camera goes from 6 m to 85 percent of that, 5.1 m.
  EXPECT_NEAR(camera.TPSDistance, 6 * 0.85f, 0.05f);
  RunSeconds(2.1f);
  EXPECT_NEAR(camera.TPSDistance, 6, 0.01f) << "and lets it back out";
  // No real distance is negative: -1 says that no camera distance is being kept for later.
  EXPECT_EQ(car->originalCameraDistance, -1);
}

TEST_F(Controller, DriveModeSetOnTheCarReachesEveryTyre) {
  Settled();
  car->straight = true;
  // The flag is set on the car alone and passed to the wheels as frames run; a tenth of a second
  // is three frames.
  RunSeconds(0.1f);
  for (const auto& wheel : car->allWheelColliders) {
    EXPECT_TRUE(wheel->straight);
    EXPECT_EQ(wheel->Physics().sidewaysFriction.stiffness, 5);
  }
  car->straight = false;
  RunSeconds(0.1f);
  EXPECT_EQ(car->RearLeftWheelCollider->Physics().sidewaysFriction.stiffness, 1) << "drift mode";
}

TEST_F(Controller, TheOwnCarDrivesOnItsRearWheelsAndStandsOnItsHandbrake) {
  Node& holder = Node::Create("spawn");
  // The callback sets up the node while it is being created. AWD is chosen so that the change to
  // RWD shows: the own car drives on its rear wheels, and the layout it came with is kept in
  // burnoutWheelType.
  const Ref<Node> root = Resources::LoadTemplate("Cars/Nissan_Patrol").Create(holder, [](Node& built) {
    built.Get<VKT_CarControllerV3>()._wheelTypeChoise = VKT_CarControllerV3::WheelType::AWD;
    built.Add<NetworkedCar>();
  });
  // Spawn is not used here, so the fixture's car has to be set by hand before time runs.
  car = &root->Get<VKT_CarControllerV3>();
  NetworkedCar& own = root->Get<NetworkedCar>();
  RunSeconds(1.5f);
  EXPECT_TRUE(own.isMine);
  EXPECT_TRUE(car->engineRunning) << "started once, by the car and by its creation, and not stopped again";
  EXPECT_EQ(car->_wheelTypeChoise, VKT_CarControllerV3::WheelType::RWD);
  EXPECT_EQ(own.burnoutWheelType, VKT_CarControllerV3::WheelType::AWD);
  EXPECT_FALSE(car->FrontLeftWheelCollider->UseParticle) << "smoke from the driven pair";
  EXPECT_TRUE(car->RearLeftWheelCollider->UseParticle);
  EXPECT_TRUE(car->automaticGear);

  car->gasInput = 1;
  RunSeconds(2);
  EXPECT_EQ(car->FrontLeftWheelCollider->Physics().motorTorque, 0);
  EXPECT_GT(car->RearLeftWheelCollider->Physics().motorTorque, 0);
  car->gasInput = 0;
  own.handbrakeInput = 1;
  // The handbrake travels from the networked car to the controller within a few frames. It also
  // raises the body's drag tenfold, from 0.05 to 0.5, and letting go has to bring it down again.
  RunSeconds(0.2f);
  EXPECT_EQ(car->handbrakeInput, 1);
  EXPECT_FLOAT_EQ(car->rigid->drag, 0.5f);
  own.handbrakeInput = 0;
  RunSeconds(0.2f);
  EXPECT_EQ(car->handbrakeInput, 0);
  EXPECT_FLOAT_EQ(car->rigid->drag, 0.05f);
}

class Keys : public Controller {
 protected:
  // The feed goes into the fixture's loop, which the base class has already built by the time this
  // member is set up. Key presses are handed to it and take effect when frames run.
  engine::InputFeed& feed = loop.Add<engine::InputFeed>();
};

TEST_F(Keys, ReleasingLSwitchesOnlyTheOwnCarBetweenDriftAndDrive) {
  // The other car is spawned first, so that Settled leaves the fixture's car at the own one. Both
  // stay in the scene, and both references stay good.
  VKT_CarControllerV3& other = Spawn(Saloon, {10, 0, 0});
  other.listensToDriveDriftKey = false;  // as another player's car, or a police car
  VKT_CarControllerV3& own = Settled();
  EXPECT_TRUE(own.listensToDriveDriftKey) << "the own car, as every scene builds it";
  feed.PressKey(Key::L, true);
  RunFrames(2);
  EXPECT_FALSE(own.straight) << "on release, not on press";
  feed.PressKey(Key::L, false);
  RunFrames(2);
  EXPECT_TRUE(own.straight);
  EXPECT_EQ(Settings().behaviorType, VKT_Settings::BehaviorType::Fun);
  EXPECT_FALSE(other.straight) << "another car keeps its mode until the shared preset reaches it";
  // Press and release come with no frame between them, so a tap shorter than a frame must still
  // count as a release.
  feed.PressKey(Key::L, true);
  feed.PressKey(Key::L, false);
  RunFrames(3);
  EXPECT_FALSE(own.straight);
  EXPECT_EQ(Settings().behaviorType, VKT_Settings::BehaviorType::Drift);
}

TEST_F(Controller, ItsOwnCastsLookPastTheCarItselfAndThroughZonesThatOnlySenseIt) {
  Node& wall = Node::Create("wall");
  wall.SetPosition({0, 1, 20});
  wall.Add<BoxCollider>().size = {10, 2, 1};
  // A gate's sensing zone across the way, as on the proving ground.
  Node& gate = Node::Create("gate");
  gate.SetPosition({0, 3, 10});
  auto& zone = gate.Add<BoxCollider>();
  zone.size = {24, 6, 3};
  zone.isTrigger = true;
  Settled();
  // The start lies 3 m behind the car's origin, so a cast forward has to pass along the car before
  // it can meet anything else.
  const Vec3 inside = car->node.PointToWorld({0, 0.8f, -3});
  EXPECT_NEAR(car->RaycastOthers(inside, inside + Vec3{0, 0, 40}, AllLayers).z, 19.5f, 0.05f);
  // A sphere stops with its centre one radius short of the face at 19.5. From z = -3 it travels
  // 19.5 - 0.3 + 3 = 22.2 m.
  EXPECT_NEAR(car->SphereRaycastOthers(inside, Axis::Forward, 0.3f, 40, AllLayers), 19.5f - 0.3f - inside.z, 0.05f);
  // Nothing stands behind the car, and a cast that meets nothing answers with its own end point,
  // so the two must be exactly equal.
  const Vec3 behind = inside + Vec3{0, 0, -5};
  EXPECT_EQ(car->RaycastOthers(inside, behind, AllLayers), behind);
  EXPECT_EQ(car->node.FindInChildren<Collider>()->node.Layer(), 0) << "put back where it was";
}

// Flat out on a long straight, once with the automatic gearbox and once shifting by hand as soon as the lane race
// rates a shift perfect, which puts the top gear in at about half the top speed: in every gear the car gains speed,
// and it ends near its top speed. A heavy car, or a very fast one, is held back further by the air.
TEST_F(Controller, FlatOutThroughEveryGearTheSpeedKeepsRisingToNearTheTop) {
  const struct {
    const char* name;
    float share;  ///< of the top speed, reached within the run
  } cases[] = {{Saloon, 0.8f}, {"Nissan_Patrol", 0.55f}, {"Premium_Lamborghini_Aventador", 0.65f}};
  for (const auto& [name, share] : cases) {
    for (const bool byHand : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (byHand ? " shifted by hand" : " automatic"));
      // The car of the last round is removed before the next is spawned in the same place. In the
      // first round there is none yet.
      if (car) car->node.Root().DestroyNow();
      Spawn(name, {0, 0, -1390});
      RunSeconds(1.5f);
      car->automaticGear = !byHand;
      car->gasInput = 1;
      std::vector<float> each;  // the speed at each second
      int highest = 0;
      // Until the end of the ground comes near.
      for (int second = 0; second < 36 && car->node.Position().z < 1200; ++second) {
        for (int frame = 0; frame < 30; ++frame) {
          // The changingGear check keeps a second shift from starting while one is under way, as
          // this is asked again each frame. With a limit of 7000 rpm, the shift comes from 4500
          // on.
          if (byHand && !car->changingGear && car->currentGear < car->totalGears - 1 &&
              car->engineRPM >= car->maxEngineRPM - 2500) {
            car->StartRoutine(car->ChangingGear(car->currentGear + 1, true));
          }
          RunFrames(1);
        }
        each.push_back(car->speed);
        highest = std::max(highest, car->currentGear);
      }
      EXPECT_EQ(highest, car->totalGears - 1);
      // Speeds are compared two seconds apart, so the short loss of drive during a shift does not
      // count as falling back. The check ends once the earlier speed reaches 80 percent of the
      // top, 160 for a car of 200, since little is gained beyond that.
      for (std::size_t i = 2; i < each.size() && each[i - 2] < car->maxspeed * 0.8f; ++i) {
        EXPECT_GT(each[i], each[i - 2]) << "still gaining at second " << i;
      }
      EXPECT_GT(each.back(), car->maxspeed * share);
      EXPECT_LT(each.back(), car->maxspeed + 10);
    }
  }
}

/// Counts the physics steps it is given.
class StepCounter : public Component {
 public:
  int steps = 0;

 private:
  void OnPhysicsStep() override { ++steps; }
};

TEST_F(Controller, ACarSetsThePhysicsStepToTheSharedSettingWhenItIsCreated) {
  // The step and its setting are shared by the whole program, so the value found is kept here and
  // both are put back at the end.
  const float stock = Time::Step;
  struct Case {
    float setting, step;
  };
  // A step of no length is refused, as it would never catch up with the clock.
  for (const Case& c : {Case{0.01f, 0.01f}, Case{0.02f, 0.02f}, Case{0, 0.02f}, Case{-1, 0.02f}}) {
    // The setting goes in before Spawn, as the car applies it on being created. The order of the
    // cases counts too: a refused 0 or -1 is expected to leave the 0.02 of the case before.
    Settings().fixedTimeStep = c.setting;
    Spawn(Saloon);
    EXPECT_EQ(Time::Step, c.step) << c.setting;
    auto& counter = Node::Create("counter").Add<StepCounter>();
    RunSeconds(1);
    // A second holds 1 / 0.01 = 100 steps, or 1 / 0.02 = 50. Two either way are allowed, as frames
    // and steps do not end together.
    EXPECT_NEAR(counter.steps, 1 / c.step, 2) << c.setting;
    // Destroy does not act at once like DestroyNow, so a frame is run before the next car is
    // spawned.
    car->node.Parent()->Destroy();
    RunFrames(1);
  }
  Settings().fixedTimeStep = stock;
  Time::SetStep(stock);
}

}  // namespace
}  // namespace tavix
