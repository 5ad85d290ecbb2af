// The parts that the builders look up by path, and each car's stock record.
#include <array>
#include <cmath>

#include "content/cars/car_bodywork.h"
#include "content/cars/car_looks.h"
#include "content/cars/liveries.h"
#include "content/cars/wheel_art.h"
#include "content/makers/mesh_builder.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/record_file.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/builder/color_text.h"
#include "game/vehicle/builder/tire_size.h"
#include "game/world/lights/splasher.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

// Decides both the folder a livery is registered in and the record's `enableSkin`, so the two
// agree. The prefixes are matched with their case.
bool HasSkin(const CarSpec& spec) { return spec.name.starts_with("Skin_") || spec.name.starts_with("Premium_"); }

/// The number after the last "_" of a part's path.
int PartNumber(const std::string& path) { return std::stoi(path.substr(path.rfind('_') + 1)); }

// Registers wheel templates and textures under the paths that the builder's own lists give. Rims
// and tyres are numbered by their place in those lists, so reordering a list changes which art a
// path yields.
void RegisterWheelParts() {
  Resources::RegisterTemplate(TireSizeC::TireTemplatePath, [](Node& tire) {
    tire.AddChild("Side").Add<MeshRenderer>(TireTemplate(), TireMaterial(0));
  });
  const auto& rims = CarModificationBuilder::rimPaths;
  for (int i = 0; i < static_cast<int>(rims.size()); ++i) {
    // `i` is captured by value because the template is built long after the loop has ended.
    Resources::RegisterTemplate(rims[i], [i](Node& rim) {
      rim.Add<MeshRenderer>(RimMesh(i), RimMaterial(Colors::White));
      rim.AddChild("Disk").Add<MeshRenderer>(DiskMesh(), DiskMaterial(0));
    });
  }
  for (const std::string& path : CarModificationBuilder::brakeDiskPaths) {
    // Disk paths count from 1 and the textures from 0, so a path ending in "_3" gets disk 2. Here
    // the path's own number counts, not its place in the list. A path with no number after its
    // last "_" throws.
    const int disk = PartNumber(path) - 1;
    Resources::Register<Texture>(path, [disk] { return DiskTexture(disk); });
  }
  const auto& tires = CarModificationBuilder::tirePaths;
  for (int i = 0; i < static_cast<int>(tires.size()); ++i) {
    Resources::Register<Texture>(tires[i], [i] { return TireTexture(i); });
  }
}

void RegisterPaintParts() {
  for (int sticker = 0; sticker < StickerCount; ++sticker) {
    Resources::Register<Texture>("Stickers/" + std::to_string(sticker), [sticker] { return StickerTexture(sticker); });
  }
  for (const CarSpec& spec : AllCars()) {
    // A car without a livery gets no entry at all, so a lookup under its name finds nothing
    // registered here.
    if (spec.livery.empty()) continue;
    const std::string folder = HasSkin(spec) ? "Skins/" : "DefaultSkins/";
    // The reference stays valid because AllCars() keeps its list, unchanged, until the program
    // ends.
    Resources::Register<Texture>(folder + spec.name, [&spec] { return LiveryTexture(spec); });
  }
}

}  // namespace

// Fills a save record from the car's table row and turns it into JSON. Paired values hold front
// first and rear second; a Vec2 made from one number sets both alike.
std::string StockRecordJson(const CarSpec& spec) {
  CarSaveData record;
  record.name = spec.name;
  record.bodyColor = WriteColorText(spec.paint);
  record.chromeMatte = true;
  record.metallic = spec.metallic;
  record.frontRimColor = record.rearRimColor = WriteColorText(spec.rimColor);
  record.glassColor = "0C1218";
  record.rims = Vec2(static_cast<float>(spec.rim));
  record.diskBrakes = Vec2(static_cast<float>(spec.disk));
  record.tires = Vec2(static_cast<float>(spec.tire));
  // As the template's wheels have them.
  record.suspension = Vec2(0.22f);
  record.wheelCamber = {1.5f, 0.5f};
  record.wheelWidth = Vec2(static_cast<float>(spec.design.wheel.widthMm));
  record.profile = Vec2(static_cast<float>(spec.design.wheel.profile));
  record.rimSize = Vec2(static_cast<float>(spec.design.wheel.rimInches));
  record.antiHorRoll = Vec2(5000);
  record.carMass = spec.mass;
  // Springs and dampers grow with the mass, so heavy and light cars sit and settle alike. A car of
  // 1500 gets a stiffness of 36000 and a damping of 3900. Rounding keeps stray float digits out of
  // the JSON.
  record.suspensionStiffness = Vec2(std::round(spec.mass * 24.f));
  record.suspensionDamping = Vec2(std::round(spec.mass * 2.6f));
  // The tyres' curves that the template's wheels start with, near enough.
  record.sidewaySlip = 1;
  record.enableSkin = HasSkin(spec);
  return record.ToJson();
}

/// Three sprays of rain water thrown up and back from a wheel's contact, scaled by the splasher.
void RegisterSplasher() {
  Resources::RegisterTemplate(SplasherSpawner::TemplatePath, [](Node& root) {
    // Mesh and material are made when the first splasher is built and shared by all later ones.
    static const MeshPtr spray = [] {
      MeshBuilder mesh;
      mesh.Tint(Color::Hex(0xE8F0F8, 0.35f)).Cone({0, -0.32f, 0}, {0, 0.1f, 0.7f}, 0.03f, 0.22f, 8);
      return mesh.Build();
    }();
    static const MaterialPtr water = [] {
      auto material = Material::Unlit();
      material->blend = Material::Blend::Transparent;
      return material;
    }();
    auto& splasher = root.Add<Splasher>();
    // The same cone is used three times, fanned out about the upright axis at 18 degrees to either
    // side of the middle one.
    for (const float spread : {-18.f, 0.f, 18.f}) {
      Node& splash = root.AddChild("Splash", {}, Euler(0, spread, 0));
      splash.Add<MeshRenderer>(spray, water).castsShadow = false;
      // At zero scale the spray can't be seen until the splasher gives it a size.
      splash.SetLocalScale(Vec3(0));
      // The splasher only scales what is in this list, so a spray left out of it would stay
      // invisible.
      splasher.splashes.push_back(splash);
    }
  });
}

// Call this before anything looks a car part up by path. The records are written only when asked
// for, each from its car's entry in AllCars().
void RegisterCarParts() {
  RegisterWheelParts();
  RegisterSplasher();
  RegisterPaintParts();
  RegisterCockpits();
  RegisterStorePictures();
  for (const CarSpec& spec : AllCars()) {
    Resources::Register<std::string>(CarSaveData::DefaultsFolder + spec.name, [&spec] {
      // The record is wrapped as record_file.h does it, so bare JSON must not be registered in its
      // place.
      return std::make_shared<std::string>(WrapRecord(StockRecordJson(spec)));
    });
  }
}

}  // namespace tavix::content
