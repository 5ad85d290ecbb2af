// "DR_City": a straight four-lane strip along +z between glass towers at dusk. The cars stand side by side under a
// start gantry; a finish arch spans the strip 402 m on, over a thin trigger; beyond it the road runs on into a sand
// trap and a tyre wall. The drag HUD, the end screen and the place markers over the cars.
#include "content/world/dr_city.h"

#include "content/cars/car_template.h"
#include "content/kit/kit.h"
#include "content/scenes/play/car_camera_rig.h"
#include "content/screens/house_ad_sheet.h"
#include "content/world/map_kit.h"
#include "content/world/maps.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/dr_end_race_ui.h"
#include "game/racing/drag/drag_race.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag/race_place.h"
#include "game/racing/drag/start_dr_race.h"
#include "game/shell/game_instance.h"
#include "game/shell/motion/rotate.h"
#include "game/world/detail/detail_effects.h"
#include "game/world/world_marks.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/mesh_renderer.h"
#include "platform/network_view.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr float LaneWidth = 3.5f;
constexpr float FinishZ = 402;  ///< A quarter mile from the start line.
constexpr float StripEnd = 900;
const Color Amber = Color::Hex(0xFFA600);

void BuildStrip(Node& scene, MapKit& kit, DragRace& race, DR_CarDashboard& hud) {
  kit.Ground({-400, -300}, {400, StripEnd + 300}, Color::Hex(0xB8A484));
  kit.Road({0, -60}, {0, StripEnd}, 2);
  // Kerbside walls that keep a car on the strip.
  for (const float x : {-9.5f, 9.5f}) {
    kit.Solid({x, 0.45f, (StripEnd - 60) / 2}, {0.6f, 0.9f, StripEnd + 60}, Color::Hex(0xE8E4DA), 0, 0.05f);
  }
  // Dashes along the walls' inner faces that stretch into glowing streaks as the own car gathers speed.
  {
    static const TexturePtr dashes = [] {
      Picture picture(64, 4);
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.At(x, y) = x < 24 ? Colors::White : Color::Hex(0x3A3A40);
      }
      return std::make_shared<Texture>(std::move(picture), Texture::Wrap::Repeat);
    }();
    MaterialPtr solid = Material::Unlit(Color::Hex(0x9A9AA4), dashes);
    MaterialPtr motion = Material::Unlit(Color::Hex(0xFF8A3A), dashes);
    motion->textureScale = {0.12f, 1};
    MeshBuilder stripes;
    stripes.TileEvery(4);
    for (const float x : {-9.18f, 9.18f}) stripes.Box({x, 0.55f, (StripEnd - 60) / 2}, {0.02f, 0.12f, StripEnd + 60});
    Node& lines = scene.AddChild("SpeedLines");
    lines.Add<MeshRenderer>(stripes.Build(), solid).castsShadow = false;
    lines.Add<SolidToMotion>().motionLook = motion;
  }
  // Lane numbers and a start line.
  MeshBuilder& paint = kit.Detail();
  paint.Tint(Color::Hex(0xF4F1EA)).Box({0, 0.03f, 1.2f}, {14, 0.02f, 0.5f});
  for (int lane = 0; lane < 4; ++lane) {
    const float x = (lane - 1.5f) * LaneWidth;
    paint.Tint(RacePlace::ColorOf(lane).WithAlpha(1)).Box({x, 0.03f, -4}, {2.2f, 0.02f, 0.4f});
  }
  // Checked squares across the finish.
  for (int i = 0; i < 28; ++i) {
    for (int row = 0; row < 2; ++row) {
      paint.Tint((i + row) % 2 ? Color::Hex(0x101010) : Color::Hex(0xF4F1EA))
          .Box({-7 + 0.25f + i * 0.5f, 0.03f, FinishZ + row * 0.5f}, {0.5f, 0.02f, 0.5f});
    }
  }

  // The start gantry: two posts and a beam over the lanes, with a light tree on it.
  const Color steel = Color::Hex(0x2A2E3A);
  for (const float x : {-9.f, 9.f}) kit.Solid({x, 3.5f, -2}, {0.5f, 7, 0.5f}, steel);
  kit.Solid({0, 6.8f, -2}, {18.5f, 0.8f, 0.8f}, steel);
  kit.Solid({0, 5.2f, -2.1f}, {1.2f, 2.4f, 0.4f}, Color::Hex(0x10141C));
  const Color lamps[] = {Color::Hex(0xFF4D4D), Amber, Color::Hex(0x3DDC84)};
  for (int i = 0; i < 3; ++i) kit.NightFlare({0, 6 - i * 0.75f, -2.35f}, lamps[i], 0.6f);
  paint.Tint(Color::Hex(0xF26522)).Box({0, 7.3f, -2}, {18.5f, 0.2f, 0.85f});

  // The finish arch: two pillars and a lit beam, and a sign that bobs above it.
  for (const float x : {-9.5f, 9.5f}) kit.Solid({x, 4.5f, FinishZ}, {1, 9, 1}, Color::Hex(0x1B2230), 0, 0.1f);
  kit.Solid({0, 8.6f, FinishZ}, {20, 1.2f, 1}, Color::Hex(0x1B2230));
  paint.Tint(Color::Hex(0xF26522)).Box({0, 8.0f, FinishZ - 0.55f}, {19, 0.12f, 0.1f});
  paint.Tint(Color::Hex(0xF26522)).Box({0, 9.2f, FinishZ - 0.55f}, {19, 0.12f, 0.1f});
  for (int i = 0; i < 20; ++i) {
    paint.Tint(i % 2 ? Color::Hex(0x101010) : Color::Hex(0xF4F1EA))
        .Box({-9.5f + 0.5f + i, 8.6f, FinishZ - 0.52f}, {1, 0.8f, 0.05f});
  }
  Node& finish = scene.AddChild("FinishLine", {0, 0, FinishZ});
  hud.FinishLine = finish;
  Node& trigger = finish.AddChild("FinishTrigger", {0, 3, 0});
  trigger.tag = "Finish";
  auto& box = trigger.Add<BoxCollider>();
  box.isTrigger = true;
  box.size = {18, 6, 0.5f};
  Node& pop = finish.AddChild("FinishPop", {0, 11, 0});
  const auto sign = Sign(pop, "Sign", {360, 80}, 40);
  sign.Shape("plate", Theme::Accent, Theme::Corner);
  sign.Label("finish", {"FINISH", "النهاية"}, Display).Aligned(Align::Center).Fill();
  auto& line = finish.Add<FinishLine>();
  line.finishPop = pop;
  line.offset = 1.5f;

  // Run-off: a sand trap and a tyre wall at the end of the road.
  kit.Solid({0, 0.02f, StripEnd + 40}, {20, 0.04f, 80}, Color::Hex(0xD8BC8C));
  kit.TyreWall({-10, StripEnd + 82}, {10, StripEnd + 82});

  // Towers on both sides, with lamps and palms along the pavements.
  for (float z = -40; z < StripEnd + 100; z += 46) {
    for (const float side : {-1.f, 1.f}) {
      const float x = side * (34 + 8 * kit.dice.Value());
      const float height = 40 + 110 * kit.dice.Value();
      kit.Building({x, z + 10 * kit.dice.Value()}, {22, height, 24 + 10 * kit.dice.Value()}, 0, kit.dice.Chance(0.7f));
    }
  }
  for (float z = 10; z < StripEnd; z += 40) {
    kit.Lamp({-12, z}, 90);
    kit.Lamp({12, z + 20}, -90);
    kit.Palm({-15, z + 10});
    kit.Palm({15, z + 30});
  }

  // Four start slots, side by side, just above the asphalt.
  Node& points = scene.AddChild(world::SpawnPoints);
  for (int lane = 0; lane < 4; ++lane) {
    race.OW_SpawnPoints.emplace_back(points.AddChild("SpawnPoint", {(lane - 1.5f) * LaneWidth, 0.05f, 0}));
  }
}

Piece<CanvasGroup> Group(const Parent& parent, std::string name) {
  const Box box = parent.Group(std::move(name));
  return box.node.Add<CanvasGroup>();
}

void BuildHud(Node& scene, DR_CarDashboard& hud, StartDRRace& lights, DR_EndRaceUI& end) {
  const auto screen = ui::Screen(scene, "DragCanvas", 10);
  const Piece<CanvasGroup> game = Group(screen, "GameUI");
  end.GameUI = game.widget;

  // The light tree, centred at the top on a dark strip, below the banner of the house ads.
  const auto strip = game.Shape("blackStrip", Color::Hex(0x05070B, 0), Theme::Corner)
                         .Size(312, 112)
                         .At(Top, {0, BannerTop + BannerHeight + 12});
  strip.Hidden();
  lights.blackStrip = strip.widget;
  const auto row = strip.Row("lights", 24).At(Middle);
  const Color colours[] = {Theme::Bad, Amber, Theme::Good};
  Ref<Image>* slots[] = {&lights.red, &lights.yellow, &lights.green};
  for (int i = 0; i < 3; ++i) {
    const auto light = row.Shape(std::string("light") + std::to_string(i), colours[i], Theme::Round).Size(72, 72);
    light->shadow = {colours[i].WithAlpha(0.5f), 16};
    *slots[i] = light.widget;
  }

  // The place, top left; the menu, top right.
  const auto place = game.Shape("place", Theme::Accent, Theme::Corner).Size(120, 64).At(TopLeft);
  hud.RacePlaceColor = place.widget;
  hud.RacePlaceText = place.Label("placeText", Words::Plain("-"), Display).Aligned(Align::Center).Fill().widget;
  hud.RacePlaceFirstColor = Theme::Accent;
  hud.RacePlaceOtherColor = Theme::Raised;
  hud.MenuButton = game.IconButton("menu", "pause", Secondary).At(TopRight).WithKey(Key::Escape).widget;

  // The speedometer, bottom centre: speed, gear and the revs with the shift window.
  const Piece<CanvasGroup> meter = Group(game, "speedometer");
  lights.speedometer = meter.widget;
  const auto dash = meter.Panel("dash").Size(560, 124).At(Bottom, {0, 24});
  const auto readouts = dash.Row("readouts", 24).At(Top, {0, 8});
  lights.speed = hud.Speed = readouts.Label("speed", Words::Plain("0"), Display).Width(120).widget;
  lights.kmh = readouts.Label("kmh", {"KM/H", "كم/س"}, Small).widget;
  readouts.Label("gearTitle", {"GEAR", "الغيار"}, Small);
  lights.gear = hud.Gear = readouts.Label("gear", Words::Plain("1"), Display).widget;
  const auto scale = dash.Shape("revScale", Theme::Sunken, 6).Size(500, 28).At(Bottom, {0, 20});
  const auto band = scale.Shape("shiftWindow", Theme::Good.WithAlpha(0.45f), 6);
  band.rect.anchorMin = {0, 0};
  band.rect.anchorMax = {1, 1};
  hud.ShiftLineMask = band.rect;
  const auto revs = scale.Shape("revs", Theme::Accent, 6);
  revs->gradient = {{1, 0.85f, 0.6f}, Colors::White, true};
  revs->fillAmount = 0;
  hud.RpmFill = revs.widget;
  // The needle rides the scale from end to end on a low arch, leaning over as it climbs.
  const auto needle = scale.Shape("RPM_Needle", Colors::White, 2);
  needle.rect.Place(Middle, {-250, 0}, {4, 38});
  needle->shadow = {Colors::Black.WithAlpha(0.5f), 6};
  hud.RPM_Needle = needle.rect;
  hud.RPM_NeedleStartPosition = -250;
  hud.RPM_NeedleEndPosition = 250;
  hud.RPM_NeedleMinY = 0;
  hud.RPM_NeedleMaxY = 4;
  hud.RPM_NeedleStartRotation = 12;
  hud.RPM_NeedleEndRotation = -12;

  // The rating of each shift, over the middle of the road.
  const auto banner =
      game.Shape("shiftQuality", Theme::Good.WithAlpha(0), Theme::Corner).Size(280, 64).At(Middle, {0, 120});
  hud.ShiftQualityColor = banner.widget;
  hud.ShiftQualityText =
      banner.Label("shiftQualityText", Words::Plain(""), Heading).Aligned(Align::Center).Fill().widget;
  hud.PerfectShiftColor = Theme::Good;
  hud.GoodShiftColor = Amber;
  hud.BadShiftColor = Theme::Bad;

  // The controls, bottom right: shift up and down, and the nitro with its gauge.
  const Piece<CanvasGroup> controls = Group(game, "controls");
  lights.controls = controls.widget;
  const auto gears = controls.Column("gears", 16).At(BottomRight, {32, 32});
  const auto up = gears.IconButton("upShift", "keyboard_arrow_up", Primary, 96).WithKey(Key::Shift);
  up->keys.push_back(Key::W);
  hud.UpShiftButton = up.widget;
  hud.UpShiftImage = up.rect;
  const auto down = gears.IconButton("downShift", "keyboard_arrow_down", Secondary, 72).WithKey(Key::Ctrl);
  down->keys.push_back(Key::S);
  hud.DownShitfButton = down.widget;
  hud.DownShiftImage = down.rect;
  const auto nitroColumn = controls.Column("nitroColumn", 8).At(BottomRight, {160, 40});
  const auto glow = nitroColumn.Shape("blueBack", Theme::BlueCoins.WithAlpha(0), Theme::Round).Size(96, 96);
  hud.BlueBack = glow.widget;
  const auto nos = glow.IconButton("nitro", "local_fire_department", Secondary, 88).WithKey(Key::F).At(Middle);
  hud.NosButton = nos.widget;
  hud.NosText = nitroColumn.Label("nitroCount", Words("x1", "×1"), Strong).Aligned(Align::Center).widget;
  lights.nitro = hud.NosText;
  hud.NosFill = nitroColumn.Bar("nitroFill", Theme::BlueCoins).Width(96).widget;
  nitroColumn.Label("nitroKey", {"NITRO", "نيترو"}, Small).Aligned(Align::Center);

  // The options: back to the race, or quit it. The race runs on meanwhile, for the other cars as well.
  const DialogCard options = Dialog(screen, "options", {"Leave the race?", "مغادرة السباق؟"});
  hud.quitButton = options.Button("quit", {"QUIT RACE", "الخروج من السباق"}, Secondary).widget;
  hud.cancelButton = options.Button("resume", {"BACK TO THE RACE", "العودة إلى السباق"}, Primary).widget;
  options.root.SetActive(false);
  hud.optionsPanel = options.root;

  // The end screen: the still of the race behind a card with the place, the time and the reward.
  const Piece<CanvasGroup> endUi = Group(screen, "EndUI");
  end.EndUI = endUi.widget;
  const auto still = endUi.Shape("lastFrame", Colors::White).Fill();
  still.Hidden();
  end.EndRaceLastFrame = still.widget;
  endUi.Shape("shade", Color::Hex(0x05070B, 0.45f)).Fill();
  // The card sits a little below the middle, so that on a short window its top stays clear of the ad banner that
  // the race shows across the top.
  const Stack back = endUi.Card("back", {}, 560).At(Middle, {0, -40});
  back->spacing = 20;
  const auto topLine = back.Shape("lineTop", Theme::Accent, 2).Size(512, 6);
  end.largeLines.emplace_back(topLine.widget);
  const auto badgeRow = back.Row("badgeRow").Aligned(Align::Center);
  const auto badge = badgeRow.Shape("positionImage", Theme::Accent, Theme::Round).Size(150, 150);
  end.positionImage = badge.widget;
  end.badgeFrame = back.rect;
  end.positionText = badge.Label("position", Words::Plain("1st"), Display).Aligned(Align::Center).Fill().widget;
  for (const bool time : {true, false}) {
    const Box rowBox = back.Group(time ? "timeObject" : "coinsObject").Height(56);
    rowBox.node.Add<Image>().cornerRadius = Theme::Corner;
    auto& group = rowBox.node.Add<CanvasGroup>();
    group.alpha = 0;
    const auto label = rowBox.Row("line", 12).At(Middle);
    label.Icon("icon", time ? "timer" : "monetization_on", 28, time ? Theme::Text : Theme::Coins);
    const auto text = label.Label("text", Words::Plain(""), Heading);
    (time ? end.timeObject : end.coinsObject) = group;
    (time ? end.timeText : end.coinsText) = text.widget;
  }
  const auto buttons = back.Row("buttons", 24).Aligned(Align::Center);
  const auto offer = buttons.Row("doubleCoins", 12);
  offer.node.Add<CanvasGroup>();
  end.doubleCoinsParent = offer.node;
  const auto ring = offer.Shape("countdown", Theme::Coins, Theme::Round).Size(56, 56);
  ring->ring = 5;
  ring->fill = Image::Fill::Clockwise;
  end.doubleCoinsFill = ring.widget;
  const auto spin = ring.Icon("spinner", "autorenew", 28, Theme::Coins).At(Middle);
  spin.node.Add<Rotate>();
  end.spinner = spin.node;
  end.doubleCoins = offer.Button("double", {"x2  VIDEO", "×2  فيديو"}, Secondary).widget;
  const auto next = buttons.Button("continue", {"CONTINUE", "متابعة"}, Primary).WithKey(Key::Enter);
  next.node.Add<CanvasGroup>();
  end.continueButton = next.widget;
  const auto bottomLine = back.Shape("lineBottom", Theme::Accent, 2).Size(512, 6);
  end.largeLines.emplace_back(bottomLine.widget);
  end.positionColors = {Theme::Accent, Color::Hex(0xC0C8D4), Color::Hex(0xC8884A), Theme::Line};
  endUi.Hidden();

  const auto white = screen.Shape("flash", Colors::White.WithAlpha(0)).Fill();
  white.Hidden();
  end.flash = white.widget;
  hud.resetFade = screen.Shape("resetFade", Colors::Black).Fill().widget;
}

void BuildDragCity(Node& scene) {
  scene.AddChild("GameInstance").Add<GameInstance>();
  MapKit kit(scene, StyleOf("DR_City"));
  Node& hub = scene.AddChild("DragRace");
  auto& race = hub.Add<DragRace>();
  race.fallbackCar = AllCars().front().name;
  Node& canvasHolder = scene.AddChild("DR_CarDashboard");
  // The hub's parts are filled before any of them wakes.
  auto& lights = canvasHolder.Add<StartDRRace>();
  auto& end = canvasHolder.Add<DR_EndRaceUI>();
  auto& hud = canvasHolder.Add<DR_CarDashboard>();
  BuildStrip(scene, kit, race, hud);
  kit.Finish({6, 3, -12}, {0, 1, 40}, 1400);
  hud.CarCamera = AddCarCameraRig(scene);
  if (const Ref<Camera> eye = scene.FindInChildren<Camera>(Search::All)) eye->node.Add<MotionBlur>();
  BuildHud(canvasHolder, hud, lights, end);
}

void BuildPlaceMarker(Node& root) {
  const auto sign = Sign(root, "Marker", {96, 96}, 110);
  const auto plate = sign.Shape("bg", Colors::White, Theme::Round);
  plate->border = 4;
  plate->borderColor = Color::Hex(0x10141C, 0.8f);
  const auto number =
      sign.Label("place", Words::Plain("1"), Display.In(Color::Hex(0x10141C))).Aligned(Align::Center).Fill();
  auto& marker = root.Add<RacePlace>();
  marker.text = number.widget;
  marker.bgSprites.emplace_back(plate.widget);
}

}  // namespace

void RegisterDragCity() {
  Scene::Register("DR_City", BuildDragCity);
  Resources::RegisterTemplate("Car Basic/Place", BuildPlaceMarker);
  for (const CarSpec& car : AllCars()) {
    // The drag race's cars can be made in a room; their copies carry the drag rules too.
    Resources::RegisterTemplate("DragCars/" + car.name, [&car](Node& root) {
      BuildDrivableCar(root, car);
      root.Add<NetworkView>();
      root.Add<Networked_DRCar>();
    });
  }
}

}  // namespace tavix::content
