/*
 * Lets bodies fall, roll and drive into ground, walls and trigger zones, and checks which contact
 * events each side receives and how often. ContactLog components on the nodes record events under
 * names such as "enter", "exit" and "trigger enter", and the tests count them after running the
 * scene. A log hears nothing from before it was added, so it goes on before the step whose events
 * matter. Callbacks set on a log run during the event itself, which the last test uses to destroy
 * the nodes involved.
 */
#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace tavix {
namespace {

using testing::ElementsAre;

struct Contacts : PhysicsTest {};

TEST_F(Contacts, BeginAndEndOncePerPairWithTheRelativeVelocityBeforeImpact) {
  auto& groundLog = Ground().node.Add<ContactLog>();
  // The feet reach 0.8 below the crate's middle, so it drops 2.2 m and lands at about 6.6 m/s,
  // which is where the later check for more than 5 comes from.
  Rigidbody& body = Crate("crate", {0, 3, 0}, 10);
  // Two feet below one body, both on the ground: still one pair of bodies.
  for (const float side : {-0.3f, 0.3f})
    body.node.AddChild("foot", {side, -0.6f, 0}).Add<BoxCollider>().size = Vec3(0.4f);
  auto& bodyLog = body.node.Add<ContactLog>();
  float fallSpeed = 0;
  hook->act = [&](int) { fallSpeed = body.velocity.y; };

  ASSERT_TRUE(RunUntil([&] { return bodyLog.Count("enter") > 0; }, 3));
  RunSeconds(1);
  EXPECT_EQ(bodyLog.Count("enter"), 1);
  EXPECT_EQ(groundLog.Count("enter"), 1);
  EXPECT_EQ(bodyLog.Count("exit"), 0);
  EXPECT_GT(bodyLog.Count("stay"), 10);

  const Collision& hit = bodyLog.entries.front().collision;
  EXPECT_EQ(bodyLog.entries.front().other, "ground");
  EXPECT_FALSE(hit.rigidbody) << "scenery has no body";
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_GT(hit.relativeVelocity.y, 5) << "the ground rises to meet a falling crate";
  EXPECT_GT(hit.contacts.front().normal.y, 0.9f) << "away from the ground";
  EXPECT_NEAR(hit.contacts.front().point.y, 0, 0.05f);
  EXPECT_EQ(hit.contacts.front().otherCollider->node.name, "ground");

  const Collision& felt = groundLog.entries.front().collision;
  EXPECT_EQ(groundLog.entries.front().other, "crate");
  EXPECT_EQ(felt.rigidbody, &body);
  // Both sides describe the same impact, so velocity and normal are reversed from one log to the
  // other.
  EXPECT_NEAR(felt.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
  EXPECT_LT(felt.contacts.front().normal.y, -0.9f);
  EXPECT_LT(fallSpeed, 0.5f);

  // Lifting the crate by its pose, with no bounce or force, must also end the contact on both
  // sides.
  body.node.SetPosition({0, 10, 0});
  RunSeconds(0.2f);
  EXPECT_EQ(bodyLog.Count("exit"), 1);
  EXPECT_EQ(groundLog.Count("exit"), 1);
}

TEST_F(Contacts, ABallRollingOnTheGroundStaysInContact) {
  Ground();
  Rigidbody& ball = Crate("ball", {0, 0.5f, 0});
  // The crate comes with a box, which has to go at once: left in place beside the sphere, its flat
  // faces would keep the ball from rolling.
  ball.node.Find<BoxCollider>()->DestroyNow();
  ball.node.Add<SphereCollider>();
  auto& log = ball.node.Add<ContactLog>();
  // The ball settles first, so its single "enter" falls before the roll and any later one would
  // mean that contact was lost on the way.
  RunSeconds(0.2f);
  ball.velocity = {0, 0, 5};
  RunSeconds(3);
  EXPECT_GT(ball.node.Position().z, 8);
  EXPECT_EQ(log.Count("enter"), 1);
  EXPECT_EQ(log.Count("exit"), 0);
}

TEST_F(Contacts, TriggersTellBothSidesAndTheBodysRoot) {
  Node& zone = Node::Create("zone");
  zone.SetPosition({0, 5, 0});
  auto& box = zone.Add<BoxCollider>();
  box.size = Vec3(4, 1, 4);
  box.isTrigger = true;
  auto& zoneLog = zone.Add<ContactLog>();

  Rigidbody& body = Crate("car", {0, 8, 0});
  // With the box gone, the sole collider sits on the child. The zone then names "shell", the
  // collider's own node, while the events reach both the shell and the car's root.
  body.node.Find<BoxCollider>()->DestroyNow();
  Node& shell = body.node.AddChild("shell");
  shell.Add<SphereCollider>().radius = 0.5f;
  auto& rootLog = body.node.Add<ContactLog>();
  auto& shellLog = shell.Add<ContactLog>();

  ASSERT_TRUE(RunUntil([&] { return zoneLog.Count("trigger exit") > 0; }, 3));
  EXPECT_EQ(zoneLog.Count("trigger enter"), 1);
  EXPECT_EQ(zoneLog.entries.front().other, "shell");
  EXPECT_EQ(shellLog.Count("trigger enter"), 1);
  EXPECT_EQ(rootLog.Count("trigger enter"), 1);
  EXPECT_EQ(rootLog.Count("trigger exit"), 1);
  EXPECT_EQ(rootLog.entries.front().other, "zone");
  EXPECT_EQ(rootLog.Count("enter"), 0) << "a trigger touches nothing";
}

TEST_F(Contacts, ATriggerSwitchedOnAroundSomethingTellsOfItComingIn) {
  Rigidbody& prop = Crate("prop", {0, 0.5f, 0});
  prop.isKinematic = true;
  auto& log = prop.node.Add<ContactLog>();
  Node& area = Node::Create("area");
  auto& box = area.Add<BoxCollider>();
  box.size = Vec3(3);
  RunSeconds(0.2f);
  EXPECT_TRUE(log.entries.empty()) << "kinematic against scenery: no contact";

  // Nothing moves here: switching the flag alone has to produce the "enter", and switching it back
  // the "exit".
  box.isTrigger = true;
  RunSeconds(0.2f);
  EXPECT_EQ(log.Count("trigger enter"), 1);

  box.isTrigger = false;
  RunSeconds(0.2f);
  EXPECT_EQ(log.Count("trigger exit"), 1);

  // A prop that is knocked stops being a trigger and falls.
  prop.node.Find<BoxCollider>()->isTrigger = true;
  // The prop's box is a trigger by now, so once it is no longer kinematic it drops from y = 3
  // straight through the area box, which is solid again up to 1.5.
  prop.isKinematic = false;
  prop.node.SetPosition({0, 3, 0});
  Ground(-5);
  RunSeconds(1.5f);
  EXPECT_LT(prop.node.Position().y, -3);
}

TEST_F(Contacts, ATriggerAddedToABodyMeetsTheMarkersAroundIt) {
  const auto marker = [](std::string name, Vec3 position) {
    Node& node = Node::Create(std::move(name));
    node.SetPosition(position);
    auto& box = node.Add<BoxCollider>();
    box.isTrigger = true;
    return &node.Add<ContactLog>();
  };
  ContactLog* above = marker("marker above", {20, 10, 0});
  ContactLog* ahead = marker("marker ahead", {30, 0, 0});
  Rigidbody& car = Crate("car", {20, 0, 0});
  car.useGravity = false;
  RunSeconds(0.1f);
  // On a car at x = 20 this lands at (20, 10, 0), right on the marker above. A sensor taken to be
  // at its local position for the first step would miss it.
  Node& sensor = car.node.AddChild("sensor", {0, 10, 0});
  auto& sphere = sensor.Add<SphereCollider>();
  sphere.isTrigger = true;
  auto& carLog = car.node.Add<ContactLog>();
  RunSteps(1);
  EXPECT_EQ(above->Count("trigger enter"), 1) << "placed on its body from its first step";

  // In one second the car's front goes from 20.5 to about 30.5 and enters the marker ahead, whose
  // near face is at 29.5. The sensor travels 10 m higher and does not meet that marker.
  car.velocity = {10, 0, 0};
  RunSeconds(1);
  EXPECT_EQ(above->Count("trigger exit"), 1);
  // Once for each of the car's colliders that passes through: here only its box.
  std::vector<std::string> visitors;
  for (const auto& entry : ahead->entries) {
    if (entry.what == "trigger enter") visitors.push_back(entry.other);
  }
  EXPECT_THAT(visitors, ElementsAre("car"));
  // The root hears for its child as well: once for the sensor at the marker above, once for the
  // car's own box at the marker ahead.
  EXPECT_EQ(carLog.Count("trigger enter"), 2) << "trigger against trigger, and box against trigger";
}

TEST_F(Contacts, IgnoredLayersPassThroughEachOther) {
  Ground().node.SetLayer(8);
  Rigidbody& ghost = Crate("ghost", {0, 2, 0});
  ghost.node.SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, because the setting holds for the pair in either order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  RunSeconds(1);
  EXPECT_LT(ghost.node.Position().y, -1);
  // The setting belongs to Physics and not to the two nodes, so the test turns it off again
  // itself.
  Physics::IgnoreLayerCollision(8, 9, false);
}

TEST_F(Contacts, AFastBodyDoesNotPassThroughAThinWall) {
  Node& wall = Node::Create("wall");
  wall.SetPosition({0, 0, 20});
  wall.Add<BoxCollider>().size = {20, 20, 0.2f};
  Rigidbody& car = Crate("car", {0, 0, 0}, 1500, {1.8f, 1.2f, 4.4f});
  car.useGravity = false;
  // At 100 m/s a step of 0.02 s covers 2 m, ten times the wall's thickness; unhindered, the car
  // would be near z = 100 after the second.
  car.velocity = {0, 0, 100};
  RunSeconds(1);
  EXPECT_LT(car.node.Position().z, 20);
}

TEST_F(Contacts, DestroyingWithinTheirOwnCallbacksIsClean) {
  Ground();
  Rigidbody& body = Crate("bomb", {0, 1, 0});
  auto& log = body.node.Add<ContactLog>();
  log.onEnter = [&](const Collision& collision) {
    // This also removes the log that holds the running callback, so `body` and `log` must not be
    // used after it; the next line works from `collision` alone.
    body.node.DestroyNow();
    // Destroy, unlike DestroyNow, leaves the ground in place until the frame ends.
    if (const Ref<Node> other = collision.OtherNode()) other->Destroy();
  };
  Node& zone = Node::Create("zone");
  zone.SetPosition({5, 1, 0});
  auto& box = zone.Add<SphereCollider>();
  box.radius = 2;
  box.isTrigger = true;
  Rigidbody& visitor = Crate("visitor", {5, 1, 0});
  auto& zoneLog = zone.Add<ContactLog>();
  zoneLog.onTriggerEnter = [&](Collider& other) {
    // The visitor starts inside the zone, so this runs without any movement. Both sides of the
    // pair vanish while their event is still being delivered.
    other.node.DestroyNow();
    zone.DestroyNow();
  };
  // Taken before the run, because `body` and `visitor` refer to components that will be gone; a
  // Ref tests false once its node is destroyed.
  Ref<Node> bomb = body.node, guest = visitor.node, area = zone;
  RunSeconds(1);
  EXPECT_FALSE(bomb);
  EXPECT_FALSE(guest);
  EXPECT_FALSE(area);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 0}, 0.2f).empty()) << "the ground went at the frame's end";
  // Further steps run with the nodes gone, so that anything still pending for the destroyed pairs
  // would come up here.
  RunSeconds(0.5f);
}

}  // namespace
}  // namespace tavix
