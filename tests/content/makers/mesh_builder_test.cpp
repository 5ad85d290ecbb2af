/*
 * Checks built meshes by measuring their geometry instead of comparing stored vertices. Two
 * helpers walk the index list three at a time, one summing signed volume and one comparing normals
 * with winding, and a table of solids is run through both. A second test follows sections and
 * tints through an append.
 */
#include "content/makers/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavix::content {
namespace {

/// Right only for a closed surface whose every triangle faces outward.
float Volume(const Mesh& mesh) {
  float volume = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto corner = [&](int n) { return mesh.vertices[mesh.indices[i + n]].position; };
    // Signed volume of the tetrahedron between the origin and the triangle; a triangle facing
    // inward counts against the sum.
    volume += Dot(corner(0), Cross(corner(1), corner(2))) / 6;
  }
  return volume;
}

bool NormalsAgreeWithWinding(const Mesh& mesh) {
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto corner = [&](int n) { return mesh.vertices[mesh.indices[i + n]]; };
    const Vec3 facing = Cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
    for (int n = 0; n < 3; ++n) {
      // A triangle without area also fails, as its cross product is zero.
      if (Dot(facing, corner(n).normal) <= 0) return false;
    }
  }
  return true;
}

TEST(MeshBuilder, SolidsAreClosedAndFaceOutwardAlsoWhenMirrored) {
  const Outline corner{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // Expected volumes are for one copy. The bevel takes 0.1 * 0.1 / 2 off 24 units of edge, so 6 -
  // 0.12 = 5.88; the L-shaped outline has area 3 and is 2 deep, giving 6.
  const struct {
    const char* name;
    float volume;
    std::function<void(MeshBuilder&)> add;
  } solids[] = {
      {"box", 6, [](auto& mesh) { mesh.Box({}, {1, 2, 3}); }},
      {"bevelled box", 5.88f, [](auto& mesh) { mesh.BevelledBox({}, {1, 2, 3}, 0.1f); }},
      {"cylinder", 2 * Pi, [](auto& mesh) { mesh.Cylinder({}, {2, 0, 0}, 1, 64); }},
      {"cone", Pi, [](auto& mesh) { mesh.Cone({}, {0, -3, 0}, 1, 0, 64); }},
      {"sphere", 4 * Pi / 3, [](auto& mesh) { mesh.Sphere({}, 1, 64); }},
      {"tube", Pi, [](auto& mesh) { mesh.Tube({{}, {0, 0, 2}, {0, 0.2f, 4}}, 0.5f, 64); }},
      {"concave extrusion", 6, [&](auto& mesh) { mesh.Extrude(corner, 1, 3); }},
      {"reversed extrusion", 6, [&](auto& mesh) { mesh.Extrude({corner.rbegin(), corner.rend()}, 1, 3); }},
  };
  for (const auto& solid : solids) {
    MeshBuilder builder;
    builder.Mirrored([&] {
      // The scale multiplies to 1 * 2 * 0.5 = 1, so the volume survives the placement.
      const auto placement = builder.Place({3, 1, -2}, Euler(10, 20, 30), {1, 2, 0.5f});
      solid.add(builder);
    });
    const MeshPtr mesh = builder.Build();
    // Twice the volume, for the solid and its mirror image; a mirrored copy with its winding left
    // unturned would cancel the first. The tolerance leaves room for 64 flat sides in place of a
    // curve.
    EXPECT_NEAR(Volume(*mesh), 2 * solid.volume, solid.volume * 0.02f) << solid.name;
    EXPECT_TRUE(NormalsAgreeWithWinding(*mesh)) << solid.name;
  }
}

TEST(MeshBuilder, AppendingKeepsSectionsApartAndMultipliesTints) {
  MeshBuilder builder;
  builder.Section(1).Tint({1, 1, 0}).Box({}, Vec3(1));
  builder.Section(0).Triangle({}, Axis::Up, Axis::Right);
  const MeshPtr part = builder.Build();

  // Appended sections are shifted by the current one: 0 becomes 1 and 1 becomes 2. Section 0 stays
  // empty, which also needs the first Build to have cleared the builder.
  builder.Section(1).Tint({0, 1, 1}).Append(*part);
  const MeshPtr whole = builder.Build();
  ASSERT_EQ(whole->sections.size(), 3u);
  EXPECT_EQ(whole->sections[0].count, 0u);
  EXPECT_EQ(whole->sections[1].count, 3u);
  EXPECT_EQ(whole->sections[2].first, 3u);
  EXPECT_EQ(whole->sections[2].count, 36u);
  // Channel by channel, {1, 1, 0} times {0, 1, 1} is {0, 1, 0}.
  EXPECT_EQ(whole->vertices[0].color, Color32(0, 255, 0, 255));
}

}  // namespace
}  // namespace tavix::content
