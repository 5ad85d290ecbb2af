/*
 * Makes the materials that cars are drawn with and puts together stock cars for show.
 * AddDisplayCar() takes the shared meshes from ModelOf(), gives them a paint of the car's own, and
 * hangs plates, glass, interior and wheels under one new node. Trim and glow materials are built
 * once and shared, so a change to one of them shows on every car that uses it.
 */
#include "content/cars/car_looks.h"

#include "content/cars/car_model.h"
#include "content/cars/liveries.h"
#include "content/cars/wheel_art.h"
#include "content/makers/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"

namespace tavix::content {
namespace {

MaterialPtr Lacquer(float gloss) { return Material::Paint(Colors::White, gloss, 0); }

void AddDisplayWheel(Node& parent, const CarSpec& car, Vec3 center) {
  const WheelSize& size = car.design.wheel;
  // Wheels at negative x are turned half round, so one set of meshes serves both sides.
  Node& wheel = parent.AddChild("Wheel", center, Euler(0, center.x < 0 ? 180 : 0, 0));
  wheel.SetLocalScale({size.Width() / WheelTemplateWidth, size.RimDiameter(), size.RimDiameter()});
  wheel.AddChild("Tire").Add<MeshRenderer>(TireMesh(size), TireMaterial(car.tire));
  wheel.AddChild("Rim").Add<MeshRenderer>(RimMesh(car.rim), RimMaterial(car.rimColor));
  wheel.AddChild("Disk").Add<MeshRenderer>(DiskMesh(), DiskMaterial(car.disk));
}

MeshPtr BlankPlates(const CarModel& model) {
  MeshBuilder mesh;
  for (const CarModel::Sign& plate : {model.frontPlate, model.rearPlate}) {
    const auto placement = mesh.Place(plate.position, plate.rotation);
    mesh.Tint(Color::Hex(0xE8E8E4)).Box({}, Vec3(plate.size, 0.002f));
    // The strip spans -0.44 ± 0.06 of the width, that is -0.5 to -0.38, flush with the plate's
    // edge. Being thicker, it stands 0.002 proud of the white on both faces, so the two don't
    // flicker.
    mesh.Tint(Color::Hex(0xF26522)).Box({-0.44f * plate.size.x, 0, 0}, Vec3(plate.size * Vec2(0.12f, 1), 0.006f));
  }
  return mesh.Build();
}

}  // namespace

MaterialPtr StockPaint(const CarSpec& car) {
  MaterialPtr paint = Material::Paint(car.paint, 0.9f, car.metallic);
  paint->texture = LiveryTexture(car);
  paint->name = "BodyPaint_Shared";
  return paint;
}

MaterialPtr WindowMaterial() {
  MaterialPtr glass = Material::Glass();
  glass->name = "Windows";
  return glass;
}

const std::vector<MaterialPtr>& TrimMaterials() {
  // The order is a contract with TrimMesh() in car_model.cpp: matte, gloss, chrome, lamp.
  static const std::vector<MaterialPtr> materials{Material::Lit(), Lacquer(0.9f), Material::Chrome(),
                                                  Material::Unlit()};
  return materials;
}

const MaterialPtr& GlowMaterial() {
  static const MaterialPtr glow = Material::Glow();
  return glow;
}

std::vector<MaterialPtr> FarMaterials(MaterialPtr paint) {
  // Gloss covers all unpainted bodywork, chrome included, and the matte material goes to the
  // wheels.
  return {std::move(paint), TrimMaterials()[1], TrimMaterials()[0]};
}

Node& AddDisplayCar(Node& parent, const CarSpec& car) {
  const CarModel& model = ModelOf(car);
  const MaterialPtr paint = StockPaint(car);
  Node& node = parent.AddChild(car.name);
  for (const CarModel::Panels& panels : {model.body, model.frontBumper.fitted, model.rearBumper.fitted}) {
    node.AddChild("Paint").Add<MeshRenderer>(panels.paint, paint);
    node.AddChild("Trim").Add<MeshRenderer>(panels.trim, TrimMaterials());
  }
  node.AddChild("Plates").Add<MeshRenderer>(BlankPlates(model), TrimMaterials()[0]);
  node.AddChild("Glass").Add<MeshRenderer>(model.glass, WindowMaterial());
  node.AddChild("Interior").Add<MeshRenderer>(model.interior, TrimMaterials());
  for (const CarModel::Wheel& wheel : model.wheels) AddDisplayWheel(node, car, wheel.center);
  return node;
}

}  // namespace tavix::content
