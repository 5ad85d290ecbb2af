#include <gtest/gtest.h>

#include "../physics/physics_fixture.h"
#include "platform/navigation.h"

namespace tavix {
namespace {

/// A square of ground 200 m across, cut by a wall from z = -100 to z = 60 along x = 0, so that the way from the
/// west to the east goes round the wall's north end.
struct Navigation : PhysicsTest {
  Navigation() {
    Node& world = Node::Create("world");
    Node& ground = world.AddChild("ground", {0, -0.5f, 0});
    ground.Add<BoxCollider>().size = {200, 1, 200};
    Node& wall = world.AddChild("wall", {0, 2, -20});
    wall.Add<BoxCollider>().size = {2, 4, 160};
    surface = &world.Add<NavMeshSurface>();
    surface->settings.tileSize = 64;  // Several tiles, so that paths cross their seams.
  }

  NavMeshSurface* surface;
};

TEST_F(Navigation, PathsGoRoundWallsAndAcrossTiles) {
  RunFrames(1);
  ASSERT_TRUE(surface->IsBaked());
  EXPECT_GT(surface->PolygonCount(), 4);

  const std::vector<Vec3> path = NavMesh::FindPath({-50, 0, 0}, {50, 0, 0});
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.front().x, -50, 1);
  EXPECT_NEAR(path.back().x, 50, 1);
  EXPECT_NEAR(path.back().y, 0, 0.5f);
  // The corners pass north of the wall's end, and keep the agent's radius from it.
  float north = -1e9f;
  for (const Vec3 corner : path) north = std::max(north, corner.z);
  EXPECT_GT(north, 60.5f);
  EXPECT_LT(north, 66);

  // The wall's top stands out of reach; the ground beside it is found.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 4, -20}, 1));
  const auto beside = NavMesh::SamplePosition({5, 1, -20}, 3);
  ASSERT_TRUE(beside);
  EXPECT_NEAR(beside->y, 0, 0.5f);
  // Off the ground altogether there is no path.
  EXPECT_TRUE(NavMesh::FindPath({-500, 0, 0}, {50, 0, 0}).empty());
}

TEST_F(Navigation, AnAgentIsSteeredCornerByCornerAndBodiesAreNotGround) {
  // A crate with a body moves: it is neither ground nor an obstacle of the bake.
  Crate("crate", {-30, 0.5f, 0}, 1, {10, 1, 10}).isKinematic = true;
  Node& car = Node::Create("car");
  car.SetPosition({-50, 0.5f, 0});
  auto& agent = car.Add<NavMeshAgent>();
  agent.speed = 3;
  RunFrames(1);

  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({50, 0, 0}));
  Vec3 velocity = agent.DesiredVelocity();
  EXPECT_NEAR(Length(velocity), 3, 1e-3f);
  // Toward the wall's north end, not straight through it.
  EXPECT_GT(velocity.z, 0.5f);
  // Walking the corners one by one ends at the destination.
  for (int i = 0; i < 400 && agent.HasPath(); ++i) {
    velocity = agent.DesiredVelocity();
    if (Length(velocity) == 0) break;
    car.SetPosition(car.Position() + Normalized(velocity));
  }
  EXPECT_LT(Length(car.Position() - Vec3(50, 0.5f, 0)), 2.5f);

  Node& lost = Node::Create("lost");
  lost.SetPosition({-500, 0, 0});
  auto& off = lost.Add<NavMeshAgent>();
  RunFrames(1);
  EXPECT_FALSE(off.IsOnNavMesh());
  EXPECT_FALSE(off.SetDestination({50, 0, 0}));
  EXPECT_EQ(Length(off.DesiredVelocity()), 0);
}

TEST_F(Navigation, QueriesEndWithTheSurface) {
  RunFrames(1);
  ASSERT_FALSE(NavMesh::FindPath({-50, 0, 0}, {50, 0, 0}).empty());
  surface->node.Destroy();
  RunFrames(1);
  EXPECT_TRUE(NavMesh::FindPath({-50, 0, 0}, {50, 0, 0}).empty());
  EXPECT_FALSE(NavMesh::SamplePosition({-50, 0, 0}, 2));
}

}  // namespace
}  // namespace tavix
