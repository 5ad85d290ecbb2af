/*
 * Sends rays, sphere casts and overlap queries into small scenes and checks which collider they
 * report, at what distance, and what layers, triggers and starting positions leave out. Scenes are
 * mostly built from Wall boxes along +z, so an expected distance is simply the `near` given to
 * Wall. A frame is run after building and before the first query, and NameOf turns a hit or a miss
 * into text that can be compared directly.
 */
#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace tavix {
namespace {

using testing::UnorderedElementsAre;

struct Casts : PhysicsTest {
  /// A unit box whose near face, seen from the origin along +z, is at `near`.
  static BoxCollider& Wall(std::string name, float near, int layer = 0) {
    Node& node = Node::Create(std::move(name));
    // The node sits at the middle of the box, half a unit behind the face: near = 4 puts it at z =
    // 4.5.
    node.SetPosition({0, 0, near + 0.5f});
    node.SetLayer(layer);
    return node.Add<BoxCollider>();
  }
  // A miss becomes a name of its own, so a test can expect one without touching an empty optional.
  static std::string NameOf(const std::optional<RaycastHit>& hit) { return hit ? hit->collider->node.name : "nothing"; }
};

TEST_F(Casts, RaysAndSpheresFindTheNearestColliderThatTheirMaskLetsThrough) {
  Wall("far", 10);
  Wall("hidden", 6, Layers::IgnoreCasts);
  Wall("near", 4, 5);
  RunFrames(1);

  // The direction has length 2, yet the distance must still come out as 4, not 2.
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->node.name, "near");
  EXPECT_NEAR(hit->distance, 4, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
  EXPECT_FALSE(hit->rigidbody);

  struct Case {
    LayerMask mask;
    float reach;
    const char* expected;
  };
  // With layer 5 masked out, the answer is "far" and not the closer "hidden", and even a mask
  // naming just IgnoreCasts finds nothing. A reach of 3.6 is short for both kinds: the ray needs 4
  // and the sphere 4 - 0.3 = 3.7.
  for (const Case& test : {Case{AllLayers, 100, "near"}, Case{AllLayers & ~MaskOf(5), 100, "far"},
                           Case{MaskOf(Layers::IgnoreCasts), 100, "nothing"}, Case{AllLayers, 3.6f, "nothing"}}) {
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, test.reach, test.mask)), test.expected)
        << test.mask << " " << test.reach;
    EXPECT_EQ(NameOf(Physics::SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, test.reach, test.mask)), test.expected);
  }
}

TEST_F(Casts, CastsIgnoreWhatTheyStartInside) {
  Wall("behind", 5);
  Node& shell = Node::Create("shell");
  // A radius of 2 encloses the origin, where the first two casts start, but stays clear of the
  // last one, whose leading edge gets no further than 4.7 - 2 - 0.5 = 2.2.
  shell.Add<SphereCollider>().radius = 2;
  auto& body = shell.Add<Rigidbody>();
  body.isKinematic = true;
  RunFrames(1);

  const auto ray = Physics::Raycast({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(NameOf(ray), "behind");
  EXPECT_EQ(NameOf(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1})), "behind");
  // From outside, the same ball is there to be hit.
  const auto fromOutside = Physics::Raycast({0, 0, -10}, {0, 0, 1});
  ASSERT_TRUE(fromOutside);
  EXPECT_EQ(fromOutside->collider->node.name, "shell");
  EXPECT_EQ(fromOutside->rigidbody, &body);
  EXPECT_NEAR(fromOutside->distance, 8, 1e-2f);
  // A sphere cast that begins touching a wall skips it too.
  EXPECT_EQ(NameOf(Physics::SphereCast({0, 0, 4.7f}, 0.5f, {0, 0, -1}, 2)), "nothing");
}

TEST_F(Casts, TriggersAreHitUnlessAskedNotTo) {
  Wall("solid", 8);
  Wall("zone", 3).isTrigger = true;
  RunFrames(1);
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "zone");
  EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Infinity, Physics::DefaultCasts, Triggers::Ignore)), "solid");
}

TEST_F(Casts, OverlapsListEachColliderOnce) {
  Rigidbody& car = Crate("car", {0, 0, 0});
  car.isKinematic = true;
  car.node.AddChild("bumper", {0, 0, 0.8f}).Add<BoxCollider>().size = Vec3(0.5f);
  Wall("wall", 1.2f);
  Wall("far", 20);
  Node& marker = Node::Create("marker");
  marker.SetLayer(Layers::IgnoreCasts);
  marker.Add<SphereCollider>();
  RunFrames(1);

  const auto names = [](const std::vector<Ref<Collider>>& found) {
    std::vector<std::string> list;
    for (const auto& collider : found) list.push_back(collider->node.name);
    return list;
  };
  // The sphere spans z from -0.5 to 1.5, so the wall's face at 1.2 is inside. Without a mask, an
  // overlap reports the IgnoreCasts layer too, unlike a ray.
  EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0.5f}, 1)), UnorderedElementsAre("car", "bumper", "wall", "marker"));
  EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0.5f}, 1, ~MaskOf(Layers::IgnoreCasts), Triggers::Hit)),
              UnorderedElementsAre("car", "bumper", "wall"));
}

TEST_F(Casts, ACollidersFieldsAndLayerTakeEffectAtOnce) {
  BoxCollider& wall = Wall("wall", 4);
  RunFrames(1);
  // A new size waits for the next step, while a layer or pose set through the node counts at once.
  // Growing around z = 4.5 brings the face to 4.5 - 2.5 = 2.
  wall.size = {1, 1, 5};
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 4, 1e-3f) << "until the next step";
  RunFrames(1);
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 2, 1e-3f);
  wall.node.SetLayer(Layers::IgnoreCasts);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Infinity, AllLayers));

  Rigidbody& car = Crate("car", {0, 0, 10});
  car.isKinematic = true;
  RunFrames(1);
  car.node.SetPosition({0, 0, 20});
  // The wall in front no longer stops the ray because of its new layer, so the car's face at 20 -
  // 0.5 is the first hit.
  EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 19.5f, 1e-3f) << "a moved body, at once";
}

TEST_F(Casts, ShortRaysFindTheTopOfAWideGround) {
  // A wheel's ray is well under a metre long, far from the middle of a ground a few kilometres wide.
  Node& ground = Node::Create("ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.Add<BoxCollider>().size = {4000, 1, 4000};
  Node& ball = Node::Create("ball");
  ball.SetPosition({1500, 0.3f, 0});
  ball.Add<SphereCollider>().radius = 0.2f;
  RunFrames(1);

  // The ground's top is at y = 0, so each distance equals the origin's height. The last origin
  // lies one metre from the edge at z = 2000.
  for (const Vec3 origin : {Vec3{1200, 0.8f, -1700}, Vec3{-1900, 0.45f, 350}, Vec3{3, 0.6f, 1999}}) {
    const auto hit = Physics::Raycast(origin, {0, -1, 0}, 0.9f);
    ASSERT_TRUE(hit) << origin.x << ", " << origin.z;
    EXPECT_EQ(hit->collider->node.name, "ground");
    EXPECT_NEAR(hit->distance, origin.y, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
  }
  // The ball's top is at 0.3 + 0.2 = 0.5, half a metre below the ray's start.
  const auto onBall = Physics::Raycast({1500, 1, 0}, {0, -1, 0}, 2);
  ASSERT_TRUE(onBall);
  EXPECT_EQ(onBall->collider->node.name, "ball");
  EXPECT_NEAR(onBall->distance, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace tavix
