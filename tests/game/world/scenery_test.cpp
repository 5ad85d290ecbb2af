// The scenery's small helpers, each on a node in a small scene with one camera.
#include "game/world/destructable.h"
#include "game/world/lights/night_flares.h"
#include "game/world/scenery_helpers.h"
#include "platform/camera.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rigidbody.h"
#include "platform/spline.h"
#include "platform/time.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class Scenery : public SceneTest {
 protected:
  // The tests' numbers rest on this pose and far clip: distances are taken from z = -10 at height
  // 2, and the backdrop's place uses the 1000.
  Scenery() {
    eye.Add<Camera>().farClip = 1000;
    eye.SetPose({0, 2, -10}, Euler(10, 20, 0));
  }
  // Each call makes a new material, so one helper's fading or scrolling cannot show up on another
  // node.
  static Node& Painted(const char* name) {
    Node& node = Node::Create(name);
    node.Add<MeshRenderer>(nullptr, Material::Unlit(Color::Hex(0xFF8000, 0.5f)));
    return node;
  }
  static const Material& MaterialOf(const Node& node) { return *node.Get<MeshRenderer>().materials.front(); }

  Node& eye = Node::Create("Camera");
};

TEST_F(Scenery, BillboardsFaceTheCameraOrTurnToTheirTargetAndCloudsShrinkClose) {
  Node& board = Node::Create("Board");
  board.Add<LookAtScript>();
  Node& sign = Node::Create("Sign");
  sign.SetPosition({10, 0, 0});
  Node& target = Node::Create("Target");
  // The target is 30 up and 10 ahead with no sideways offset, so a turn by yaw alone leaves the
  // sign facing straight forward.
  target.SetPosition({10, 30, 10});
  sign.Add<LookAtScript>().target = target;
  Node& cloud = Node::Create("Cloud");
  // Clouds share the camera's x and height, so the distance is simply the difference in z: from
  // -10 to -6 is 4 m.
  cloud.SetPosition({0, 2, -6});
  cloud.Add<LookAtScript>().isClouds = true;
  RunFrames(2);
  EXPECT_LT(Angle(board.Rotation(), eye.Rotation()), 0.01f);
  EXPECT_LT(Angle(sign.Rotation(), LookRotation(Axis::Forward)), 0.01f) << "its yaw alone";
  EXPECT_LT(Length(cloud.LocalScale()), 0.01f) << "4 m off: gone";
  cloud.SetPosition({0, 2, -1});
  RunFrames(1);
  EXPECT_NEAR(cloud.LocalScale().x, 0.5f, 1e-4f) << "9 m off: half grown";
  cloud.SetPosition({0, 2, 100});
  RunFrames(1);
  EXPECT_NEAR(cloud.LocalScale().x, 1, 1e-4f);
}

TEST_F(Scenery, TexturesFlickerAndScrollAndABackdropAndTheSpawnerFollowTheCamera) {
  Node& flicker = Painted("Flicker");
  flicker.Add<FlickerTexture>().maxAlpha = 0.8f;
  Node& arrows = Painted("Arrows");
  arrows.Add<RoadArrows>();
  Node& strip = Painted("Strip");
  strip.Add<Offset>().speed = {0.01f, 0};
  Node& opaque = Painted("Opaque");
  opaque.Add<OpenWorldMoveOffset>();
  Node& backdrop = Node::Create("Backdrop");
  backdrop.SetPosition({5, 3, 0});
  backdrop.Add<DesertBG>();
  Node& spawner = Node::Create("Spawner");
  spawner.Add<TrafficSpawnerFollowCam>();
  Node& pole = Node::Create("Pole");
  pole.Add<Destructable>().AddFlares();
  RunFrames(1);
  const float start = Time::Now();
  RunFrames(9);
  // Ten frames have run by now, one before the start time was read and nine after.
  EXPECT_NEAR(MaterialOf(flicker).color.a, 0.8f * std::sin(5 * 10 * Time::Delta()), 0.02f);
  // The arrows scroll by the clock, while the strip below moves 0.01 a frame whatever the frame
  // takes: ten frames make 0.1.
  EXPECT_NEAR(MaterialOf(arrows).textureOffset.x, Time::Now() * 0.5f, 1e-4f);
  EXPECT_GT(Time::Now(), start);
  EXPECT_NEAR(MaterialOf(strip).textureOffset.x, 0.1f, 1e-4f) << "a step each frame";
  // The material began at alpha 0.5, so the helper must have made it opaque.
  EXPECT_EQ(MaterialOf(opaque).color.a, 1);
  EXPECT_NEAR(backdrop.LocalScale().x, 5, 1e-4f);
  // The camera's z, then the far clip, then 250 more, which comes to -1260.
  EXPECT_NEAR(backdrop.Position().z, -10 - 1000 - 250, 1e-3f);
  EXPECT_LT(Distance(spawner.Position(), eye.Position()), 1e-4f);
  ASSERT_TRUE(pole.FindChild("[Pole Night Flare]"));
  EXPECT_TRUE(pole.FindChild("[Pole Night Flare]")->Find<NightFlaresHandler>());
}

TEST_F(Scenery, ALightStreakRunsBackAlongTheRoadAndTheStartCameraLeavesItsLayerOut) {
  Node& start = Node::Create("Start Camera");
  Camera& startCamera = start.Add<Camera>();
  Spline& road = Node::Create("Road").Add<Spline>();
  for (int i = 0; i < 5; ++i) road.Add({.position = {0, 0, 50.f * i}});
  for (int i = 0; i < 4; ++i) road.Connect(i, i + 1);
  Node& streak = Node::Create("Streak");
  // The nearest waypoint is the one at 150. In reverse the follower must head for one before it,
  // so the target's z has to be below 150.
  streak.SetPosition({2, 0, 151});
  Rigidbody& body = streak.Add<Rigidbody>();
  SplineFollower& follower = streak.Add<SplineFollower>();
  follower.spline = road;
  streak.Add<LightStreak>().isReverse = true;
  RunFrames(2);
  // Only the streak layer's bit is cleared, and only on this camera; the fixture's keeps it.
  EXPECT_EQ(startCamera.layers, AllLayers & ~MaskOf(LightStreak::StreakLayer));
  EXPECT_TRUE(eye.Get<Camera>().layers & MaskOf(LightStreak::StreakLayer)) << "other cameras show it";
  ASSERT_TRUE(follower.IsMoving()) << "off from the nearest waypoint";
  EXPECT_TRUE(follower.reverse);
  EXPECT_LT(follower.Target().z, 150) << "back down the road";
  EXPECT_NEAR(Length(body.velocity), 120, 0.01f);
  // The streak starts 2 m to the side of the road, so a little of its 120 may go sideways.
  EXPECT_LT(body.velocity.z, -100);

  // Sent to a point beside it, it turns and flies straight there.
  streak.Get<LightStreak>().Move(streak.Position() + Vec3(10, 0, 0));
  EXPECT_NEAR(body.velocity.x, 120, 0.01f);
  EXPECT_LT(Angle(streak.Rotation(), LookRotation(Axis::Right)), 0.01f);
}

}  // namespace
}  // namespace tavix
