// The three cockpits: a saloon's, a truck's and a sports car's. The driver sits on the left, looking along +z.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/cars/car_bodywork.h"
#include "content/cars/car_looks.h"
#include "content/makers/mesh_builder.h"
#include "game/vehicle/parts/interiors.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

struct CockpitStyle {
  float dashHeight, dashDepth, hoodLength, wheelRadius, wheelTilt;
  Color dash, seat, dial;
};

constexpr std::array<CockpitStyle, 3> Styles{{
    {0.62f, 0.5f, 1.4f, 0.19f, 22, Color::Hex(0x2A2C31), Color::Hex(0x8C7A64), Color::Hex(0x6FC3FF)},
    {0.78f, 0.55f, 1.7f, 0.22f, 14, Color::Hex(0x3A3A36), Color::Hex(0x4A4D52), Color::Hex(0x9CFF8A)},
    {0.5f, 0.45f, 1.2f, 0.17f, 28, Color::Hex(0x141416), Color::Hex(0xA3241F), Color::Hex(0xFF7A2A)},
}};

constexpr float EyeHeight = 1.05f, EyePitch = 8;

/// A hand's span below the eyes and an arm's length ahead, whatever the height of the dashboard behind it.
Vec3 WheelCentre(const CockpitStyle& style) {
  return {-0.4f, EyeHeight - 0.35f, std::max(style.dashDepth - 0.45f, 0.05f)};
}

void BuildCockpit(Node& root, const CockpitStyle& style) {
  InteriorSettings& settings = root.Add<InteriorSettings>();
  const float width = 1.4f;
  MeshBuilder hood;
  {
    // Section 0: the bonnet seen over the dashboard, in body paint.
    hood.Section(0).Tint(Colors::White);
    hood.BevelledBox({0, style.dashHeight - 0.05f, style.dashDepth + style.hoodLength / 2},
                     {width + 0.1f, 0.08f, style.hoodLength}, 0.03f);
    // Section 1: the dashboard, doors and floor. The dashboard ends where the bonnet begins: their tops are level,
    // and two faces in one plane flicker as the car moves.
    hood.Section(1).Tint(style.dash);
    hood.BevelledBox({0, style.dashHeight - 0.16f, style.dashDepth - 0.15f}, {width, 0.3f, 0.3f}, 0.06f);
    hood.Box({0, 0.02f, 0}, {width, 0.04f, 2.2f});
    for (const float side : {-1.f, 1.f}) hood.Box({side * width / 2, 0.35f, 0}, {0.06f, 0.6f, 2});
    // Section 2: the dials, which glow at night.
    hood.Section(2).Tint(style.dial);
    for (const float x : {-0.5f, -0.3f}) {
      auto dial = hood.Place({x, style.dashHeight - 0.06f, style.dashDepth - 0.29f}, Euler(-70, 0, 0));
      hood.Cylinder({0, 0, 0}, {0, 0.01f, 0}, 0.065f, 18);
    }
    hood.Box({0.05f, style.dashHeight - 0.12f, style.dashDepth - 0.31f}, {0.22f, 0.12f, 0.01f});
  }
  MaterialPtr dashGlow = Material::Lit();
  dashGlow->emission = style.dial;
  dashGlow->emissionTint = Colors::Black;
  // The bonnet seen from the seat is painted with the body.
  MaterialPtr bonnet = Material::Paint(Colors::White);
  bonnet->name = "BodyPaint_Shared";
  MeshRenderer& hoodRenderer =
      root.AddChild("Hood").Add<MeshRenderer>(hood.Build(), std::vector{bonnet, Material::Lit(), dashGlow});
  hoodRenderer.castsShadow = false;
  settings.hood = hoodRenderer;
  settings.hoodMaterialIndex = 0;
  settings.emissiveMapsIndecies = {2};

  MeshBuilder seats;
  seats.Tint(style.seat);
  for (const float x : {-0.4f, 0.4f}) {
    seats.BevelledBox({x, 0.3f, -0.35f}, {0.5f, 0.14f, 0.5f}, 0.05f);
    seats.BevelledBox({x, 0.62f, -0.62f}, {0.5f, 0.6f, 0.12f}, 0.05f);
  }
  root.AddChild("Seats").Add<MeshRenderer>(seats.Build(), Material::Lit());
  settings.driverSeat = root.AddChild("DriverSeat", {-0.4f, 0.35f, -0.35f});
  settings.passengerSeat = root.AddChild("PassengerSeat", {0.4f, 0.35f, -0.35f});
  // The eyes look a little down, so that the wheel and the driver's hands on it are in sight.
  settings.interiorCamera = root.AddChild("InteriorCamera", {-0.4f, EyeHeight, -0.45f}, Euler(EyePitch, 0, 0));
  settings.interiorCameraPassenger =
      root.AddChild("InteriorCameraPassenger", {0.4f, EyeHeight, -0.45f}, Euler(EyePitch, 0, 0));

  Node& steering = root.AddChild("SteeringWheel", WheelCentre(style), Euler(-style.wheelTilt, 0, 0));
  MeshBuilder wheel;
  wheel.Tint(Color::Hex(0x1C1C1E));
  constexpr int Segments = 20;
  for (int i = 0; i < Segments; ++i) {
    const float a = 2 * Pi * i / Segments, b = 2 * Pi * (i + 1) / Segments;
    wheel.Cylinder({std::cos(a) * style.wheelRadius, std::sin(a) * style.wheelRadius, 0},
                   {std::cos(b) * style.wheelRadius, std::sin(b) * style.wheelRadius, 0}, 0.018f, 6);
  }
  for (const float a : {0.f, Pi, 1.5f * Pi}) {
    wheel.Cylinder({0, 0, 0}, {std::cos(a) * style.wheelRadius, std::sin(a) * style.wheelRadius, 0}, 0.014f, 6);
  }
  wheel.Cylinder({0, 0, -0.02f}, {0, 0, 0.03f}, 0.05f, 12);
  steering.Add<MeshRenderer>(wheel.Build(), Material::Lit());
  settings.steeringWheel = steering;

  // The windscreen from inside: clear glass that gathers dust on loose ground.
  MeshBuilder glass;
  glass.Box({0, 0, 0}, {width - 0.08f, 0.62f, 0.004f});
  MaterialPtr dust = Material::Unlit(Color(0.2f, 0.15f, 0.1f, 0));
  dust->blend = Material::Blend::Transparent;
  dust->twoSided = true;
  Node& pane = root.AddChild("Windshield", {0, style.dashHeight + 0.28f, style.dashDepth - 0.02f}, Euler(-38, 0, 0));
  MeshRenderer& windshield = pane.Add<MeshRenderer>(glass.Build(), dust);
  windshield.castsShadow = false;
  settings.windshield = windshield;
  // The driver, seen from his own eyes: body, arms to the wheel and legs to the pedals, in the outfit he wears.
  MeshBuilder driver;
  driver.TileEvery(0.35f).Tint(Colors::White);
  driver.Box({-0.4f, 0.68f, -0.58f}, {0.42f, 0.56f, 0.22f});
  const Vec3 grip = WheelCentre(style) - Vec3(0, 0, 0.02f);
  for (const float side : {-1.f, 1.f}) {
    driver.Cylinder({-0.4f + side * 0.22f, 0.9f, -0.55f}, grip + Vec3(side * style.wheelRadius * 0.85f, 0, 0), 0.055f,
                    8);
    driver.Cylinder({-0.4f + side * 0.1f, 0.45f, -0.45f}, {-0.4f + side * 0.1f, 0.5f, 0.05f}, 0.08f, 8);
    driver.Cylinder({-0.4f + side * 0.1f, 0.5f, 0.05f}, {-0.4f + side * 0.1f, 0.15f, 0.3f}, 0.065f, 8);
  }
  MeshRenderer& figure = root.AddChild("Driver").Add<MeshRenderer>(driver.Build(), Material::Lit(Colors::White));
  figure.castsShadow = false;
  settings.character = figure;
}

}  // namespace

void RegisterCockpits() {
  for (int i = 0; i < static_cast<int>(Styles.size()); ++i) {
    Resources::RegisterTemplate(Interiors::PathOf(static_cast<Interiors::Interior>(i)),
                                [i](Node& root) { BuildCockpit(root, Styles[i]); });
  }
}

}  // namespace tavix::content
