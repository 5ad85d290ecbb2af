// What the game asks of the drawing components when nothing is drawn.
#include "platform/camera.h"
#include "platform/detail_levels.h"
#include "platform/particles.h"
#include "platform/static_batch.h"
#include "shapes.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using Undrawn = SceneTest;

TEST_F(Undrawn, AMaterialIsCopiedOnceAndCanBeSharedAgain) {
  const MaterialPtr shared = Material::Lit();
  MeshRenderer &a = AddSquare({}, shared), &b = AddSquare({}, shared);
  // The first call makes the copy, and later calls return that same copy, so the shared material
  // stays white.
  a.OwnMaterial()->color = Colors::Black;
  EXPECT_EQ(shared->color, Colors::White);
  EXPECT_EQ(a.OwnMaterial()->color, Colors::Black);

  // Handing the copy to another renderer does not make the first one copy again, so its later
  // edits show on both.
  b.materials[0] = a.OwnMaterial();
  a.OwnMaterial()->gloss = 0.1f;
  EXPECT_EQ(b.materials[0]->gloss, 0.1f);

  a.materials[0] = shared;
  EXPECT_NE(a.OwnMaterial(), shared);
}

TEST_F(Undrawn, VisibilityFollowsPoseLayerDistanceAndMesh) {
  MeshRenderer& square = AddSquare({0, 0, 10});
  EXPECT_FALSE(square.IsVisible()) << "with no camera";
  Camera& camera = Node::Create("Camera").Add<Camera>();
  // Behind the camera, off to the side, too far away, near the edge and straight ahead. The last
  // place leaves the square in view, 10 m off, for the checks that follow.
  const std::pair<Vec3, bool> places[] = {
      {{0, 0, -10}, false}, {{30, 0, 10}, false}, {{0, 0, 2000}, false}, {{9, 0, 10}, true}, {{0, 0, 10}, true}};
  for (const auto& [position, visible] : places) {
    square.node.SetPosition(position);
    EXPECT_EQ(square.IsVisible(), visible) << position.x << ", " << position.z;
  }

  camera.layers = MaskOf(3);
  EXPECT_FALSE(square.IsVisible());
  square.node.SetLayer(3);
  EXPECT_TRUE(square.IsVisible());
  square.drawDistance = 5;
  EXPECT_FALSE(square.IsVisible());
  // One corner now reaches to z = 1 while the middle of the bounds is still 5.5 m away, past the
  // limit of 5. So the draw distance is measured to the nearest part of the bounds.
  square.mesh->vertices[0].position.z = -9;
  square.mesh->Changed();
  EXPECT_TRUE(square.IsVisible());
}

TEST_F(Undrawn, OneDetailLevelShowsAtATime) {
  Node& model = Node::Create("Model");
  MeshRenderer &fine = AddSquare({}), &coarse = AddSquare({});
  fine.node.SetParent(model);
  coarse.node.SetParent(model);
  auto& detail = model.Add<DetailLevels>();
  // Each level holds up to its distance: the fine one to 20, the coarse one from there to 100, and
  // nothing beyond. A forced level is shown at any distance.
  detail.levels = {{fine.node, 20}, {coarse.node, 100}};
  const auto shownAt = [&](float z) { return std::pair(fine.IsShownFrom({0, 0, z}), coarse.IsShownFrom({0, 0, z})); };
  EXPECT_EQ(shownAt(10), std::pair(true, false));
  EXPECT_EQ(shownAt(50), std::pair(false, true));
  EXPECT_EQ(shownAt(150), std::pair(false, false));
  detail.forcedLevel = 0;
  EXPECT_EQ(shownAt(150), std::pair(true, false));
}

TEST_F(Undrawn, AScreenRayPassesThroughThePointItWasAskedFor) {
  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.node.SetPose({1, 2, 3}, Euler(20, 30, 0));
  const Vec3 point = camera.node.PointToWorld({2, 1, 10});
  // A size of 0 gives a perspective view, any other here an orthographic one.
  for (const float size : {0.f, 5.f}) {
    camera.orthographicSize = size;
    const Vec3 screen = camera.WorldToScreen(point);
    EXPECT_GT(screen.x, camera.PixelSize().x / 2);
    EXPECT_GT(screen.y, camera.PixelSize().y / 2);
    EXPECT_NEAR(screen.z, 10, 1e-3f);
    const Ray ray = camera.ScreenRay(screen);
    // Measured from the ray's own origin, as an orthographic ray need not start at the camera.
    EXPECT_LT(Distance(ray.At(Distance(ray.origin, point)), point), 1e-3f);
  }
}

TEST_F(Undrawn, BatchingMergesByPlaceAndKeepsMirroredFacesOutward) {
  Node& root = Node::Create("Scenery");
  const MaterialPtr material = Material::Lit();
  for (const float x : {10.f, 20.f, 500.f}) AddSquare({x, 0, 10}, material).node.SetParent(root);
  root.Child(1).SetLocalScale({-1, 1, 1});
  StaticBatch::Combine(root);

  const auto merged = root.FindAllInChildren<MeshRenderer>();
  ASSERT_EQ(merged.size(), 2u);
  // The squares at 10 and 20 are each 2 wide and together span 9 to 21. The one at 500 is too far
  // off to join them.
  EXPECT_EQ(merged[0]->WorldBounds().Size(), Vec3(12, 2, 0));
  const Mesh& mesh = *merged[0]->mesh;
  ASSERT_EQ(mesh.indices.size(), 12u);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto corner = [&](int k) { return mesh.vertices[mesh.indices[i + k]].position; };
    // The mirrored square's winding has to be turned round in the merge, or its triangles would
    // face +z.
    EXPECT_LT(Cross(corner(1) - corner(0), corner(2) - corner(0)).z, 0);
  }
}

TEST_F(Undrawn, ParticlesKeepTheirRateAndSpreadAlongTheWay) {
  auto& smoke = Node::Create("Smoke").Add<ParticleSystem>(ParticleSettings{.rate = 100, .lifetime = 1, .speed = 0});
  for (int frame = 0; frame < 60; ++frame) {
    smoke.node.SetPosition({0, 0, frame});
    RunFrames();
  }
  // The frames cover more than one lifetime, so births and deaths balance at 100 a second x 1
  // second.
  EXPECT_NEAR(smoke.LiveCount(), 100, 2);
  const auto& particles = smoke.Particles();
  for (std::size_t i = 1; i < particles.size(); ++i) {
    // The smoke moves 1 m a frame, so a step of 0.3 m means that the particles born in one frame
    // are spread along its path and not heaped at its end.
    EXPECT_NEAR(particles[i].position.z - particles[i - 1].position.z, 0.3f, 0.01f);
  }
  smoke.emitting = false;
  RunSeconds(1.1f);
  EXPECT_EQ(smoke.LiveCount(), 0);
}

TEST_F(Undrawn, ABurstPlaysUntilItsLastParticleHasGone) {
  auto& sparks = Node::Create("Sparks").Add<ParticleSystem>(
      ParticleSettings{.rate = 0, .burst = 12, .duration = 0.1f, .playOnEnable = false, .lifetime = 0.5f});
  for (int play = 0; play < 2; ++play) {
    EXPECT_FALSE(sparks.IsPlaying());
    sparks.Play();
    // Past the 0.1 s of emission but within the 0.5 s of life, so it still counts as playing. At
    // 0.7 s all are gone, and the second round shows that it can be played again.
    RunSeconds(0.3f);
    EXPECT_EQ(sparks.LiveCount(), 12);
    EXPECT_TRUE(sparks.IsPlaying());
    RunSeconds(0.4f);
  }
}

}  // namespace
}  // namespace tavix
