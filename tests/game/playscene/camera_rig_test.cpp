// The driving camera rig filming a catalogue car: the cycle of modes, where each mode puts the camera, and the rig's
// bookkeeping of target, offset and reset.
#include <cmath>

#include "../vehicle/car_fixture.h"
#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/playscene/camera/watching_cameras.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/camera/fixed_cameras.h"
#include "game/vehicle/network/car_camera_follow.h"
#include "game/vehicle/parts/interiors.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"

namespace tavix {
namespace {

using Mode = VehicleCameraController::Mode;

// Keeps the rig and its lens apart: the camera sits on a child node, and the view is measured from
// there. Both pointers are null until MakeRig runs and then refer to the latest rig; the measuring
// helpers also need a spawned car.
class CameraRig : public CarTest {
 protected:
  VehicleCameraController& MakeRig(Vec3 at = {0, 3, -8}) {
    Node& node = Node::Create("CarCamera");
    node.SetPosition(at);
    eye = &node.AddChild("Camera").Add<Camera>();
    rig = &node.Add<VehicleCameraController>();
    return *rig;
  }

  /// The rig filming a car that rolls ahead at about 40 km/h.
  void FilmRollingCar() {
    Spawn("Toyota_Camry");
    MakeRig().target = car->node;
    // The car settles on its wheels before the gas goes down. More throttle brings it to 40, and
    // less then keeps it rolling, so the modes are judged on a moving car.
    RunSeconds(1.5f);
    car->gasInput = 0.6f;
    ASSERT_TRUE(RunUntil([&] { return car->speed >= 40; }, 8));
    car->gasInput = 0.3f;
  }

  Vec3 EyeFromCar() const { return eye->node.Position() - car->node.Position(); }
  /// How straight the camera looks at the car: 1 dead on.
  float Facing() const { return Dot(eye->node.Forward(), Normalized(car->node.Position() - eye->node.Position())); }

  VehicleCameraController* rig = nullptr;
  Camera* eye = nullptr;
};

TEST_F(CameraRig, CyclesEveryModeInOrderAndSkipsTheRoadsideCamerasOnTheProvingGround) {
  auto& camera = MakeRig();
  // Nine switches, with the smooth follow last, from which the next round starts at the close
  // camera.
  const std::vector<Mode> order{Mode::CloseCamera, Mode::HighCamera,  Mode::StreetCamera,
                                Mode::MouseOrbit,  Mode::WheelCamera, Mode::LookAt,
                                Mode::FixedCam,    Mode::Interior,    Mode::SmoothFollow};
  for (const Mode expected : order) {
    camera.NextCameraMode();
    EXPECT_EQ(camera.mode, expected);
  }

  // The scene is empty, so its name alone has to make the rig leave out the roadside cameras.
  Scene::Register(VehicleCameraController::NoFixedCameraScene, [](Node&) {});
  const auto load = Scene::Load(VehicleCameraController::NoFixedCameraScene);
  ASSERT_TRUE(RunUntil([&] { return load->done; }, 2));
  auto& other = MakeRig();
  // In the list above FixedCam follows LookAt; here the step must go straight to Interior.
  other.mode = Mode::LookAt;
  other.NextCameraMode();
  EXPECT_EQ(other.mode, Mode::Interior);

  // A switched-off rig keeps its mode, except that a reset always comes back to the smooth follow.
  other.SetEnabled(false);
  other.NextCameraMode();
  EXPECT_EQ(other.mode, Mode::Interior);
  other.ResetCamera(true);
  EXPECT_EQ(other.mode, Mode::SmoothFollow);
}

TEST_F(CameraRig, TheRoadsideCamerasStandOnEveryMapButTheDragStrip) {
  for (const char* map : {"DR_City", "OpenWorld"}) {
    SCOPED_TRACE(map);
    Scene::Register(map, [](Node& scene) {
      Node& set = scene.AddChild("FixedCameras");
      set.Add<VKT_MainFixedCamera>();
      set.AddChild("FixedCamera", {0, 8, 30}).Add<VKT_ChildFixedCamera>();
    });
    const auto load = Scene::Load(map);
    ASSERT_TRUE(RunUntil([&] { return load->done; }, 2));
    // Time for the camera set to remove itself or to gather its children before it is looked up.
    RunSeconds(1.2f);
    const Ref<VKT_MainFixedCamera> set = Scene::Find<VKT_MainFixedCamera>(Search::All);
    if (std::string_view(map) == "DR_City") {
      EXPECT_FALSE(set) << "a drag race is filmed alongside the strip";
    } else {
      ASSERT_TRUE(set);
      EXPECT_EQ(set->childCams.size(), 1u);
    }
  }
}

TEST_F(CameraRig, WaitsForATargetAndFollowsItsCentreOfMassInWorldAxes) {
  auto& camera = MakeRig();
  // Without a target the rig must run its frames and simply stay not ready.
  RunFrames(3);
  EXPECT_FALSE(camera.IsReady());

  Node& box = Node::Create("box");
  box.Add<BoxCollider>();
  auto& body = box.Add<Rigidbody>();
  body.isKinematic = true;
  body.SetCenterOfMass({0, 0.3f, 0});
  // The roll turns the local offset (0, 0.3, 0) onto the world's x axis. An offset left in the
  // box's own axes would have x = 0 and fail, and the absolute value leaves open which side it
  // lands on.
  box.SetRotation(Euler(0, 0, 90));
  camera.target = box;
  RunFrames(2);
  ASSERT_TRUE(camera.IsReady());
  EXPECT_NEAR(Length(camera.TargetOffset()), 0.3f, 1e-4f);
  EXPECT_NEAR(std::abs(camera.TargetOffset().x), 0.3f, 1e-4f);

  camera.followCenterOfMass = false;
  // With the centre of mass switched off, the offset must return to exactly zero and not keep its
  // last value.
  RunFrames();
  EXPECT_EQ(camera.TargetOffset(), Vec3{});
}

TEST_F(CameraRig, TheChaseModesSitBehindAndAboveTheCarAndLookAtIt) {
  FilmRollingCar();
  for (const Mode mode : {Mode::SmoothFollow, Mode::CloseCamera, Mode::HighCamera}) {
    rig->mode = mode;
    // The modes follow on from each other on one rig, so each needs time to leave the place of the
    // one before.
    RunSeconds(2.5f);
    const Vec3 offset = EyeFromCar();
    // The offset is measured along the car's forward axis, so a negative result is behind the car,
    // here by more than 2.5.
    EXPECT_LT(Dot(offset, car->node.Forward()), -2.5f) << static_cast<int>(mode);
    EXPECT_GT(offset.y, 0.8f) << static_cast<int>(mode);
    EXPECT_LT(Length(offset), 14.f) << static_cast<int>(mode);
    // The cosine of the angle off the car: 0.9 allows about 26 degrees.
    EXPECT_GT(Facing(), 0.9f) << static_cast<int>(mode);
  }
}

TEST_F(CameraRig, TheCockpitHidesTheBodyUntilTheCameraLeavesIt) {
  FilmRollingCar();
  const Ref<Interiors> interiors = car->node.FindInChildren<Interiors>(Search::All);
  ASSERT_TRUE(interiors && interiors->exterior);
  rig->mode = Mode::Interior;
  RunFrames(2);
  // In the cockpit the rig becomes a descendant of the car and so rides along with it.
  EXPECT_TRUE(rig->node.IsWithin(car->node));
  EXPECT_FALSE(interiors->exterior->IsActiveSelf());
  EXPECT_LT(Distance(eye->node.Position(), car->node.Position()), 2.5f);

  // From Interior the next mode is the smooth follow. Leaving has to undo both changes, or the rig
  // would stay attached and the car would stay without its body.
  rig->NextCameraMode();
  RunFrames(2);
  EXPECT_FALSE(rig->node.IsWithin(car->node));
  EXPECT_TRUE(interiors->exterior->IsActiveSelf());

  // Riding along in another's car, the cockpit view is from the seat beside the driver.
  ASSERT_TRUE(interiors->settings && interiors->settings->interiorCameraPassenger);
  // A dashboard that names a driver marks the player as a passenger, and the rig then goes under
  // the passenger's mount.
  Node::Create("hud").Add<CarDashboard>().InCarWith = "Driver";
  rig->mode = Mode::Interior;
  RunFrames(2);
  EXPECT_TRUE(rig->node.IsWithin(*interiors->settings->interiorCameraPassenger));
}

TEST_F(CameraRig, TheStreetViewWidensTheLensAtTheNoseAndGivesItBack) {
  FilmRollingCar();
  // Set before the mode changes, so the later check proves that the lens gets back the value it
  // had.
  eye->fieldOfView = 55;
  rig->mode = Mode::StreetCamera;
  RunFrames(2);
  EXPECT_EQ(eye->fieldOfView, 70);
  // Positive along the car's forward axis: the eye is ahead of the car's origin, not behind it as
  // in a chase.
  EXPECT_GT(Dot(EyeFromCar(), car->node.Forward()), 1.5f);
  rig->mode = Mode::WheelCamera;
  RunFrames(2);
  EXPECT_EQ(eye->fieldOfView, 55);
  EXPECT_LT(Distance(eye->node.Position(), car->node.Position()), 3.f);
}

TEST_F(CameraRig, TheOrbitAndTheLookAtKeepTheCarInView) {
  FilmRollingCar();
  for (const Mode mode : {Mode::MouseOrbit, Mode::LookAt}) {
    rig->mode = mode;
    RunSeconds(1.5f);
    EXPECT_GT(Facing(), 0.9f) << static_cast<int>(mode);
  }
}

TEST_F(CameraRig, TheOrbitsVariantTurnsByTheCameraAxesWithNoFingerDownAndKeepsItsAnglesOnAReset) {
  FilmRollingCar();
  rig->SetEnabled(false);  // This orbit alone moves the camera.
  // The orbit is driven by hand here: Initialize, then Reset, then one Update after each frame.
  CameraMouseOrbitX orbit;
  orbit.controller = rig;
  orbit.Initialize(rig->node, car->node);
  orbit.Reset(rig->node, car->node, {});
  const float from = rig->node.EulerAngles().y;
  Input::SetAxis("Camera X", 1);
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    orbit.Update(rig->node, car->node, {});
  }
  Input::SetAxis("Camera X", 0);
  // The remainder brings the difference into -180 to 180, so a turn across zero reads correctly:
  // from 350 to 40 gives 50 and not -310.
  const float turned = std::remainder(rig->node.EulerAngles().y - from, 360.f);
  EXPECT_GT(turned, 30) << "no finger is down, and it turns all the same";
  orbit.Reset(rig->node, car->node, {});
  // With the axis back at 0 nothing turns the orbit, so an angle lost in the reset would show
  // after these frames. One degree of slack is allowed.
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    orbit.Update(rig->node, car->node, {});
  }
  EXPECT_GT(std::remainder(rig->node.EulerAngles().y - from, 360.f), turned - 1) << "the reset kept where it had got";
  EXPECT_GT(Facing(), 0.9f);
}

TEST_F(CameraRig, AStoppedClockLeavesTheChaseWhereItWas) {
  FilmRollingCar();
  RunSeconds(1);
  Time::SetScale(0);
  RunFrames(3);
  // Taken when the clock has already stood for three frames, so both positions compared belong to
  // stopped time.
  const Vec3 held = rig->node.Position();
  RunFrames(3);
  // The time scale is global, so it is put back before the checks.
  Time::SetScale(1);
  // A stopped clock gives a time step of zero, and dividing by it would make the position infinite
  // or not a number.
  EXPECT_TRUE(std::isfinite(held.x) && std::isfinite(held.y) && std::isfinite(held.z));
  EXPECT_EQ(rig->node.Position(), held);
}

TEST_F(CameraRig, TheOwnCarPullsTheChaseBackAndDownWithSpeedAndNitro) {
  Spawn("Toyota_Camry");
  auto& camera = MakeRig();
  struct Case {
    bool driveMode;
    float speed, boost, distance, height;
  };
  // In drive mode the changes grow evenly with speed: at 100 the distance goes from 6 to 8 and the
  // height from 1.7 to 1.55, and at 50 half of each, 7 and 1.625. Outside it the same speed brings
  // the camera nearer, to 5.5, and down to 1.6.
  for (const Case& c : {Case{false, 0, 1, 6, 1.7f}, Case{false, 100, 1, 5.5f, 1.6f}, Case{true, 100, 1, 8, 1.55f},
                        Case{true, 50, 1, 7, 1.625f}}) {
    car->speed = c.speed;
    car->boostInput = c.boost;
    float boostTime = 0;
    // Follow is called directly and no frame runs in between, so physics cannot change the speed
    // just set. The boost time starts at 0 for each case, so nothing carries over.
    CarCameraFollow::Follow(camera, *car, 6, c.driveMode, boostTime, 0.02f);
    EXPECT_NEAR(camera.smoothFollow.distance, c.distance, 1e-4f) << c.speed;
    EXPECT_NEAR(camera.smoothFollow.height, c.height, 1e-4f) << c.speed;
  }
}

TEST(ClampAngle, WrapsOnceThenClamps) {
  EXPECT_FLOAT_EQ(ClampAngle(-370, -360, 360), -10);
  // One turn is taken off, 725 - 360 = 365, and that is clamped to 80. Wrapping all the way would
  // give 5.
  EXPECT_FLOAT_EQ(ClampAngle(725, 0, 80), 80);
  EXPECT_FLOAT_EQ(ClampAngle(45, 0, 80), 45);
}

}  // namespace
}  // namespace tavix
