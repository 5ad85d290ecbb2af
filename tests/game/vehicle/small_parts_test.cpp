// The small parts a car may carry, each placed on a car in a small scene.
#include "game/vehicle/parts/small_parts.h"

#include "car_fixture.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/camera/camera_config.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/camera/vkt_camera_orbit.h"
#include "game/vehicle/input/vkt_dashboard.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/parts/demo_parts.h"
#include "game/vehicle/parts/underlight.h"
#include "game/vehicle/parts/vkt_light.h"
#include "game/world/detail/detail_effects.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/rigidbody.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect.h"
#include "platform/wheel_collider.h"

namespace tavix {
namespace {

// Puts each optional part on a spawned car, or on a bare node where it needs no car, runs some
// frames and reads back what it did to nodes, lamps, sounds and controls. The fixture adds nothing
// to CarTest, so each test builds its own parts and wires their references by hand. Settings() and
// the Input axes are shared by the whole program, and the tests that write them put them back
// before they end. Times are counted in frames of a thirtieth of a second.
class SmallParts : public CarTest {};

TEST_F(SmallParts, ALockedPartAndADownwardShadowKeepTheirWayAsTheCarTurns) {
  VKT_CarControllerV3& car = Spawn("Toyota_Camry", {0, 0.5f, 0});
  Node& badge = car.node.AddChild("Badge", {0, 1, 2}, Euler(0, 30, 0));
  // The badge's turn of 30 degrees is the one to be kept, and the two frames below let the part
  // take note of it before anything moves.
  badge.Add<VKT_LockRot>();
  Node& shadow = car.node.AddChild("Shadow", {0, 0.05f, 0});
  shadow.Add<VKT_ShadowRotConst>();
  RunFrames(2);
  car.node.SetRotation(Euler(10, 70, 0));
  // The badge is turned by itself as well as with the car. Its local rotation has to return to 30,
  // so it is locked relative to the car and still turns with it.
  badge.SetLocalRotation(Euler(0, 90, 0));
  RunFrames(1);
  EXPECT_LT(Angle(badge.LocalRotation(), Euler(0, 30, 0)), 0.01f);
  // Of the car's turn the shadow takes the 70 degrees of heading and leaves out the 10 of pitch,
  // so it still points straight down on a slope.
  EXPECT_LT(Angle(shadow.Rotation(), Euler(90, 70, 0)), 0.01f) << "down, along the car";
}

TEST_F(SmallParts, TheArmSwingsWithItsWheelAndTheMirrorRunsOnlyWhileTheCarIsDriven) {
  // Travel is the first length less the second, held between 0 and the first: 0.3 - 0.1 gives 0.2,
  // 0.3 + 0.1 is cut to 0.3, and 0.3 - 0.5 is raised to 0.
  EXPECT_FLOAT_EQ(VKT_SuspensionArm::Travel(0.3f, 0.3f), 0);
  EXPECT_FLOAT_EQ(VKT_SuspensionArm::Travel(0.3f, 0.1f), 0.2f);
  EXPECT_FLOAT_EQ(VKT_SuspensionArm::Travel(0.3f, -0.1f), 0.3f) << "no further than the bump stop";
  EXPECT_FLOAT_EQ(VKT_SuspensionArm::Travel(0.3f, 0.5f), 0) << "hanging in the air";

  VKT_CarControllerV3& car = Spawn("Toyota_Camry", {0, 0.5f, 0});
  Node& arm = car.node.AddChild("Arm");
  auto& swing = arm.Add<VKT_SuspensionArm>();
  swing.wheel = car.FrontLeftWheelCollider->Find<WheelCollider>();
  Node& mirror = car.node.AddChild("Mirror");
  mirror.Add<Camera>();
  mirror.Add<VKT_Mirror>();
  RunSeconds(1);
  // A wheel in the air gives no travel, so contact with the ground is made sure of before the
  // arm's angle is judged.
  ASSERT_TRUE(swing.wheel && swing.wheel->IsGrounded());
  EXPECT_GT(Angle(arm.LocalRotation(), Quat()), 0.5f) << "the car's weight lifts the arm";
  // The mirror takes its cue from canControl and has to follow it within a frame, on and off
  // alike.
  car.canControl = true;
  RunFrames(1);
  EXPECT_TRUE(mirror.Get<Camera>().IsEnabled());
  car.canControl = false;
  RunFrames(1);
  EXPECT_FALSE(mirror.Get<Camera>().IsEnabled());
}

TEST_F(SmallParts, ATrailerSortsItsWheelsBySideAndDrivesThemWithTheTrucksGas) {
  VKT_CarControllerV3& truck = Spawn("Toyota_Camry", {0, 0.5f, 0});
  VKT_CarControllerV3& trailerCar = Spawn("Toyota_Camry", {0, 0.5f, -8});
  // The trailer is itself a whole car here, so its own control is switched off and the torque on
  // its wheels comes from the truck.
  trailerCar.canControl = false;
  auto& trailer = trailerCar.node.Add<VKT_TruckTrailer>();
  trailer.truck = truck;
  RunFrames(1);
  // The first frame has sorted the four wheels, two to a side.
  EXPECT_EQ(trailer.leftWheels.size(), 2u);
  EXPECT_EQ(trailer.rightWheels.size(), 2u);
  truck.gasInput = 0.5f;
  RunSeconds(0.02f);
  for (const Ref<WheelCollider>& wheel : trailer.leftWheels) {
    // Worked out from the gas the truck has now, so the check holds even if the controller has
    // changed the 0.5 meanwhile.
    EXPECT_NEAR(wheel->motorTorque, truck.gasInput * truck.engineTorque / 10, 1) << "gas times a tenth";
  }
}

TEST_F(SmallParts, AFirstPersonPlayerGetsInHiddenAndOutBesideTheCar) {
  VKT_CarControllerV3& car = Spawn("Toyota_Camry", {0, 0.5f, 0});
  Node& player = Node::Create("Player");
  Node& camera = car.node.AddChild("CarCamera");
  camera.SetActive(false);
  auto& doors = car.node.Add<VKTEnterExitCar>();
  doors.player = player;
  doors.carCamera = camera;
  Node& dashboard = Node::Create("Dashboard");
  auto& gauges = dashboard.Add<VKT_DashboardInputs>();
  gauges.RPMNeedle = dashboard.AddChild("RPMNeedle");
  // Nothing links the dashboard to the doors or the car, and it is switched off before its first
  // frame. Getting in has to find it all the same, switch it on and give it the car.
  dashboard.SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(car.canControl) << "nobody inside";
  doors.GetIn();
  // A whole second and not a frame, so that the engine has time to start and pick up revs.
  RunSeconds(1);
  EXPECT_TRUE(car.canControl);
  EXPECT_FALSE(player.IsActive());
  EXPECT_TRUE(camera.IsActive());
  EXPECT_TRUE(dashboard.IsActive()) << "the dashboard comes on with the driver";
  EXPECT_EQ(gauges.car.Get(), &car);
  EXPECT_GT(car.engineRPM, 500) << "the engine started";
  // The needle turns a degree for every 50 rpm, clockwise: 1000 rpm puts it at -20.
  EXPECT_NEAR(Angle(gauges.RPMNeedle->LocalRotation(), Euler(0, 0, -car.engineRPM / 50)), 0, 1);
  doors.GetOut();
  RunFrames(1);
  EXPECT_FALSE(car.canControl);
  EXPECT_TRUE(player.IsActive());
  EXPECT_FALSE(camera.IsActive());
  EXPECT_FALSE(dashboard.IsActive());
  // The player is put down at the car's child node of this name, not simply where the car stands.
  EXPECT_LT(Distance(player.Position(), car.node.FindChild("Get Out Position")->Position()), 0.1f);
}

TEST_F(SmallParts, TheDashboardsButtonsActOnTheDrivenCarAndItsDisplayReadsItOut) {
  VKT_CarControllerV3& car = Spawn("Toyota_Camry", {0, 0.5f, 0});
  Node& panel = Node::Create("Dashboard");
  const auto button = [&](VKT_UIDashboardButton::ButtonType type, int direction = 1) -> VKT_UIDashboardButton& {
    Node& holder = panel.AddChild("Button");
    // The image comes before the button, which tints it to show whether it is lit; the check on
    // lamps.image below reads that tint.
    holder.Add<Image>();
    auto& made = holder.Add<VKT_UIDashboardButton>();
    made.buttonType = type;
    made.gearDirection = direction;
    return made;
  };
  using Type = VKT_UIDashboardButton::ButtonType;
  VKT_UIDashboardButton& lamps = button(Type::Headlights);
  VKT_UIDashboardButton& abs = button(Type::ABS);
  VKT_UIDashboardButton& left = button(Type::LeftIndicator);
  VKT_UIDashboardButton& reverse = button(Type::Gear, -1);
  auto& display = panel.Add<VKT_UIDashboardDisplay>();
  display.GearLabel = panel.AddChild("Gear").Add<Text>();
  display.KMHLabel = panel.AddChild("Speed").Add<Text>();
  display.Park = panel.AddChild("Park").Add<Image>();
  auto& tint = panel.Add<VKT_DashboardColors>();
  const Ref<Image> face = panel.AddChild("Face").Add<Image>();
  tint.huds = {face};
  // Only the red slider is given, so the tint has to work with green and blue left unset.
  tint.hudRed = panel.AddChild("Red").Add<Slider>();
  RunSeconds(1);

  // Off, low, low and high, off; the button lit while any beam is.
  for (const auto& [low, high] : {std::pair{true, false}, {true, true}, {false, false}}) {
    lamps.Press();
    EXPECT_EQ(car.lowBeamHeadLightsOn, low);
    EXPECT_EQ(car.highBeamHeadLightsOn, high);
  }
  // The car may come with ABS on or off, so the press is checked as a change and not against a
  // fixed value.
  const bool hadAbs = car.ABS;
  abs.Press();
  EXPECT_NE(car.ABS, hadAbs);
  left.Press();
  EXPECT_EQ(car.indicatorsOn, VKT_CarControllerV3::IndicatorsOn::Left);
  left.Press();
  EXPECT_EQ(car.indicatorsOn, VKT_CarControllerV3::IndicatorsOn::Off);
  car.automaticGear = false;  // an automatic box would take its own gear back at once
  reverse.Press();
  RunSeconds(1);
  EXPECT_EQ(car.direction, -1);
  EXPECT_EQ(display.GearLabel->text, "R");
  EXPECT_EQ(display.KMHLabel->text, "0 KMH");
  // The lamp is worked through the networked handbrake input, and a few frames let the value reach
  // the display.
  car.node.Get<NetworkedCar>().handbrakeInput = 1;
  RunFrames(3);
  EXPECT_GT(display.Park->color.a, 0.9f) << "the park lamp lit";
  tint.hudRed->SetValue(0.2f);
  EXPECT_FLOAT_EQ(face->color.r, 0.2f);
  // The third press above left both beams off, and the button has to show that.
  EXPECT_EQ(lamps.image->color.r, 0.5f) << "grey while the lamps are off";

  // A car that is not the player's own is left alone.
  car.canControl = false;
  lamps.Press();
  EXPECT_FALSE(car.lowBeamHeadLightsOn);
}

TEST_F(SmallParts, TheMouseOrbitCirclesItsTargetAndKeepsItsPitchWithinTheLimits) {
  // A single turn is added or taken off before the limits apply. -370 becomes -10, which is within
  // them; 725 becomes 365 and is cut to 80, where folding it right down to 5 would have returned
  // 5.
  EXPECT_FLOAT_EQ(VKT_CameraOrbit::ClampAngle(-370, -360, 360), -10);
  EXPECT_FLOAT_EQ(VKT_CameraOrbit::ClampAngle(725, 0, 80), 80);
  Node& target = Node::Create("Target");
  target.SetPosition({5, 1, 5});
  Node& eye = Node::Create("Orbit");
  auto& orbit = eye.Add<VKT_CameraOrbit>();
  orbit.target = target;
  RunFrames(1);
  Input::SetAxis("Mouse X", 1);
  Input::SetAxis("Mouse Y", -1);
  RunFrames(10);
  // Ten frames at 2.4 make 24. The pitch rises as Mouse Y goes down, so -1 gives +24 as well.
  EXPECT_NEAR(orbit.x, 24, 0.1f) << "2.4 degrees a frame";
  EXPECT_NEAR(orbit.y, 24, 0.1f);
  EXPECT_NEAR(Distance(eye.Position(), target.Position()), orbit.distance, 1e-3f);
  EXPECT_GT(Dot(eye.Forward(), Normalized(target.Position() - eye.Position())), 0.999f) << "looking at the target";
  // Sixty frames in all would make 144 degrees, far beyond the limit of 80.
  RunFrames(50);
  EXPECT_FLOAT_EQ(orbit.y, 80) << "no higher than the top limit";
  // An axis keeps the value it was set to, so it is cleared for the tests that follow.
  Input::SetAxis("Mouse X", 0);
  Input::SetAxis("Mouse Y", 0);
}

TEST_F(SmallParts, TheKitsLampsFollowTheirCarAndTheirGlassGlowsWithThem) {
  VKT_CarControllerV3& car = Spawn("Toyota_Camry", {0, 0.5f, 0});
  const auto lamp = [&](VKT_Light::LightType type) -> VKT_Light& {
    auto& made = car.node.AddChild("Lamp").Add<VKT_Light>();
    made.lightType = type;
    return made;
  };
  using Type = VKT_Light::LightType;
  VKT_Light& head = lamp(Type::HeadLight);
  VKT_Light& brake = lamp(Type::BrakeLight);
  VKT_Light& left = lamp(Type::Indicator);
  // The glass hangs below its lamp and is told only which renderer to light, not which lamp to
  // follow.
  Node& glass = head.node.AddChild("Glass");
  auto& glow = glass.Add<VKT_LightEmission>();
  // A material of its own, so the glow is not written to one that other objects share.
  glow.lightRenderer = glass.Add<MeshRenderer>(nullptr, std::make_shared<Material>());
  RunFrames(2);
  EXPECT_EQ(head.Lamp()->intensity, 0);
  EXPECT_EQ(glow.lightRenderer->materials[0]->emission, Colors::Black);
  car.lowBeamHeadLightsOn = true;
  RunFrames(1);
  EXPECT_FLOAT_EQ(head.Lamp()->intensity, 0.6f);
  EXPECT_EQ(head.Lamp()->range, 50);
  EXPECT_FLOAT_EQ(glow.lightRenderer->materials[0]->emission.r, 0.6f) << "the glass glows with its lamp";
  // One switch, two strengths: the low beam lights the head lamp at 0.6 and the tail lamp at 0.3,
  // with no braking involved.
  EXPECT_FLOAT_EQ(brake.Lamp()->intensity, 0.3f) << "the tail lamps with the low beam";
  // The low beam is still on; the high beam takes over the same lamp, raising it from 0.6 to 1 and
  // its range from 50 to 200.
  car.highBeamHeadLightsOn = true;
  RunFrames(1);
  EXPECT_EQ(head.Lamp()->intensity, 1);
  EXPECT_EQ(head.Lamp()->range, 200);
  // An indicator is lit for half of every second, and its relay ticks each time it lights.
  const Ref<AudioSource> tick = left.Sound();
  ASSERT_TRUE(tick);
  EXPECT_EQ(tick->node.name, "Indicator Sound AudioSource");
  EXPECT_EQ(tick->GetClip(), Settings().indicatorClip);
  EXPECT_TRUE(tick->spatial);
  EXPECT_FALSE(tick->loop);
  EXPECT_FALSE(tick->IsPlaying()) << "silent until it blinks";
  car.indicatorsOn = VKT_CarControllerV3::IndicatorsOn::Left;
  int lit = 0, ticks = 0;
  bool wasLit = false;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    const bool now = left.Lamp()->intensity > 0;
    lit += now;
    // Only the change from dark to lit counts as a tick. The sound must then be near its
    // beginning, which shows that it was started afresh and not left running from the last blink.
    if (now && !wasLit) {
      EXPECT_TRUE(tick->IsPlaying());
      EXPECT_LT(tick->Position(), 0.05f) << "from the start, as the lamp lights";
      ++ticks;
    }
    wasLit = now;
  }
  // Sixty frames are 2 s, so half of them lit is 30, with a little room for where the blinking
  // starts.
  EXPECT_NEAR(lit, 30, 2);
  EXPECT_GE(ticks, 2) << "one a second";
  // If the blinking starts part way through a lit half, the 2 s can hold a third lighting.
  EXPECT_LE(ticks, 3);
  car.indicatorsOn = VKT_CarControllerV3::IndicatorsOn::Off;
  RunFrames(1);
  EXPECT_FALSE(tick->IsPlaying()) << "switched off, it stops at once";
}

TEST_F(SmallParts, ACarsOwnFollowDistanceIsMeasuredFromItsBodyAndTakenByTheFollowCamera) {
  // Turned 50 degrees from the world's axes, so the measure has to hold for a car that faces any
  // way.
  VKT_CarControllerV3& car = Spawn("Toyota_Camry", {0, 0.5f, 0}, Euler(0, 50, 0));
  auto& config = car.node.Add<VKT_CameraConfig>();
  // Read with no frame run since Add, so the measuring has to happen as the part is added.
  ASSERT_GT(config.distance, 4) << "a car is some 5 m long";
  EXPECT_LT(config.distance, 7);
  // Dividing by 1.1 takes the distance back to the body's length, and the height is 0.35 of that:
  // a 5 m car gives a distance of 5.5 and a height of 1.75.
  EXPECT_NEAR(config.height, config.distance / 1.1f * 0.35f, 1e-3f);
  auto& follow = Node::Create("Rig").Add<VKT_Camera>();
  follow.SetPlayerCar(car.node);
  EXPECT_FLOAT_EQ(follow.TPSDistance, config.distance);
  EXPECT_FLOAT_EQ(follow.TPSHeight, config.height);

  // Its orbit circles the car at that distance, the pitch held to its limits.
  follow.node.AddChild("Camera").Add<Camera>();
  follow.cam = follow.node.FindInChildren<Camera>();
  follow.ChangeCamera(VKT_Camera::CameraMode::ORBIT);
  Input::SetAxis("Mouse Y", -1);
  RunSeconds(3);
  Input::SetAxis("Mouse Y", 0);
  // Three seconds of held input run the pitch into its limit, where it has to stop exactly.
  EXPECT_FLOAT_EQ(follow.orbitY, follow.maxOrbitY);
  EXPECT_NEAR(Distance(follow.cam->node.Position(), car.node.Position()), follow.TPSDistance, 0.05f);
  // More than 0.9 of the distance lies above the car, so the camera looks down at over 64 degrees.
  EXPECT_GT(follow.cam->node.Position().y, car.node.Position().y + follow.TPSDistance * 0.9f) << "from high above";
}

TEST_F(SmallParts, TheFollowCameraSettlesItsPivotAndBlursOnlyTheChaseAtHighDetail) {
  using Mode = VKT_Camera::CameraMode;
  using Level = PlayerSettings::LevelOfDetail;
  VKT_CarControllerV3& car = Spawn("Toyota_Camry", {0, 0.5f, 0});
  Node& rig = Node::Create("Rig");
  auto& follow = rig.Add<VKT_Camera>();
  follow.pivot = rig.AddChild("Pivot");
  follow.cam = follow.pivot->AddChild("Camera").Add<Camera>();
  auto& blur = rig.Add<MotionBlur>();
  follow.SetPlayerCar(car.node);
  // Blur needs both the high level and the chase view; each of the last three rows lacks one of
  // them.
  const struct {
    Level level;
    Mode mode;
    bool blurred;
  } cases[] = {{Level::High, Mode::TPS, true},
               {Level::High, Mode::FPS, false},
               {Level::High, Mode::ORBIT, false},
               {Level::Medium, Mode::TPS, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Set before ChangeCamera, which is where the blur is decided.
    GameInstance::playerSettings.levelOfDetail = c.level;
    follow.pivot->SetLocalPosition({0.2f, -0.1f, 0.3f});  // A knock's shake.
    follow.pivot->SetLocalRotation(Euler(3, 4, 5));
    // Spoiled again for every case, like the pivot above, so each mode has to put it right itself
    // and cannot profit from the one before.
    follow.cam->orthographicSize = 4;
    // No frame is run afterwards, so all the checks below show what this call does at once.
    follow.ChangeCamera(c.mode);
    EXPECT_EQ(blur.IsEnabled(), c.blurred);
    EXPECT_EQ(follow.pivot->LocalPosition(), Vec3(0));
    EXPECT_LT(Angle(follow.pivot->LocalRotation(), Quat{}), 1e-4f);
    EXPECT_EQ(follow.cam->orthographicSize, 0) << "in perspective";
  }
}

TEST_F(SmallParts, TheSeatedDriverSteersShiftsBracesAtACrashAndLooksBackInReverse) {
  VKT_CarControllerV3& car = Spawn("Toyota_Camry", {0, 0.5f, 0});
  Node& figure = car.node.AddChild("Driver");
  Node& left = figure.AddChild("LeftArm");
  Node& right = figure.AddChild("RightArm");
  Node& head = figure.AddChild("Head");
  Node& torso = figure.AddChild("Torso");
  auto& driver = figure.Add<VKT_CharacterController>();
  driver.driverSteeringParameter = "Wheel";
  driver.leftArm = left;
  driver.rightArm = right;
  driver.head = head;
  driver.torso = torso;
  RunFrames(1);
  int direction = 1;
  // Held against the controller's own say, as a driver would hold them.
  const auto hold = [&](float steer, int frames) {
    for (int i = 0; i < frames; ++i) {
      car.steerInput = steer;
      car.direction = direction;
      RunFrames(1);
    }
  };
  // 45 frames are 1.5 s, long enough for the smoothed steering to come within 0.01 of full lock.
  hold(1, 45);
  EXPECT_NEAR(driver.Parameter("Wheel"), 1, 0.01f) << "by the template's own name";
  // The renamed parameter replaces the usual one; the steering must not be written to both.
  EXPECT_EQ(driver.Parameter("Steering"), 0);
  EXPECT_NEAR(Angle(left.LocalRotation(), Euler(0, 0, -90)), Radians(0), 0.03f) << "hands with the wheel";
  EXPECT_EQ(driver.Parameter("Reversing"), 0);
  EXPECT_LT(Angle(head.LocalRotation(), Quat()), 0.01f);

  car.changingGear = true;
  RunFrames(1);
  EXPECT_EQ(driver.Parameter("ShiftingGear"), 1);
  // The crash is raised as an event, so no real collision is needed, and a single frame has to be
  // enough to show it.
  car.onCollisionEnter.Raise();
  RunFrames(1);
  EXPECT_GT(driver.Parameter("Danger"), 0.9f);
  EXPECT_GT(Angle(torso.LocalRotation(), Quat()), Radians(10)) << "thrown back";
  car.changingGear = false;
  direction = -1;
  // A full second, twice what the alarm lasts, also gives the head time to turn.
  hold(0, 30);
  EXPECT_EQ(driver.Parameter("Danger"), 0) << "over in half a second";
  EXPECT_EQ(driver.Parameter("Reversing"), 1);
  EXPECT_GT(Angle(head.LocalRotation(), Quat()), Radians(60)) << "looking back";
}

TEST_F(SmallParts, TheKitsDemoSwapsTheCarInPlaceWithItsPresetAndItsDropDownShowsTheSchemeInForce) {
  Node& panel = Node::Create("Demo");
  // Away from the origin, so that a car spawned at the demo's place can be told from one spawned
  // at zero.
  panel.SetPosition({5, 0.5f, 0});
  // A whole copy, since choosing a preset rewrites the shared settings; the last line of the test
  // puts it back.
  const VKT_Settings before = Settings();
  VKT_Demo& demo = panel.Add<VKT_Demo>();
  demo.selectableVehicles = {"Cars/Toyota_Camry", "Cars/Ford_Crown_Victoria", "Cars/No_Such_Car"};
  demo.SelectBehavior(static_cast<int>(VKT_Settings::BehaviorType::Drift));
  const Ref<Node> first = demo.Spawn();
  ASSERT_TRUE(first);
  EXPECT_LT(Distance(first->Position(), panel.Position()), 0.01f) << "at the demo's own place without a spawn point";
  EXPECT_EQ(Settings().behaviorType, VKT_Settings::BehaviorType::Drift);
  RunSeconds(0.5f);
  // Noted after the car has settled, as the next one has to appear where this one stood and not at
  // the panel.
  const Vec3 stood = first->Position();
  demo.SelectVehicle(1);
  demo.SelectBehavior(99);
  const Ref<Node> second = demo.Spawn();
  ASSERT_TRUE(second);
  RunFrames(1);
  EXPECT_FALSE(first) << "the last car goes";
  // Height is multiplied away, since the new car need not have settled to the same level yet.
  EXPECT_LT(Distance(second->Position() * Vec3(1, 0, 1), stood * Vec3(1, 0, 1)), 0.1f);
  EXPECT_EQ(Settings().behaviorType, VKT_Settings::BehaviorType::Custom) << "the last preset at most";
  demo.SelectVehicle(2);
  // A failed spawn must leave the present car alone, so the new one has to be found before the old
  // one is removed.
  EXPECT_FALSE(demo.Spawn()) << "no such car";
  EXPECT_TRUE(second) << "the one there stays";

  Node& choice = Node::Create("Scheme");
  // Kept inactive while it is filled, so that the options and settings are in place when the
  // component first reads them.
  choice.SetActive(false);
  choice.Add<UiRect>();
  Dropdown& dropdown = choice.Add<Dropdown>();
  dropdown.SetOptions({"Buttons", "Tilt", "Wheel"});
  choice.Add<VKT_Useless>();
  Settings().useAccelerometerForSteering = false;
  Settings().useSteeringWheelForSteering = true;
  choice.SetActive(true);
  RunFrames(1);
  // Tilt is off and the wheel is on, which makes it the third entry.
  EXPECT_EQ(dropdown.Index(), 2);
  Settings() = before;
}

TEST_F(SmallParts, APoliceUnderlightSweepsBetweenItsSeeThroughBlueAndRed) {
  Node& glow = Node::Create("Underlight");
  auto& underlight = glow.Add<Underlight>();
  underlight.police = true;
  underlight.speed = 0;  // held half way through the sweep
  RunFrames(1);
  EXPECT_NEAR(underlight.color.r, 0.5f, 1e-4f);
  // Half way between the ends: red runs from 0 to 1 while green falls from 0.5 to 0, which gives
  // 0.5 and 0.25 here.
  EXPECT_NEAR(underlight.color.g, 0.25f, 1e-4f);
  EXPECT_NEAR(underlight.color.b, 0.56f, 1e-4f);
  EXPECT_NEAR(underlight.color.a, 168 / 255.f, 1e-4f);

  underlight.speed = 6;
  float lowest = 1, highest = 0, greenest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    lowest = std::min(lowest, underlight.color.r);
    highest = std::max(highest, underlight.color.r);
    greenest = std::max(greenest, underlight.color.g);
    // Both ends are equally see-through, so the sweep must leave the alpha alone in every frame.
    EXPECT_NEAR(underlight.color.a, 168 / 255.f, 1e-4f);
  }
  EXPECT_LT(lowest, 0.05f) << "reaches the blue end";
  EXPECT_GT(highest, 0.95f) << "reaches the red end";
  // Green is strongest at the blue end, so its peak of 0.5 confirms that end's colour and not only
  // its lack of red.
  EXPECT_NEAR(greenest, 0.5f, 0.03f);
}

}  // namespace
}  // namespace tavix
