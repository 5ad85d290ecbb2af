// The brake disks: one flat mesh, and a picture for each kind.
#include <array>

#include "content/cars/wheel_art.h"
#include "content/makers/mesh_builder.h"
#include "content/makers/painter.h"

namespace tavix::content {
namespace {

constexpr float Size = 128;
constexpr Vec2 Center{Size / 2};
constexpr Color Steel = Color::Hex(0x74777C), Carbon = Color::Hex(0x3C3D42), Hole = Color::Hex(0x101012);

struct DiskStyle {
  Color face, bell;
  int drillings = 0;  ///< Curved rows of holes.
  int slots = 0;
  int notches = 0;  ///< In the edge.
};

// A disk's number is its place in this list, so moving a row changes the picture that each number
// after it stands for.
constexpr std::array<DiskStyle, DiskCount> Styles{{
    {Steel, Color::Hex(0x36373A)},
    {Steel, Color::Hex(0x202124), 12},
    {Steel, Color::Hex(0x9A9DA2), 0, 8},
    {Steel, Color::Hex(0xC81C1C), 8, 8},
    {Carbon, Color::Hex(0xE8B818), 16},
    {Steel, Color::Hex(0x1C64D8), 0, 14},
    {Color::Hex(0xB8963C), Color::Hex(0x202124), 10},
    {Steel, Color::Hex(0x28B450), 6, 0, 12},
    {Color::Hex(0x7A4A2C), Color::Hex(0x4A2E1E)},
    {Color::Hex(0x5A4CA0), Color::Hex(0xB4B8C0), 0, 6, 18},
    {Color::Hex(0xE8581C), Carbon, 14, 7},
}};

TexturePtr PaintDisk(const DiskStyle& style) {
  Painter painter(Size, Size);
  painter.Fill([&](Vec2 place) {
    const Vec2 way = Normalized(place - Center);
    // The product swings between -0.5 and 0.5, which makes two opposite quarters up to 0.15
    // lighter and the other two as much darker. The sine adds fine rings about three pixels apart.
    return style.face.Scaled(0.9f + 0.3f * way.x * way.y + 0.04f * std::sin(2 * Distance(place, Center)));
  });
  const auto around = [](int count, auto paint) {
    for (int i = 0; i < count; ++i) paint(360.f * i / count);
  };
  // A row is three holes at radii 40, 48 and 56, each 6 degrees further round, so 12 rows make 36
  // holes. A count of zero paints nothing.
  around(style.drillings, [&](float angle) {
    for (int hole = 0; hole < 3; ++hole)
      painter.Circle(Center + Direction(angle + 6 * hole) * (40.f + 8 * hole), 2, Hole);
  });
  around(style.slots, [&](float angle) {
    painter.Line(Center + Direction(angle + 20) * 38.f, Center + Direction(angle + 36) * 59.f, 2, Hole);
  });
  // These circles are centred outside the disk's radius of 64, so they only bite 5 pixels into its
  // edge: 66 - 7 = 59.
  around(style.notches, [&](float angle) { painter.Circle(Center + Direction(angle) * 66.f, 7, Hole); });
  // The bell goes over this and leaves a dark ring 2 pixels wide, so the order matters.
  painter.Circle(Center, 33, Hole);
  painter.Circle(Center, 31, style.bell);
  around(10, [&](float angle) { painter.Circle(Center + Direction(angle) * 27.f, 1.8f, Steel); });
  return painter.Build();
}

MeshPtr MakeDisk() {
  constexpr int Sides = 18;
  constexpr float Radius = 0.39f, Depth = -0.01f;
  MeshBuilder mesh;
  // The rim takes its colours from the largest circle that fits the picture: a turn of (1, 0)
  // reads it at (1, 0.5).
  for (Vec2 turn : Ellipse({}, Vec2(1), Sides))
    mesh.AddVertex(Vec3(Depth, turn * Radius), Axis::Right, turn / 2.f + 0.5f);
  for (std::uint32_t i = 2; i < Sides; ++i) mesh.AddTriangle(0, i - 1, i);
  return mesh.Build();
}

}  // namespace

MeshPtr DiskMesh() {
  static const MeshPtr mesh = MakeDisk();
  return mesh;
}

TexturePtr DiskTexture(int disk) {
  static std::array<TexturePtr, DiskCount> textures;
  // `at` throws for a number out of range, so the plain indexing after it needs no check. Each
  // picture is painted when first asked for and then kept.
  if (!textures.at(disk)) textures[disk] = PaintDisk(Styles[disk]);
  return textures[disk];
}

MaterialPtr DiskMaterial(int disk) { return Material::Lit(Colors::White, DiskTexture(disk)); }

}  // namespace tavix::content
