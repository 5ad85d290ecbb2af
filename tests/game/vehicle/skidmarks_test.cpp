// The scene's tyre marks: trails joined mark to mark, a ring that forgets its oldest marks, and marks that are as
// strong as the slide that laid them.
#include "game/vehicle/skidmarks/vkt_skidmarks.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class Skidmarks : public SceneTest {
 protected:
  Skidmarks() {
    marks.maxMarks = 8;
    RunFrames(1);
  }

  const Mesh& Drawn() {
    RunFrames(1);
    return *marks.node.Get<MeshRenderer>().mesh;
  }

  VKT_Skidmarks& marks = Node::Create("Skidmarks").Add<VKT_Skidmarks>();
};

TEST_F(Skidmarks, ATrailDrawsOneQuadPerLinkAndFadesWithTheSlide) {
  const Vec3 up{0, 1, 0};
  int last = -1;
  const float strengths[] = {1.7f, 0.5f, 0.f};
  for (int i = 0; i < 3; ++i) last = marks.AddSkidMark({0, 0, float(i)}, up, strengths[i], last);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(marks.AddSkidMark({0, 0, 9}, up, -0.1f, last), -1) << "a negative strength lays nothing";
  EXPECT_EQ(marks.MarkCount(), 3);

  const Mesh& mesh = Drawn();
  ASSERT_EQ(mesh.vertices.size(), 8u);
  // The first link has no length: the trail's first mark takes the edges of the second.
  EXPECT_EQ(mesh.vertices[0].position, mesh.vertices[2].position);
  EXPECT_NEAR(mesh.vertices[0].position.y, 0.02f, 1e-5f) << "lifted off the ground";
  EXPECT_NEAR(std::abs(mesh.vertices[0].position.x - mesh.vertices[1].position.x), marks.markWidth, 1e-4f);
  const std::uint8_t alphas[] = {255, 255, 128, 128, 128, 128, 0, 0};
  ASSERT_EQ(mesh.tangents.size(), 8u);
  for (std::size_t v = 0; v < 8; ++v) {
    EXPECT_EQ(mesh.vertices[v].color, Color32(0, 0, 0, alphas[v])) << v;
    // Across the trail, which runs along z.
    EXPECT_EQ(mesh.tangents[v], Vec4(-1, 0, 0, 1)) << v;
  }
  EXPECT_TRUE(marks.Material()->vertexAlphaOnly) << "the ground's colour is the material's";
}

TEST_F(Skidmarks, ATrailLiesFlatOverAKerbAndBeginsAnewOnTop) {
  const Vec3 up{0, 1, 0}, face{1, 0, 0};
  int last = -1;
  last = marks.AddSkidMark({0, 0, 0}, up, 1, last);
  last = marks.AddSkidMark({0, 0, 0.5f}, up, 1, last);
  EXPECT_EQ(marks.AddSkidMark({0.1f, 0.1f, 0.6f}, face, 1, last), -1) << "nothing on the kerb's face";
  last = marks.AddSkidMark({0.2f, 0.15f, 0.7f}, up, 1, last);
  last = marks.AddSkidMark({0.2f, 0.15f, 1.2f}, up, 1, last);
  EXPECT_EQ(marks.SegmentCount(), 2) << "one link below and one on top, none up the step";
  for (const Vertex& vertex : Drawn().vertices) {
    EXPECT_GT(vertex.normal.y, 0.99f);
    EXPECT_TRUE(std::abs(vertex.position.y - 0.02f) < 1e-3f || std::abs(vertex.position.y - 0.17f) < 1e-3f)
        << "flat at one height or the other, not between: " << vertex.position.y;
  }
}

TEST_F(Skidmarks, TheRingForgetsTheOldestMarksAndKeepsTrailsApart) {
  const Vec3 up{0, 1, 0};
  int left = -1, right = -1;
  const auto both = [&](float z) {
    left = marks.AddSkidMark({-1, 0, z}, up, 1, left);
    right = marks.AddSkidMark({1, 0, z}, up, 1, right);
  };
  for (int i = 0; i < 3; ++i) both(float(i));
  EXPECT_EQ(marks.SegmentCount(), 4) << "two trails of three marks, each joined only to its own";
  for (const Vertex& vertex : Drawn().vertices) {
    EXPECT_GT(std::abs(vertex.position.x), 0.8f) << "no quad spans the two trails";
  }
  both(3);
  EXPECT_EQ(marks.SegmentCount(), 5) << "a full ring no longer draws the link to the mark it overwrites next";
  // The ninth mark takes slot 0 and is drawn, joined to its predecessor in slot 6; the link into old slot 1 is gone.
  left = marks.AddSkidMark({-1, 0, 4}, up, 1, left);
  EXPECT_EQ(left, 8);
  EXPECT_EQ(marks.SegmentCount(), 5);
  const Mesh& mesh = Drawn();
  ASSERT_EQ(mesh.vertices.size(), 20u);
  EXPECT_EQ(mesh.vertices[2].position.z, 4) << "slot 0, drawn first, is the newest mark";
}

}  // namespace
}  // namespace tavix
