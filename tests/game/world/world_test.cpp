// The rules of the places: the day and night looks, haze, rain's emitter, zones, speed cameras and traffic paths.
#include <tuple>

#include "engine/physics/physics_system.h"
#include "game/shell/game_instance.h"
#include "game/world/change_time.h"
#include "game/world/scene_quality_manager.h"
#include "game/world/start_weather.h"
#include "game/world/traffic.h"
#include "game/world/zones.h"
#include "platform/collider.h"
#include "platform/environment.h"
#include "platform/light.h"
#include "platform/rigidbody.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class World : public SceneTest {
 protected:
  // The game settings are static and would carry one test's night or rain into the next. Resetting
  // them here also means that a test which sets nothing gets the defaults.
  World() { GameInstance::gameSettings = {}; }
  Node& root = Node::Create("Map");
};

TEST_F(World, EachLookShowsItsObjectsAndTheLastShownLightIsTheSun) {
  Node& holder = root.AddChild("Looks");
  // Held inactive until its fields are filled, because the component applies the look when it
  // wakes, and would otherwise do so with empty lists.
  holder.SetActive(false);
  auto& looks = holder.Add<ChangeTime>();
  Node& sun = root.AddChild("Sun");
  sun.Add<Light>(Light::Kind::Directional);
  Node& moon = root.AddChild("Moon");
  moon.Add<Light>(Light::Kind::Directional);
  Node& stars = root.AddChild("Stars");
  stars.Add<Light>(Light::Kind::Directional);
  Node& lamps = root.AddChild("Lamps");
  const MaterialPtr windows = Material::Lit(), trafficLights = Material::Lit();
  // Empty slots may occur in the lists and must be skipped.
  looks.DayObj = {sun, nullptr};
  // Order matters: the last entry carrying a light becomes the sun. The moon has one too, but the
  // stars come after it; the lamps have none and are passed over.
  looks.NightObj = {moon, lamps, stars};
  looks.EmmisiveMats = {windows};
  looks.TrafficCarLights = {trafficLights};
  looks.NightSky.stars = 1;
  looks.nightGradient = {Color::Hex(0x101010), Color::Hex(0x202020), Color::Hex(0x303030)};
  // One colour left transparent black: the day keeps the scene's ambient light.
  looks.dayGradient = {Color::Hex(0x808080), Colors::Clear, Color::Hex(0x808080)};
  Environment::Current().ambient.sky = Color::Hex(0x123456);

  // Set before the holder wakes, since the time of day is read then.
  GameInstance::gameSettings.gameTime = GameTime::Night;
  holder.SetActive(true);
  EXPECT_FALSE(looks.day);
  EXPECT_FALSE(sun.IsActive());
  EXPECT_TRUE(moon.IsActive() && lamps.IsActive() && stars.IsActive());
  EXPECT_EQ(Environment::Current().sun, stars.Find<Light>());
  EXPECT_EQ(Environment::Current().sky.stars, 1);
  EXPECT_EQ(Environment::Current().ambient.sky, Color::Hex(0x101010));
  // The two material lists are driven differently: windows switch their emission tint between
  // white and black, traffic lights their emission strength between 3 and 0.
  EXPECT_EQ(windows->emissionTint, Colors::White);
  EXPECT_EQ(trafficLights->emissionStrength, 3);

  looks.SetToDay();
  EXPECT_TRUE(sun.IsActive());
  EXPECT_FALSE(moon.IsActive() || lamps.IsActive());
  EXPECT_EQ(Environment::Current().sun, sun.Find<Light>());
  // The ambient light kept is whatever was in force at the switch. Here that is the night's
  // colour, not the 0x123456 the scene began with.
  EXPECT_EQ(Environment::Current().ambient.sky, Color::Hex(0x101010));
  EXPECT_EQ(windows->emissionTint, Colors::Black);
  EXPECT_EQ(trafficLights->emissionStrength, 0);
}

// Each option names a property and a type, and only the day and night pair of that type is used.
// The argument is true for day, so the first call below applies the night values.
TEST_F(World, MaterialOptionsSetTheirPropertyForEachLook) {
  const MaterialPtr glass = Material::Lit();
  Materials entry{
      glass,
      {{.propertyName = "gloss", .type = MaterialOptions::Type::Float, .floatDayValue = 0.5f, .floatNightValue = 0.9f},
       {.propertyName = "emission",
        .type = MaterialOptions::Type::Color,
        .colorDayValue = Colors::Black,
        .colorNightValue = Colors::White},
       {.propertyName = "order", .type = MaterialOptions::Type::Int, .intDayValue = 1, .intNightValue = 2}}};
  entry.ChangeDayNight(false);
  EXPECT_EQ(glass->gloss, 0.9f);
  EXPECT_EQ(glass->emission, Colors::White);
  EXPECT_EQ(glass->order, 2);
  entry.ChangeDayNight(true);
  EXPECT_EQ(glass->gloss, 0.5f);
  EXPECT_EQ(glass->order, 1);
}

TEST_F(World, HazeFollowsTheTimeOfDayAndIsOffAtLow) {
  auto& haze = root.Add<SceneQualityManager>();
  haze.useDayNight = true;
  haze.nightFogDensity = 0.004f;
  GameInstance::gameSettings.gameTime = GameTime::Night;
  haze.SetFogSettings(true);
  EXPECT_TRUE(Environment::Current().fog.enabled);
  EXPECT_EQ(Environment::Current().fog.density, 0.004f);
  EXPECT_EQ(Environment::Current().fog.color, haze.nightFogColor);
  haze.SetFogSettings(false);
  EXPECT_FALSE(Environment::Current().fog.enabled);
  // The time is still night, but with day and night haze off the day's density is used regardless.
  haze.useDayNight = false;
  haze.SetFogSettings(true);
  EXPECT_EQ(Environment::Current().fog.density, haze.dayFogDensity);
}

TEST_F(World, RainFallsAheadOfItsCameraOrAboveTheStartCamera) {
  GameInstance::gameSettings.gameWeather = GameWeather::Rain;
  Node& holder = root.AddChild("Weather");
  // Inactive while the template and the wet materials are set, so the rain is made from complete
  // fields.
  holder.SetActive(false);
  auto& weather = holder.Add<StartWeather>();
  weather.weather =
      Template("Rain", [](Node& rain) { rain.AddChild("Emitter", {0, 2, 0}).Add<BoxCollider>().isTrigger = true; });
  const MaterialPtr road = Material::Lit(Color::Hex(0x808080));
  weather.wetMaterials = {road};
  holder.SetActive(true);
  RunFrames(1);
  // Both are required to go on, because the lines below use the emitter directly.
  ASSERT_TRUE(weather.rainEnabled && weather.emitter);
  EXPECT_EQ(road->shading, Material::Shading::Glossy);

  Node& camera = root.AddChild("Camera", {10, 0, 0});
  weather.SwitchParent(camera, false, 10);
  EXPECT_EQ(weather.emitter->Parent().Get(), &camera);
  // The emitter hangs on the camera, so this offset is local and travels with it. The last
  // argument is the distance ahead; the height is 3, or 8 when the flag is set, and replaces the 2
  // that the emitter had in its template.
  EXPECT_EQ(weather.emitter->LocalPosition(), Vec3(0, 3, 10));
  weather.SwitchParent(camera, true, 10);
  EXPECT_EQ(weather.emitter->LocalPosition(), Vec3(0, 8, 10));
}

// A rain template is supplied, so only the default weather that the fixture restores keeps it from
// being used.
TEST_F(World, ClearWeatherMakesNoRain) {
  auto& weather = root.Add<StartWeather>();
  weather.weather = Template("Rain", [](Node& rain) { rain.AddChild("Emitter").Add<BoxCollider>(); });
  RunFrames(1);
  EXPECT_FALSE(weather.rainEnabled);
  EXPECT_FALSE(weather.instance);
}

// The count runs 1, 2, 1, 0, and the flag clears only at 0. Without the count, leaving one of two
// overlapping zones would end the burnout area while the car still stood in the other.
TEST_F(World, OverlappingBurnoutZonesKeepTheFlagUntilTheLastIsLeft) {
  BurnoutZoneCount car;
  EXPECT_TRUE(car.Enter(false));
  EXPECT_TRUE(car.Enter(false));
  EXPECT_FALSE(car.Leave());
  EXPECT_TRUE(car.inBurnOutArea);
  EXPECT_TRUE(car.Leave());
  EXPECT_FALSE(car.inBurnOutArea);

  BurnoutZoneCount computer;
  // A computer's car is counted, so that entries and exits stay paired, but it never gets the
  // flag.
  EXPECT_FALSE(computer.Enter(true));
  EXPECT_EQ(computer.triggerCounter, 1);
  EXPECT_FALSE(computer.inBurnOutArea);
}

// A car that is neither local nor a computer's is ignored even where a spawn point exists. With a
// spawn point, the player's car fades and the computer's jumps. Without one, only the player's car
// is reset.
TEST_F(World, OutOfBoundsSendsEachCarItsOwnWay) {
  struct Case {
    bool spawnPoint, ai, localOrAi;
    OutOfBoundsAction action;
  };
  for (const Case& c :
       {Case{true, false, true, OutOfBoundsAction::FadeToSpawnPoint},
        Case{true, true, true, OutOfBoundsAction::JumpToSpawnPoint},
        Case{false, false, true, OutOfBoundsAction::ResetThroughHud},
        Case{false, true, true, OutOfBoundsAction::Ignore}, Case{true, false, false, OutOfBoundsAction::Ignore}}) {
    EXPECT_EQ(CarLeavesBounds(c.spawnPoint, c.ai, c.localOrAi), c.action) << c.spawnPoint << c.ai << c.localOrAi;
  }
}

TEST_F(World, ASpeedCameraTruncatesAndHidesItsFlash) {
  Node& flash = root.AddChild("Flash");
  auto& cam = root.Add<SpeedCam>();
  cam.flash = flash;
  // The flash starts out visible, and the camera hides it in its first frame.
  RunFrames(1);
  EXPECT_FALSE(flash.IsActive());
  EXPECT_TRUE(cam.Measure(123.9f));
  EXPECT_EQ(cam.speed, 123);
  // Only a car over the limit is flashed: not one standing by, nor one at the limit.
  for (const auto& [kilometresPerHour, read, flashed] :
       {std::tuple{0.f, 0, false}, {60.9f, 60, false}, {61.f, 61, true}, {-80.5f, 80, true}}) {
    // The speed is cut to a whole number before it is compared, so 60.9 reads 60 and passes while
    // 61 is flashed. The sign is dropped as well: reversing at 80.5 reads 80 and is flashed. The
    // reading is stored whether or not the camera flashes.
    EXPECT_EQ(cam.Measure(kilometresPerHour), flashed) << kilometresPerHour;
    EXPECT_EQ(cam.speed, read) << kilometresPerHour;
  }
}

TEST_F(World, TrafficGoesRoundItsLoopAndFacesAlongIt) {
  auto& path = root.Add<TrafficPath>();
  path.points = {{0, 0, 0}, {0, 0, 100}, {50, 0, 100}, {50, 0, 0}};
  // The closing side from the last point back to the first counts: 100 + 50 + 100 + 50.
  EXPECT_EQ(path.Length(), 300);
  Vec3 position, forward;
  // The first side uses up 100, leaving 20 along the second, which runs toward +x.
  path.Sample(120, position, forward);
  EXPECT_NEAR(position.x, 20, 1e-4f);
  EXPECT_NEAR(position.z, 100, 1e-4f);
  EXPECT_NEAR(forward.x, 1, 1e-4f);
  // -10 becomes 290. Three sides take 250, and the remaining 40 run back from x = 50 to x = 10.
  path.Sample(-10, position, forward);  // Wraps to the last side, heading back to the start.
  EXPECT_NEAR(position.x, 10, 1e-4f);
  EXPECT_NEAR(forward.x, -1, 1e-4f);

  Node& car = root.AddChild("Car");
  auto& driver = car.Add<StreetTrafficCar>();
  driver.path = path;
  driver.speed = 10;
  RunSeconds(2);
  // At 10 for 2 seconds the car covers at most about 20 m, still on the first side, where z equals
  // the distance driven.
  EXPECT_NEAR(car.Position().z, driver.distance, 1e-3f);
  EXPECT_GT(driver.distance, 15);
}

// Each case is one step of 0.1 s with a cruising speed of 14. Speeding up is limited to 3 a
// second, so 10 becomes 10.3; braking to 9 a second, so 14 becomes 13.1. The result stops at 0,
// although braking from 0.2 could take off 0.9. No gap at all means that nothing is ahead.
TEST(TrafficSpeed, CruisesSlowsForWhatStandsAheadAndStopsShortOfIt) {
  const struct {
    float current;
    std::optional<float> gap;
    float expected;
  } cases[] = {
      {14, std::nullopt, 14},     // a clear lane
      {10, std::nullopt, 10.3f},  // picks up gently
      {14, 30, 14},               // far enough not to care
      {14, 11, 13.1f},            // brakes hard toward the slower speed that the gap allows
      {0.2f, 4, 0},               // at the standoff: stands
      {0, 3, 0},                  // and never backs away
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(TrafficSpeed(14, c.current, c.gap, 0.1f), c.expected, 1e-4f)
        << c.current << " with " << (c.gap ? *c.gap : -1) << " m clear";
  }
}

class Traffic : public SceneTest {
 protected:
  // Added to the loop because the car must notice colliders in its lane; the World fixture runs
  // without it.
  engine::PhysicsSystem& physics = loop.Add<engine::PhysicsSystem>();
  Node& root = Node::Create("Map");
};

TEST_F(Traffic, ACarWaitsForWhateverStandsInItsLaneAndGoesOnOnceItHasGone) {
  auto& path = root.Add<TrafficPath>();
  // The first side is 400 m long, so the whole run of 16 seconds, at most 224 m, stays on one
  // straight.
  path.points = {{0, 0, 0}, {0, 0, 400}, {50, 0, 400}, {50, 0, 0}};
  Node& car = root.AddChild("Car");
  car.Add<Rigidbody>().isKinematic = true;
  car.Add<BoxCollider>().size = {2, 1.3f, 4.5f};
  auto& driver = car.Add<StreetTrafficCar>();
  driver.path = path;
  driver.speed = 14;
  // A car standing in the lane 60 m on, and a kerb stone beside it that is no reason to wait.
  Node& parked = root.AddChild("Parked", {0, 0.7f, 60});
  parked.Add<Rigidbody>().isKinematic = true;
  parked.Add<BoxCollider>().size = {2, 1.4f, 4.5f};
  // The stone lies on the car's own line, 30 m on, but is only 0.2 high. Had the car waited for
  // it, the gap to the parked car would be well above the 10 allowed below.
  root.AddChild("Kerb", {0, 0.7f, 30}).Add<BoxCollider>().size = {0.5f, 0.2f, 1};
  RunSeconds(10);
  EXPECT_LT(driver.CurrentSpeed(), 0.1f);
  // Positions are centres, so half of each 4.5 m body is taken off to get the clear gap between
  // bumpers.
  const float front = car.Position().z + 2.25f, back = 60 - 2.25f;
  EXPECT_GT(back - front, 2) << "stopped short";
  EXPECT_LT(back - front, 10);
  parked.Destroy();
  // At the pickup of 3 a second seen in the cases above, 14 is reached in about 4.7 seconds, so 6
  // are enough. Passing z = 80 shows that the car drove on through the place where the other had
  // stood.
  RunSeconds(6);
  EXPECT_NEAR(driver.CurrentSpeed(), 14, 0.1f);
  EXPECT_GT(car.Position().z, 80);
}

}  // namespace
}  // namespace tavix
