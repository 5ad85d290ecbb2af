// The rims. They are built lying down, about the y axis with their face up, and then stood on edge.
#include <array>

#include "content/cars/wheel_art.h"
#include "content/makers/mesh_builder.h"

namespace tavix::content {
namespace {

// Lengths here are in rim diameters, so the tyre's bead lies at radius 0.5. The face sits slightly
// inside the tyre's outer side.
constexpr float Face = WheelTemplateWidth / 2 - 0.006f;
constexpr float HubRadius = 0.115f;
constexpr int Sides = 36;
constexpr Color Shadow = Color::Hex(0x1A1A1C), Flank = Color::Hex(0x8A8A8A);

struct RimStyle {
  int spokes;
  float hubWidth, rimWidth;  ///< Of a spoke, at each end.
  float fork = 0;            ///< Above 0 each spoke is a pair, whose tips lie this many degrees to either side.
  float forkAt = 0;          ///< How far out the pair parts, 0..1.
  float twist = 0;           ///< Degrees that the tips trail.
  float lip = 0.035f;        ///< The width of the outer ring.
  float dish = 0;            ///< How deep the spokes' tips lie.
  float concave = 0.04f;     ///< How much deeper the hub lies.
  float cap = HubRadius;     ///< The radius of the solid middle.
};

// A row's place is the number that RimMesh takes, so moving a row changes the rim behind that
// number. A negative `concave` raises the hub above the spokes' tips instead of sinking it.
constexpr std::array<RimStyle, RimCount> Styles{{
    {.spokes = 5, .hubWidth = 0.13f, .rimWidth = 0.1f},
    {.spokes = 5, .hubWidth = 0.05f, .rimWidth = 0.036f, .fork = 8},
    {.spokes = 10, .hubWidth = 0.055f, .rimWidth = 0.04f},
    {.spokes = 6, .hubWidth = 0.1f, .rimWidth = 0.085f, .concave = 0.08f},
    {.spokes = 7, .hubWidth = 0.05f, .rimWidth = 0.03f, .fork = 12, .forkAt = 0.4f},
    {.spokes = 8, .hubWidth = 0.2f, .rimWidth = 0.2f, .lip = 0.1f, .dish = 0.05f, .concave = -0.03f, .cap = 0.29f},
    {.spokes = 12, .hubWidth = 0.05f, .rimWidth = 0.085f, .twist = 22},
    {.spokes = 10,
     .hubWidth = 0.026f,
     .rimWidth = 0.022f,
     .fork = 26,
     .lip = 0.07f,
     .dish = 0.04f,
     .concave = 0,
     .cap = 0.15f},
    {.spokes = 6, .hubWidth = 0.13f, .rimWidth = 0.19f, .lip = 0.06f, .dish = 0.02f, .concave = -0.01f, .cap = 0.18f},
    {.spokes = 3, .hubWidth = 0.2f, .rimWidth = 0.22f, .twist = 12, .lip = 0.05f},
    {.spokes = 18, .hubWidth = 0.028f, .rimWidth = 0.026f, .concave = 0.02f},
    {.spokes = 5, .hubWidth = 0.16f, .rimWidth = 0.07f, .lip = 0.085f, .dish = 0.08f, .concave = -0.04f},
    {.spokes = 5, .hubWidth = 0.075f, .rimWidth = 0.042f, .fork = 15, .forkAt = 0.45f, .concave = 0.08f},
    {.spokes = 15, .hubWidth = 0.1f, .rimWidth = 0.1f, .lip = 0.06f, .concave = -0.015f, .cap = 0.36f},
    {.spokes = 14,
     .hubWidth = 0.012f,
     .rimWidth = 0.012f,
     .fork = 32,
     .lip = 0.05f,
     .dish = 0.05f,
     .concave = -0.05f,
     .cap = 0.1f},
    {.spokes = 8, .hubWidth = 0.075f, .rimWidth = 0.085f, .lip = 0.08f, .dish = 0.07f, .concave = -0.01f, .cap = 0.16f},
    {.spokes = 5, .hubWidth = 0.09f, .rimWidth = 0.17f, .twist = -18, .concave = 0.03f},
    {.spokes = 6, .hubWidth = 0.05f, .rimWidth = 0.05f, .fork = 7, .lip = 0.045f, .concave = 0.02f, .cap = 0.14f},
    {.spokes = 4, .hubWidth = 0.12f, .rimWidth = 0.14f, .lip = 0.1f, .dish = 0.1f, .concave = 0},
    {.spokes = 9, .hubWidth = 0.035f, .rimWidth = 0.024f, .fork = 6, .twist = 14, .lip = 0.025f, .concave = 0.09f},
}};

/// A spoke from `from` to `to` of the way out, whose tip is turned by `turn` degrees.
void AddSpoke(MeshBuilder& mesh, const RimStyle& style, float from, float to, float turn) {
  std::vector<Path> sections;
  // A twisted spoke is a curve and gets five sections instead of three.
  const int steps = style.twist == 0 ? 2 : 4;
  for (int i = 0; i <= steps; ++i) {
    const float step = 1.f * i / steps;
    // `step` runs over this piece and `out` over the whole way from hub to lip, so the parts of a
    // forked spoke agree on radius, width and height where they meet. The spoke starts under the
    // cap, at 0.8 of its radius, and ends 0.01 beyond the lip's inner edge, which hides both ends.
    const float out = Lerp(from, to, step), radius = Lerp(style.cap * 0.8f, 0.51f - style.lip, out);
    // The square makes a bowl: with a `concave` of 0.08 the root lies 0.08 deeper than the tip,
    // but the halfway point only 0.02.
    const float height = Face - 0.012f - style.dish - style.concave * (1 - out) * (1 - out);
    const Quat heading = Euler(0, turn * step + style.twist * out * out, 0);
    const float half = Lerp(style.hubWidth, style.rimWidth, out) / 2;
    const auto at = [&](float x, float depth) { return heading * Vec3(x, height - depth, radius); };
    // An open profile of a top and two sloping flanks, 0.05 deep, without an underside.
    sections.push_back({at(half * 1.15f, 0.05f), at(half * 0.8f, 0), at(-half * 0.8f, 0), at(-half * 1.15f, 0.05f)});
  }
  mesh.Loft(sections, {.closed = false, .crease = 40});
}

void AddSpokes(MeshBuilder& mesh, const RimStyle& style) {
  for (int spoke = 0; spoke < style.spokes; ++spoke) {
    const auto placement = mesh.Place({}, Euler(0, 360.f * spoke / style.spokes, 0));
    if (style.fork == 0) {
      AddSpoke(mesh, style, 0, 1, 0);
      continue;
    }
    // The common stem of a spoke that parts on the way out. Its branches start at 0.9 of the
    // stem's length, so that they overlap it and leave no gap.
    if (style.forkAt > 0) AddSpoke(mesh, style, 0, style.forkAt, 0);
    for (float side : {-1.f, 1.f}) {
      // Without a stem, the pair is already apart at the hub, by at most 9 degrees to a side; the
      // rest of the angle is turned on the way out. A fork of 26 starts at 9 and turns 17 more,
      // while a fork of 8 starts at 8 and runs straight.
      const float apart = style.forkAt > 0 ? 0 : side * std::min(style.fork, 9.f);
      const auto branch = mesh.Place({}, Euler(0, apart, 0));
      AddSpoke(mesh, style, style.forkAt * 0.9f, 1, side * style.fork - apart);
    }
  }
}

MeshPtr MakeRim(const RimStyle& style) {
  MeshBuilder mesh;
  {
    // Turns the y axis to +x, the side where the tyre has its outer bead.
    const auto upright = mesh.Place({}, Euler(0, 0, -90));
    // `floor` is the height of the spokes' tips, and `hub` lies 0.006 above their roots so that
    // the cap covers them. Both repeat the height formula in AddSpoke and have to change with it.
    const float inner = 0.5f - style.lip, floor = Face - 0.012f - style.dish, hub = floor - style.concave + 0.006f;
    // The lip reaches out to 0.522, past the bead at 0.5, which closes the joint between rim and
    // tyre.
    mesh.Lathe({{0.522f, Face - 0.006f}, {0.505f, Face + 0.008f}, {inner, floor - 0.004f}}, Sides, 80);
    mesh.Tint(Flank.Scaled(0.5f)).Lathe({{inner + 0.01f, floor - 0.006f}, {0.46f, -Face}}, Sides / 2);
    // A dark disc behind the spokes blocks the view through the wheel. The next one lies 0.001
    // behind it with its points in the opposite order, to face the other way.
    mesh.Tint(Shadow).Lathe({{0.5f, -0.06f}, {0, -0.06f}}, 10);
    mesh.Lathe({{0, -0.061f}, {0.52f, -0.061f}}, 10);
    // Wide caps get more sides, since their corners would show.
    mesh.Tint(Colors::White)
        .Lathe({{style.cap * 1.1f, hub - 0.04f}, {style.cap, hub}, {0.06f, hub + 0.008f}}, style.cap > 0.2f ? 24 : 10,
               80);
    mesh.Tint(Flank).Lathe({{0.06f, hub + 0.008f}, {0.05f, hub + 0.022f}, {0, hub + 0.024f}}, 10);
    // A tint holds until the next one, so it is set back before the spokes are added.
    mesh.Tint(Colors::White);
    AddSpokes(mesh, style);
  }
  return mesh.Build();
}

}  // namespace

MeshPtr RimMesh(int rim) {
  static std::array<MeshPtr, RimCount> meshes;
  // `at` checks the number and throws when it is out of range, which covers the unchecked accesses
  // after it. Every wheel with the same rim shares one mesh.
  if (!meshes.at(rim)) meshes[rim] = MakeRim(Styles[rim]);
  return meshes[rim];
}

MaterialPtr RimMaterial(Color color) { return Material::Paint(color, 0.8f, 0.4f); }

}  // namespace tavix::content
