#include "content/world/maps.h"

#include <algorithm>
#include <cmath>

#include "content/makers/painter.h"
#include "content/scenes/play/king_mode.h"
#include "content/scenes/play/play_scene.h"
#include "content/world/event_animals.h"
#include "content/world/map_kit.h"
#include "content/world/props.h"
#include "platform/scene.h"

namespace tavix::content {
namespace {

constexpr Color Sand = Color::Hex(0xD8BC8C), Dirt = Color::Hex(0xA88060);

/// A ring of road round a square, as one lane's loop, keeping to the right.
std::vector<Vec2> Loop(float half, float lane) {
  const float r = half - lane;
  return {{-r, -r}, {-r, r}, {r, r}, {r, -r}};
}

/// The heading, in degrees, of a prop that faces along `direction`.
float YawOf(Vec2 direction) { return std::atan2(direction.x, direction.y) * 180 / 3.1415927f; }

/// A map with the play's controller and HUD over it.
std::function<void(Node&)> WithPlay(void (*build)(Node&)) {
  return [build](Node& scene) {
    build(scene);
    AddPlayScene(scene);
  };
}

}  // namespace

const MapStyle& StyleOf(std::string_view map) {
  // Open land with few lamps (the airport, the desert): a bright moon lights it at night.
  static const std::pair<std::string_view, MapStyle> Styles[] = {
      {"OpenWorld",
       {.day = "Day",
        .night = "Night",
        .ground = Sand,
        .horizon = Color::Hex(0x8C98A8),
        .skyline = true,
        .fogDensity = 0.0011f}},
      {"Airport",
       {.day = "Day",
        .night = "Moonlit",
        .ground = Color::Hex(0xC8B490),
        .horizon = Color::Hex(0xA89880),
        .fogDensity = 0.0013f}},
      {"Desert",
       {.day = "Dusk", .night = "Moonlit", .ground = Sand, .horizon = Color::Hex(0xC09870), .fogDensity = 0.0010f}},
      {"Tafjeer",
       {.day = "Dusk",
        .night = "Night",
        .ground = Color::Hex(0xB89C74),
        .horizon = Color::Hex(0x8C7464),
        .fogDensity = 0.0012f}},
      {"DR_City",
       {.day = "Dusk",
        .night = "Night",
        .ground = Color::Hex(0xB8A484),
        .horizon = Color::Hex(0x6C6470),
        .skyline = true,
        .fogDensity = 0.0009f}},
  };
  for (const auto& [name, style] : Styles) {
    if (name == map) return style;
  }
  return Styles[0].second;
}

// A grid of boulevards a kilometre and more across, round a drift plaza, with a highway along its south side.
void BuildOpenWorld(Node& scene) {
  MapKit kit(scene, StyleOf("OpenWorld"));
  constexpr float Half = 600, Pitch = 200;
  kit.Ground({-Half - 200, -Half - 700}, {Half + 200, Half + 200}, Color::Hex(0x8E8A84));
  // Under the highway's ends, past the city's ground, where its traffic turns.
  for (const float side : {-1.f, 1.f}) {
    kit.Ground({side < 0 ? -1250.f : Half + 200, -Half - 300}, {side < 0 ? -Half - 200 : 1250.f, -Half - 200},
               Color::Hex(0x8E8A84));
  }
  for (float x = -Half; x <= Half; x += Pitch) kit.Road({x, -Half}, {x, Half}, 2, x == 0);
  for (float z = -Half; z <= Half; z += Pitch) kit.Road({-Half, z}, {Half, z}, 2, z == 0);
  // The highway: three lanes each way, 2.4 km long.
  kit.Road({-1200, -Half - 250}, {1200, -Half - 250}, 3, true);
  for (const float x : {-400.f, 400.f}) kit.Road({x, -Half}, {x, -Half - 250}, 2);
  for (float x = -Half; x <= Half; x += Pitch) {
    for (float z = -Half; z <= Half; z += Pitch) {
      if ((x == 0 && z == 0) || (std::abs(x) == 200 && std::abs(z) == 200)) kit.Roundabout({x, z}, 22);
    }
  }
  kit.Plaza({100, 100}, {120, 120});
  // Things to knock flying: a closed lane of cones, signs at two crossings, a row of small lamp posts.
  ConeRow(scene, {206.5f, 20}, {203.5f, 36}, 2.5f);
  ConeRow(scene, {203.5f, 38}, {203.5f, 80});
  for (const Vec2 crossing : {Vec2(200, 0), {0, 200}}) {
    for (const Vec2 corner : {Vec2(-9.5f, -9.5f), {9.5f, -9.5f}, {-9.5f, 9.5f}, {9.5f, 9.5f}}) {
      Prop(scene, PropKind::Sign, crossing + corner, YawOf(-corner));
    }
  }
  for (float x = 30; x < 180; x += 25) Prop(scene, PropKind::LampPost, {x, -9.5f}, 0);
  // Reflectors on the lane lines of the two avenues through the middle.
  for (const float lane : {-3.5f, 3.5f}) {
    ReflectorRow(scene, {lane, -Half}, {lane, Half});
    ReflectorRow(scene, {-Half, lane}, {Half, lane});
  }
  for (const Vec2 corner : {Vec2(44, 44), {156, 44}, {44, 156}, {156, 156}}) kit.Searchlight({corner.x, 0, corner.y});
  // Boards over the plaza's north and east sides, facing into it.
  kit.Billboard({100, 178}, 0, Color::Hex(0xFF6A2A));
  kit.Billboard({178, 100}, 90, Color::Hex(0x3AD0FF));
  kit.BurnoutZone({100, 100}, {120, 120});
  // Short of the burnout ring, facing into it: its flame stands in the middle.
  kit.SpawnPoint({100, 86}, 0);

  // Blocks: glass towers near the middle, low sand-coloured buildings further out.
  for (float bx = -Half; bx < Half; bx += Pitch) {
    for (float bz = -Half; bz < Half; bz += Pitch) {
      const Vec2 corner{bx, bz};
      if (bx == 0 && bz == 0) continue;  // The plaza.
      const float centre = Length(corner + Vec2(Pitch / 2));
      kit.Pavement(corner + Vec2(11), corner + Vec2(Pitch - 11), Color::Hex(0xE4D8C0));
      for (const Vec2 lot :
           {Vec2(45, 45), {100, 42}, {155, 45}, {42, 100}, {158, 100}, {45, 155}, {100, 158}, {155, 155}}) {
        const bool tower = centre < 450 && kit.dice.Chance(0.45f);
        const float height = tower ? kit.dice.Range(60.f, 160.f) : kit.dice.Range(8.f, 26.f);
        const Vec2 size =
            tower ? Vec2(kit.dice.Range(24.f, 34.f)) : Vec2(kit.dice.Range(34.f, 44.f), kit.dice.Range(30.f, 44.f));
        kit.Building(corner + lot, {size.x, height, size.y}, 0, tower);
      }
      for (int i = 0; i < 3; ++i) kit.Palm(corner + Vec2(85 + 15 * i, 100 + (i % 2) * 8));
      for (const float side : {14.f, Pitch - 14.f}) {
        for (float t = 30; t < Pitch - 20; t += 40) {
          kit.Palm(corner + Vec2(side, t + 10));
          kit.Lamp(corner + Vec2(side, t - 10), side < 100 ? -90.f : 90.f);
        }
      }
    }
  }
  // The tunnel: a covered stretch of the east boulevard.
  for (float z = -300; z < -120; z += 20) {
    kit.Solid({400 - 10.5f, 3.5f, z}, {1.2f, 7, 20}, Color::Hex(0xC8B8A0));
    kit.Solid({400 + 10.5f, 3.5f, z}, {1.2f, 7, 20}, Color::Hex(0xC8B8A0));
    kit.Detail().Tint(Color::Hex(0xB0A490)).Box({400, 7.5f, z}, {22.4f, 1, 20});
    kit.Detail().Section(2).Tint(Color::Hex(0xFFE0B0)).Box({400, 6.9f, z}, {0.6f, 0.1f, 8});
    kit.Detail().Section(0);
  }
  // Kickers in the right-hand lane of long straights, with a clear landing a hundred metres and more ahead.
  kit.Ramp({-400 + 3.5f, -Half + 40}, 0);
  kit.Ramp({200 + 3.5f, -Half + 40}, 0);
  kit.Ramp({-Half + 40, 200 - 3.5f}, 90);
  kit.Ramp({-200, -Half - 250 - 8.5f}, 90, 22, 11, 4);  // In the outer lane, clear of the traffic.
  // At crossings of the ring, in the inner lane: the traffic goes round in the outer one.
  for (const Vec2 at : {Vec2(-400, -400), {400, 400}, {-400, 400}, {0, -400}}) kit.SpawnPoint(at + Vec2(1.75f, 0), 0);
  // The highway's west end, inside the bounds, in the outer lane heading east toward its kicker.
  kit.SpawnPoint({-Half - 100, -Half - 258.5f}, 90);
  // The event's animals come out on the streets and the outer road.
  std::vector<Vec2> pasture = AlongGrid(Half, Pitch, 100);
  for (float x = -1150; x <= 1150; x += 100) pasture.emplace_back(x, -Half - 250);
  AddEventSpawner(scene, pasture);
  for (const Vec2 at : {Vec2(-200, -404), {200, 396}, {-600, 0}}) kit.PoliceSpawnPoint(at, 90);
  // On the ring's west and east sides, in the patrol's lane and well clear of the crossings where players start.
  kit.PoliceSpawnPoint({-405, 150}, 180);
  kit.PoliceSpawnPoint({405, -150}, 0);
  for (const Vec3 at : {Vec3(20, 8, 30), {-180, 8, 20}, {220, 8, -180}, {-420, 8, -420}, {0, 10, -Half - 230}}) {
    kit.RoadsideCamera(at);
  }
  kit.SpeedCamera({-12, -300}, 180);
  kit.SpeedCamera({600, -Half - 266}, 90);
  // The police patrol the ring against the traffic, in the outer lane.
  std::vector<Vec2> patrol = Loop(400, -5.3f);
  std::ranges::reverse(patrol);
  kit.PatrolLoop(patrol);
  kit.Traffic(Loop(400, 5.3f), 5, 14);
  kit.Traffic({{-1150, -Half - 255.3f}, {1150, -Half - 255.3f}, {1150, -Half - 244.7f}, {-1150, -Half - 244.7f}}, 5,
              26);
  // The King mode: the crown in the middle of the plaza, and a ring of starts round it for up to eight players,
  // numbered from 1, each facing the crown.
  scene.AddChild(CrownSpawnPointsGroup).AddChild("CrownSpawnPoint", {100, 0.9f, 100});
  Node& kings = scene.AddChild(KingSpawnPointsGroup);
  for (int i = 0; i < 9; ++i) {
    const float yaw = 40.f * static_cast<float>(i);
    const Vec3 at{100 + 45 * std::sin(Radians(yaw)), 0.6f, 100 + 45 * std::cos(Radians(yaw))};
    kings.AddChild("KingSpawnPoint", at, Euler(0, yaw + 180, 0));
  }
  kit.Bounds({-Half - 150, -Half - 650}, {Half + 150, Half + 150});
  kit.Finish({-392, 26, -520}, {-250, 8, -200}, 1500);
}

// Two runways beside a terminal, an apron with parked aircraft, hangars and a tower.
void BuildAirport(Node& scene) {
  MapKit kit(scene, StyleOf("Airport"));
  kit.Ground({-900, -500}, {900, 500}, Color::Hex(0xC8B490));
  kit.Road({-800, 0}, {800, 0}, 3);
  kit.Road({-800, 160}, {800, 160}, 3);
  kit.Road({-300, 0}, {-300, 160}, 2);
  kit.Road({300, 0}, {300, 160}, 2);
  kit.Plaza({0, -120}, {520, 160}, Color::Hex(0x9C9A96), 40);
  kit.BurnoutZone({0, -120}, {520, 160});
  kit.Road({-700, -250}, {700, -250}, 2);
  for (float x = -200; x <= 200; x += 100) {
    // Parked aircraft, nose to the terminal: fuselage, wings, engines, tail, and a yellow line to the stand.
    auto& d = kit.Detail();
    d.Tint(Color::Hex(0xF4F4F0)).Cylinder({x, 4, -100}, {x, 4, -136}, 2.6f, 14);
    d.Ellipsoid({x, 4, -100}, {2.6f, 2.6f, 7}, 14);
    d.Cone({x, 4, -136}, {x, 5.4f, -146}, 2.6f, 0.5f, 14);
    d.Tint(Color::Hex(0x20242C)).Box({x, 5.2f, -95.4f}, {3, 0.7f, 1.6f});
    d.Tint(Color::Hex(0xF26522)).Box({x, 10, -143}, {0.5f, 9, 5});
    d.Tint(Color::Hex(0xD8DCE0)).Box({x, 3.2f, -120}, {36, 0.45f, 7});
    d.Box({x, 5.6f, -144}, {13, 0.35f, 3});
    d.Tint(Color::Hex(0xB8BCC4));
    for (const float side : {-9.f, 9.f}) d.Cylinder({x + side, 2.2f, -114}, {x + side, 2.2f, -120}, 1.2f, 10);
    d.Tint(Color::Hex(0x1C1C20));
    for (const Vec3 wheel : {Vec3(x, 0.6f, -104), {x - 3, 0.6f, -122}, {x + 3, 0.6f, -122}}) {
      d.Cylinder(wheel - Vec3(0.3f, 0, 0), wheel + Vec3(0.3f, 0, 0), 0.6f, 8);
    }
    d.Tint(Color::Hex(0xF0C020)).Box({x, 0.04f, -150}, {0.4f, 0.02f, 120});
    kit.NightFlare({x - 18, 3.4f, -121}, Color::Hex(0xFF3020), 1.6f);
    kit.NightFlare({x + 18, 3.4f, -121}, Color::Hex(0x30FF60), 1.6f);
    kit.NightFlare({x, 14.6f, -143}, Color::Hex(0xFFFFFF), 0.6f);
    kit.Blocker({x, 4, -121}, {5.2f, 5.2f, 46});
    kit.Blocker({x, 3.2f, -120}, {36, 0.45f, 7});
  }
  // Runway thresholds and centre lines.
  for (const float z : {0.f, 160.f}) {
    for (const float end : {-790.f, 790.f}) {
      for (float x = -9; x <= 9; x += 2.2f)
        kit.Detail().Tint(Color::Hex(0xF4F1EA)).Box({end, 0.035f, z + x}, {24, 0.02f, 1.2f});
    }
  }
  for (float x = -600; x <= -300; x += 100) {
    kit.Solid({x, 9, -320}, {70, 18, 50}, Color::Hex(0xB8BCC4));
    kit.Detail().Tint(Color::Hex(0x2A303A)).Box({x, 7, -294.9f}, {50, 14, 0.3f});
  }
  kit.Solid({450, 18, -300}, {8, 36, 8}, Color::Hex(0xE0D8C8));
  kit.Detail().Section(1).Tint(Color::Hex(0x8AA4BC)).Box({450, 40, -300}, {14, 6, 14});
  kit.Detail().Section(0).Tint(Color::Hex(0xE0D8C8)).Box({450, 43.5f, -300}, {16, 1, 16});
  kit.Building({150, -330}, {260, 16, 40}, 0, true);
  kit.NightFlare({450, 46, -300}, Color::Hex(0xFF2010), 1.4f);
  for (float x = -780; x <= 780; x += 60) {
    kit.Detail().Section(2).Tint(Color::Hex(0xFFFFFF)).Box({x, 0.2f, -13}, {0.5f, 0.4f, 0.5f});
    kit.Detail().Box({x, 0.2f, 13}, {0.5f, 0.4f, 0.5f});
    kit.NightFlare({x, 0.5f, -13}, Color::Hex(0xFFF0D0), 1.2f);
    kit.NightFlare({x, 0.5f, 13}, Color::Hex(0xFFF0D0), 1.2f);
    kit.Detail().Section(0);
  }
  for (float x = -700; x <= 700; x += 100) kit.Lamp({x, -240}, 180);
  for (float x = -240; x <= 240; x += 160) kit.Floodlight({x, 0, -196}, {x, 0, -110});
  for (float x = -600; x <= 600; x += 150) kit.Palm({x, -275});
  for (const float x : {-500.f, 0.f, 500.f}) kit.Ramp({x, 156}, 90);
  kit.Ramp({-100, -60}, 0);
  for (const Vec2 at : {Vec2(-600, -4), {0, -160}, {-200, 164}}) kit.SpawnPoint(at, 90);
  kit.SpawnPoint({600, 4}, -90);  // The east end, in the westbound lane, heading back into the airport.
  AddEventSpawner(scene, Across({-825, -450}, {825, 450}, 150));
  kit.PoliceSpawnPoint({-650, -254}, 90);
  kit.PoliceSpawnPoint({650, -246}, -90);
  for (const Vec3 at : {Vec3(-400, 8, 30), {400, 8, 190}, {0, 10, -60}, {-500, 8, -230}}) kit.RoadsideCamera(at);
  kit.SpeedCamera({100, -262}, 90);
  kit.Traffic({{-700, -255.3f}, {700, -255.3f}, {700, -244.7f}, {-700, -244.7f}}, 10, 16);
  kit.Bounds({-850, -450}, {850, 450});
  kit.Finish({-260, 40, -40}, {0, 0, -140}, 1300);
}

// Dunes of sand and dirt across a straight highway, with an oasis, a camp of tents and a fuel stop.
void BuildDesert(Node& scene) {
  MapKit kit(scene, StyleOf("Desert"));
  // Dunes, flattened along the highway and round the oasis, the camp and the fuel stop.
  const auto dunes = [](Vec2 p) {
    const float ridges = TileNoise({p.x / 2800 + 0.5f, p.y / 1600 + 0.5f}, 14, 3, 4);
    float h = 40 * std::max(ridges - 0.38f, 0.f) / 0.62f;
    h *= h / 30;
    float clear = std::clamp((std::abs(p.y) - 26) / 70, 0.f, 1.f);
    for (const Vec2 site : {Vec2(300, -200), Vec2(-600, -40), Vec2(-245, -120)}) {
      clear = std::min(clear, std::clamp((Distance(p, site) - 70) / 60, 0.f, 1.f));
    }
    return h * clear;
  };
  kit.Terrain({-1400, -800}, {1400, 800}, 16, dunes, Color::Hex(0xC8A878), Color::Hex(0xF0D8A8), 30);
  kit.Road({-1300, 0}, {1300, 0}, 2, true);
  for (int i = 0; i < 10; ++i) {
    const Vec2 at{kit.dice.Range(-1200.f, 1200.f), kit.dice.Range(120.f, 700.f) * (i % 2 ? 1 : -1)};
    kit.Dune(at, {kit.dice.Range(30.f, 70.f), kit.dice.Range(20.f, 50.f)}, kit.dice.Range(3.f, 6.f), Dirt);
  }
  // The oasis.
  kit.Detail().Tint(Color::Hex(0x2A7A8C)).Cylinder({300, -0.3f, -200}, {300, 0.05f, -200}, 40, 28);
  kit.Detail().Tint(Color::Hex(0x7A8A48)).Cylinder({300, -0.3f, -200}, {300, 0.03f, -200}, 48, 28);
  for (int i = 0; i < 14; ++i) {
    const float a = i * 0.45f;
    kit.Palm({300 + std::cos(a) * 52, -200 + std::sin(a) * 52});
  }
  // Tents.
  for (int i = 0; i < 6; ++i) {
    const Vec3 at{-300.f + i * 22, 0, -120};
    kit.Detail().Tint(i % 2 ? Color::Hex(0xF0E4CC) : Color::Hex(0x8C3A2A)).Cone(at, at + Vec3(0, 5, 0), 6, 0.2f, 6);
    kit.Solid(at + Vec3(0, 1.5f, 0), {7, 3, 7}, Color::Hex(0x6A4A30), 0, 0);
  }
  // The fuel stop.
  kit.Plaza({-600, -40}, {80, 40});
  kit.Detail().Tint(Color::Hex(0xF0F0EC)).Box({-600, 6, -40}, {50, 0.8f, 24});
  kit.Detail().Section(2).Tint(Color::Hex(0xF26522)).Box({-600, 6.6f, -40}, {50.4f, 0.4f, 24.4f});
  kit.Detail().Section(0);
  for (const float x : {-620.f, -600.f, -580.f}) kit.Solid({x, 0.9f, -40}, {1.4f, 1.8f, 0.8f}, Color::Hex(0xD8302C));
  for (const float x : {-620.f, -580.f}) kit.Solid({x, 3, -52}, {0.6f, 6, 0.6f}, Color::Hex(0xE8E8E4));
  kit.Building({-600, -90}, {30, 6, 16});
  for (const float x : {-650.f, -635.f, -565.f, -550.f}) kit.Palm({x, -72});
  for (float x = -1200; x <= 1200; x += 120) kit.Lamp({x, 10.5f}, 180);
  kit.BurnoutZone({-600, -40}, {80, 40});
  kit.Ramp({150, -3.5f}, 90);
  kit.Ramp({-200, 3.5f}, -90);
  for (const Vec2 at : {Vec2(-1000, -4), {0, -4}, {-600, -30}}) kit.SpawnPoint(at, 90);
  // The east end, in the westbound lane ahead of the police post, heading back into the desert.
  kit.SpawnPoint({1000, 4}, -90);
  std::vector<Vec2> pasture = Across({-1250, -600}, {1250, 600}, 200);
  for (float x = -1250; x <= 1250; x += 100) pasture.emplace_back(x, 0);
  AddEventSpawner(scene, pasture, 20, 120);
  kit.PoliceSpawnPoint({-1100, 4}, 90);
  kit.PoliceSpawnPoint({1100, -4}, -90);
  for (const Vec3 at : {Vec3(-500, 8, 20), {200, 8, -20}, {300, 10, -150}}) kit.RoadsideCamera(at);
  kit.SpeedCamera({400, -18}, 90);
  kit.Traffic({{-1250, -5.3f}, {1250, -5.3f}, {1250, 5.3f}, {-1250, 5.3f}}, 10, 22);
  kit.Bounds({-1350, -750}, {1350, 750});
  kit.Finish({-680, 16, -110}, {-520, 4, 20}, 1500);
}

// A floodlit burnout arena: a ring of stands and tyre walls round a painted floor.
void BuildTafjeer(Node& scene) {
  MapKit kit(scene, StyleOf("Tafjeer"));
  kit.Ground({-500, -500}, {500, 500}, Color::Hex(0xB89C74));
  kit.Plaza({0, 0}, {140, 90}, Color::Hex(0x4E5058));
  kit.BurnoutZone({0, 0}, {140, 90});
  kit.TyreWall({-70, -45}, {70, -45});
  kit.TyreWall({-70, 45}, {70, 45});
  kit.TyreWall({-70, -45}, {-70, 45});
  kit.TyreWall({70, -45}, {70, 10});
  // Stands on three sides, stepped.
  for (int row = 0; row < 6; ++row) {
    const float step = row * 1.6f, rise = 0.8f + row * 1.0f;
    kit.Solid({0, rise / 2, -52 - step}, {150, rise, 1.6f}, Color::Hex(row % 2 ? 0x9AA0AA : 0x8A909A));
    kit.Solid({0, rise / 2, 52 + step}, {150, rise, 1.6f}, Color::Hex(row % 2 ? 0x9AA0AA : 0x8A909A));
    kit.Solid({-78 - step, rise / 2, 0}, {1.6f, rise, 90}, Color::Hex(row % 2 ? 0x9AA0AA : 0x8A909A));
  }
  // Painted rings for the burnouts, and a crowd on the stands.
  for (const Vec2 ring : {Vec2(-35, 0), {35, 0}}) {
    for (int i = 0; i < 48; ++i) {
      const float a = i * 7.5f * 3.14159f / 180;
      kit.Detail().Tint(i % 2 ? Color::Hex(0xF26522) : Color::Hex(0xF4F1EA));
      kit.Detail().Box({ring.x + std::cos(a) * 15, 0.035f, ring.y + std::sin(a) * 15}, {1.9f, 0.02f, 0.5f});
    }
  }
  constexpr std::uint32_t Crowd[] = {0xF4F1EA, 0x2E6FD0, 0xF26522, 0x3DDC84, 0x1B2230, 0xFFA600, 0xC8302C};
  for (int row = 0; row < 6; ++row) {
    for (float x = -72; x < 72; x += kit.dice.Range(0.8f, 2.6f)) {
      const float y = 0.8f + row * 1.0f + 0.4f, z = 52 + row * 1.6f;
      kit.Detail()
          .Tint(Color::Hex(kit.dice.Pick(Crowd)))
          .Box({x, y, kit.dice.Chance(0.5f) ? z : -z}, {0.5f, 0.8f, 0.4f});
    }
  }
  kit.Detail().Tint(Color::Hex(0xF26522)).Box({0, 8, -62}, {150, 0.6f, 0.4f});
  kit.Detail().Box({0, 8, 62}, {150, 0.6f, 0.4f});
  for (const Vec3 at : {Vec3(-75, 0, -62), {0, 0, -64}, {75, 0, -62}, {-75, 0, 62}, {0, 0, 64}, {75, 0, 62}}) {
    kit.Floodlight(at, {at.x * 0.3f, 0, 0});
  }
  kit.Road({70, 25}, {400, 25}, 2);
  for (float x = 100; x <= 380; x += 40) kit.Lamp({x, 36}, 180);
  for (float x = 110; x <= 380; x += 50) kit.Palm({x, 10});
  for (const Vec2 at : {Vec2(-30, 0), {30, 0}, {0, -25}}) kit.SpawnPoint(at, 90);
  // Out on the road, heading in to the arena.
  kit.SpawnPoint({300, 29}, -90);
  kit.PoliceSpawnPoint({380, 29}, -90);
  for (const Vec3 at : {Vec3(-60, 10, -40), {60, 10, 40}}) kit.RoadsideCamera(at);
  kit.SpeedCamera({250, 12}, 90);
  kit.Bounds({-450, -450}, {450, 450});
  kit.Finish({-64, 12, -40}, {20, 0, 18}, 1000);
}

void RegisterMaps() {
  Scene::Register("OpenWorld", WithPlay(BuildOpenWorld));
  Scene::Register("Airport", WithPlay(BuildAirport));
  Scene::Register("Desert", WithPlay(BuildDesert));
  Scene::Register("Tafjeer", WithPlay(BuildTafjeer));
}

}  // namespace tavix::content
