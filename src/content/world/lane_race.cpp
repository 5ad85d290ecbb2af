// "LaneRace": a straight four-lane highway along +z through the desert at sunset. Four cars stand abreast on the grid,
// the player's own and three computer drivers, and race 1600 m through slow traffic to a finish arch; the road runs
// on past it for the winners to spin out. The scene carries the cars, the road's spline, the HUD, the start lights,
// the traffic and the results board, as no code creates lane cars.
#include "content/world/lane_race.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/cars/car_looks.h"
#include "content/cars/car_model.h"
#include "content/cars/car_table.h"
#include "content/cars/car_template.h"
#include "content/kit/kit.h"
#include "content/sounds/players.h"
#include "content/world/map_kit.h"
#include "game/playscene/camera/camera_collision.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/hud_widgets.h"
#include "game/racing/drag/race_place.h"
#include "game/racing/drag/rpm_locator.h"
#include "game/racing/lane/dr_canvas.h"
#include "game/racing/lane/dr_car.h"
#include "game/racing/lane/dr_traffic.h"
#include "game/racing/lane/game_over_ui.h"
#include "game/racing/lane/lane_controls.h"
#include "game/racing/lane/starting_race.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/input/vkt_ui_controller.h"
#include "game/vehicle/parts/car_light.h"
#include "game/world/world_marks.h"
#include "platform/blob_shadow.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/mesh_renderer.h"
#include "platform/network_view.h"
#include "platform/resources.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/spline.h"
#include "platform/texture.h"
#include "platform/wheel_collider.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr float LaneWidth = 3.5f;
constexpr int Lanes = 4;
// Must be a multiple of WaypointEvery: 1600 / 50 makes it waypoint 32. Otherwise no waypoint
// matches it in BuildRoad and none carries the finish method.
constexpr float FinishZ = 1600;
constexpr float RoadEnd = 1950;
constexpr float WaypointEvery = 50;
constexpr int TrafficLayer = 14, RacerLayer = 16;
// Also the test by which PlaceRacer tells the player's car from a computer's, so no rival may bear
// this name.
constexpr const char* PlayerName = "YOU";
/// The computer drivers, by the names the board gives them, and their cars.
constexpr struct {
  // Becomes the name of the car's node.
  const char* driver;
  // Looked up through SpecOr, so a name that the catalogue lacks yields its first car instead of
  // an error.
  const char* car;
} Rivals[] = {{"Jaser", "Toyota_Camry"}, {"Lara", "Nissan_Patrol"}, {"NitroNomad", "Honda_Accord_14"}};
/// The traffic's models: everyday cars of the catalogue.
constexpr const char* TrafficModels[] = {
    "Hyundai_Accent_13", "Toyota_Camry_05", "Nissan_DDSN", "Toyota_Hilux_Single_16",
    "Kia_Cadenza",       "GMC_Yukon_15",    "Ford_F150_15"};

// Walks the tree as it stands at the call. Children added afterwards keep their own layer, so call
// it once the colliders and the model are in place.
void SetLayerBelow(Node& node, int layer) {
  node.SetLayer(layer);
  for (const Ref<Node>& child : node.Children()) SetLayerBelow(*child, layer);
}

// Relies on the catalogue holding at least one car, since the fallback takes its front entry.
const CarSpec& SpecOr(std::string_view name) {
  const CarSpec* spec = FindCar(name);
  return spec ? *spec : AllCars().front();
}

void BuildRoad(Node& scene, MapKit& kit, GameManager& game) {
  // Six tiles of 400 m cover z from -200 to 2200, past the tyre wall at 1990.
  for (float z = -200; z < RoadEnd + 200; z += 400) kit.Ground({-300, z}, {300, z + 400}, Color::Hex(0xC8A878));
  kit.Road({0, -60}, {0, RoadEnd}, Lanes / 2);

  // The spline down the middle: four lanes, waypoint 0 the grid, and the finish with run-off behind it.
  Spline& spline = scene.AddChild("LaneSpline").Add<Spline>();
  game.spline = spline;
  game.laneSize = LaneWidth;
  int previous = -1;
  // Steps of 50 are exact in a float, so the equality tests below for the grid and the finish
  // hold. The loop includes RoadEnd, which makes 40 points, numbered 0 to 39.
  for (float z = 0; z <= RoadEnd; z += WaypointEvery) {
    SplinePoint point;
    point.position = {0, 0, z};
    point.laneCount = Lanes;
    if (z == 0) point.tag = "Spawn";
    if (z == FinishZ) point.method = "OnFinish";
    const int index = spline.Add(std::move(point));
    // Links each point to the one before it; the first pass hands over -1, as nothing precedes the
    // grid.
    spline.Connect(previous, index);
    previous = index;
  }

  // Barriers on both sides, with triggers inside them that push a car back.
  const float edge = LaneWidth * Lanes / 2 + 1.2f;
  // With edge at 8.2, the trigger spans 7.8 to 8.6 from the middle and the wall's inner face
  // stands at 8.3. A car drifting out therefore meets the trigger half a metre before the solid
  // wall, and 0.8 m after leaving the outer lane.
  for (const float side : {-1.f, 1.f}) {
    kit.Solid({side * (edge + 0.4f), 0.45f, RoadEnd / 2}, {0.6f, 0.9f, RoadEnd + 120}, Color::Hex(0xE8E4DA), 0, 0.05f);
    Node& push = scene.AddChild(side < 0 ? "LeftBarrier" : "RightBarrier", {side * edge, 1, RoadEnd / 2});
    auto& box = push.Add<BoxCollider>();
    box.isTrigger = true;
    // Centred on half of RoadEnd, this length runs from -60, where the road begins, to 2010,
    // beyond the tyre wall.
    box.size = {0.8f, 2, RoadEnd + 120};
    push.Add<DR_SideCollider>().side =
        side < 0 ? DR_SideCollider::CollisionSide::Left : DR_SideCollider::CollisionSide::Right;
  }

  // The finish: an arch and a thin trigger.
  for (const float x : {-edge - 1, edge + 1}) kit.Solid({x, 4.5f, FinishZ}, {1, 9, 1}, Color::Hex(0x1B2230), 0, 0.1f);
  // The pillars' outer faces stand at 9.7 on either side, so a beam of 2 * 8.2 + 3 = 19.4 ends
  // flush with them. Change the pillars' offset and this width together.
  kit.Solid({0, 8.6f, FinishZ}, {2 * edge + 3, 1.2f, 1}, Color::Hex(0x1B2230));
  MeshBuilder& paint = kit.Detail();
  // 32 squares of half a metre cover -8 to 8, just inside the barriers. Adding the row to the
  // column shifts the second row by one square, which makes the checks.
  for (int i = 0; i < 32; ++i) {
    for (int row = 0; row < 2; ++row) {
      paint.Tint((i + row) % 2 ? Color::Hex(0x101010) : Color::Hex(0xF4F1EA))
          .Box({-8 + 0.25f + i * 0.5f, 0.03f, FinishZ + row * 0.5f}, {0.5f, 0.02f, 0.5f});
    }
  }
  paint.Tint(Color::Hex(0xF4F1EA)).Box({0, 0.03f, 3}, {14, 0.02f, 0.5f});
  Node& finish = scene.AddChild("Finish_line", {0, 2, FinishZ});
  auto& line = finish.Add<BoxCollider>();
  line.isTrigger = true;
  // As wide as the gap between the barrier lines, and with the node at height 2 it reaches from
  // the ground to 4 m, so a car can't pass beside it.
  line.size = {2 * edge, 4, 1};
  kit.TyreWall({-edge, RoadEnd + 40}, {edge, RoadEnd + 40});

  // Dunes, palms and lamps along the way.
  for (float z = -40; z < RoadEnd + 100; z += 60) {
    for (const float side : {-1.f, 1.f}) {
      kit.Dune({side * (60 + 40 * kit.dice.Value()), z + 20 * kit.dice.Value()}, {30, 24}, 4 + 10 * kit.dice.Value(),
               Color::Hex(0xD2AE7A));
    }
    kit.Palm({-edge - 6, z});
    // Half a step further on than the left palm, so the two sides alternate. The lamps below do
    // the same with 40 of their 80 m.
    kit.Palm({edge + 6, z + 30});
  }
  for (float z = 20; z < RoadEnd; z += 80) {
    kit.Lamp({-edge - 2, z}, 90);
    kit.Lamp({edge + 2, z + 40}, -90);
  }
}

/// A car on the grid in `lane`, with its record given as it starts, named for its driver on the board.
Node& PlaceRacer(Node& scene, const CarSpec& spec, std::shared_ptr<CarSaveData> record, int lane,
                 const std::string& name) {
  // Lanes count from -2 at the left to 1 at the right, and the half puts the car in the lane's
  // middle: -2 gives -5.25, -1 gives -1.75, 0 gives 1.75 and 1 gives 5.25.
  const float x = (static_cast<float>(lane) + 0.5f) * LaneWidth;
  Node& car = scene.AddChild(name, {x, 0.4f, 0});
  const bool player = name == PlayerName;
  BuildDrivableCar(car, spec);
  SetLayerBelow(car, RacerLayer);
  if (const Ref<VKT_CarControllerV3> controller = car.Find<VKT_CarControllerV3>()) {
    // The car waits on the grid without control and with the clutch input at 1. Nothing in this
    // function lifts that hold, so the start of the race has to.
    controller->canControl = false;
    controller->clutchInput = 1;
    controller->automaticGear = false;
    controller->useNOS = true;
    controller->straight = true;
  }
  // The record is moved into the builder, so the parameter is empty from here on.
  if (const Ref<CarModificationBuilder> builder = car.Find<CarModificationBuilder>())
    builder->startRecord = std::move(record);
  car.Add<SplineFollower>();
  // PlayerCar and AICar are different types, and a conditional needs one common type. Casting one
  // side to DR_Car& lets the other convert to it.
  DR_Car& driver = player ? static_cast<DR_Car&>(car.Add<PlayerCar>()) : car.Add<AICar>();
  // Shifts the lanes -2 to 1 onto the indices 0 to 3, from left to right; the player in lane -1
  // gets 1.
  driver.SetCarIndex(lane + Lanes / 2);
  return car;
}

// Settles the player's car in three steps: the selected car of the player's stats if there is one,
// else the save data that GameInstance holds, else a default record for the first car in the
// catalogue.
void PlaceRacers(Node& scene) {
  std::shared_ptr<CarSaveData> own = GameInstance::carSaveData;
  if (GameInstance::playerStats && GameInstance::playerStats->GetSelectedCar())
    own = GameInstance::playerStats->GetSelectedCar();
  const CarSpec& playerSpec = SpecOr(own ? own->name : AllCars().front().name);
  // Copies the record, so that assigning to the fields of the racing car's record leaves the saved
  // one's fields as they were.
  const auto record = std::make_shared<CarSaveData>(own ? *own : CarSaveData::GetDefaultCar(playerSpec.name));
  PlaceRacer(scene, playerSpec, record, -1, PlayerName);
  // The lanes left over by the player, who has -1. A repeated number would put two cars in the
  // same spot. The loop reads one entry here for each rival.
  const int lanes[] = {-2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    const CarSpec& spec = SpecOr(Rivals[i].car);
    PlaceRacer(scene, spec, std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(spec.name)), lanes[i],
               Rivals[i].driver);
  }
}

/// The follow camera, holding the camera that MapKit::Finish put up.
void AddFollowCamera(Node& scene) {
  // Has to run after MapKit::Finish; with no camera in the scene the function leaves without
  // building a rig.
  const Ref<Camera> camera = scene.FindInChildren<Camera>(Search::All);
  if (!camera) return;
  // Takes the camera's pose before the camera is moved under it, so the chase starts from the view
  // the map set up.
  Node& rig = scene.AddChild("VKT_Camera", camera->node.Position(), camera->node.Rotation());
  camera->node.SetParent(rig);
  rig.Add<VKT_Camera>().cam = camera;
  // The lens stands a few metres behind where the chase puts it, and comes in where a wall would come between.
  rig.Add<CameraCollision>();
}

// The CanvasGroup sits on the group's own node, so one alpha value can fade everything placed
// inside.
Piece<CanvasGroup> Group(const Parent& parent, std::string name) {
  const Box box = parent.Group(std::move(name));
  return box.node.Add<CanvasGroup>();
}

VKT_UIController& Pedal(const Piece<tavix::Button>& button) { return button.node.Add<VKT_UIController>(); }

// The size given is that of the area that takes the press, not of the picture: only the round
// 110-unit shape in its middle is drawn. The key F is bound on the area as well.
AreaButton& NitroArea(const Parent& parent, std::string name, Vec2 size, Vec2 anchor) {
  const Box area = parent.Group(std::move(name)).Size(size.x, size.y).At(anchor, {24, 24});
  area.node.Add<tavix::Button>().keys = {Key::F};
  const auto shape = area.Shape("shape", Theme::BlueCoins.WithAlpha(0.85f), Theme::Round).Size(110, 110).At(Middle);
  shape.Icon("icon", "local_fire_department", 56, Colors::White).At(Middle);
  shape.Label("key", Words::Plain("F"), Small).At(Bottom, {0, -18});
  auto& button = area.node.Add<AreaButton>();
  button.buttonShape = shape.node;
  return button;
}

/// White at the screen's edges and clear in the middle, where the road lies: the speed overlay's picture.
TexturePtr FrostEdges() {
  constexpr int Width = 128, Height = 72;
  Picture picture(Width, Height);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      // Mostly at the sides, so that the gauge at the bottom stays readable.
      const Vec2 from{(x + 0.5f) / Width * 2 - 1, ((y + 0.5f) / Height * 2 - 1) * 0.8f};
      // The distance from the centre becomes 0 up to 0.55 and 1 from 1.15 on, and the next line
      // smooths the ramp between them. Distance 1 gives 0.75 and an alpha of 215; 0.8, near the
      // top and bottom edges, gives an alpha of 95.
      const float edge = std::clamp((glm::length(from) - 0.55f) / 0.6f, 0.f, 1.f);
      // The colour stays white throughout and only the alpha varies, so the image's own tint
      // decides the frost's colour.
      picture.At(x, y) = {255, 255, 255, static_cast<std::uint8_t>(255 * edge * edge * (3 - 2 * edge))};
    }
  }
  return std::make_shared<Texture>(std::move(picture));
}

// Builds from back to front, as later siblings lie over earlier ones: the frost first, then the
// controls, and the pause menu on top of them. On the way it fills the references that the canvas
// and the steering manager work with.
void BuildHud(Node& scene, DR_Canvas& hud, DR_SteerInputManager& steering) {
  const auto screen = ui::Screen(scene, "LaneCanvas", 10);
  hud.frostImage = screen.Shape("frost", Color::Hex(0xBFE6FF, 0)).Fill().widget;
  hud.frostImage->sprite = MakeSprite(FrostEdges(), "frost");
  // The frost covers the whole screen, so it must let presses through to what else is there.
  hud.frostImage->blocksPointer = false;
  const Piece<CanvasGroup> game = Group(screen, "HUD");
  hud.hudObj = game.node;

  const Stack corner = game.Row("corner", 12).At(TopLeft);
  const auto pause = corner.IconButton("menu", "pause", Secondary).WithKey(Key::Escape);
  const auto gear = corner.Shape("gearBox", Theme::Raised, Theme::Corner).Size(120, 56);
  gear.Label("gearTitle", {"GEAR", "الغيار"}, Small).At(Left, {12, 0});
  hud.currentGear = gear.Label("gear", Words::Plain("1"), Heading).At(Right, {16, 0}).widget;
  hud.resetButton =
      game.Button("reset", {"RESET", "إعادة"}, Primary, "restart_alt").At(TopRight).WithKey(Key::R).widget;
  hud.resetButton->node.SetActive(false);

  // Near misses, at the top; the shift's verdict over the road, below the start lights.
  const Stack scores = game.Column("scores", 4).At(Top, {0, 96});
  // Wide enough for the texts that come later: the labels start empty.
  hud.scoreMessage = scores.Label("scoreMessage", Words::Plain(""), Heading).Width(640).Aligned(Align::Center).widget;
  hud.scorePlus =
      scores.Label("scorePlus", Words::Plain(""), Display.In(Theme::Coins)).Width(640).Aligned(Align::Center).widget;
  hud.scoreMessage->color.a = 0;
  hud.scorePlus->color.a = 0;
  const Box effect = game.Group("shiftEffect").Size(520, 120).At(Middle, {0, 80});
  const auto bar = effect.Group("bar").Size(480, 40).At(Middle);
  bar.Shape("flash", Colors::White.WithAlpha(0), Theme::Corner).Fill();
  effect.Label("main", Words::Plain(""), Display).Aligned(Align::Center).Fill();
  effect.Label("score", Words::Plain(""), Heading.In(Theme::Coins)).Aligned(Align::Center).At(Bottom, {0, -28});
  effect.Icon("leftArrow", "keyboard_double_arrow_left", 48, Theme::Accent).At(Middle);
  effect.Icon("rightArrow", "keyboard_double_arrow_right", 48, Theme::Accent).At(Middle);
  effect.node.SetActive(false);
  // The canvas gets just this node. The bar, labels and arrows inside are not handed over one by
  // one, so check DR_Canvas before renaming or reordering them.
  hud.shiftEffect = effect.node;

  // Lane buttons, bottom left.
  const Stack laneButtons = game.Row("steerButtons", 24).At(BottomLeft, {32, 32});
  auto& buttons = laneButtons.node.Add<SteerButtons>();
  for (const bool right : {false, true}) {
    const auto button =
        laneButtons.IconButton(right ? "laneRight" : "laneLeft", right ? "arrow_forward" : "arrow_back", Secondary, 104)
            .WithKey(right ? Key::Right : Key::Left);
    button->keys.push_back(right ? Key::D : Key::A);
    auto& steer = button.node.Add<SteerButton>();
    // The sign is the direction along x: -1 for left, 1 for right. Each button also answers to two
    // keys, an arrow and a letter.
    steer.value = right ? 1.f : -1.f;
    steer.control = button.widget;
    (right ? buttons.right : buttons.left) = steer;
  }
  steering.steerButtons = buttons;

  // Swipes anywhere.
  Node& swipes = game.node.AddChild("SwipeManager");
  auto& swipeManager = swipes.Add<SwipeManager>();
  swipeManager.detector = swipes.Add<SwipeDetector>();
  steering.swipeManager = swipeManager;

  // The nitro areas: the swipe layout's is large and reaches under the gears.
  AreaButton& nitro = NitroArea(game, "nitros", {360, 300}, BottomRight);
  nitro.node.SetLocalPosition({-170, 0, 0});
  // Each nitro area has its own controller, and the canvas holds both, since either area may be
  // the one in use. The steering manager gets the areas themselves.
  hud.NOSInput = nitro.node.Add<VKT_UIController>();
  steering.nitros = nitro;
  AreaButton& swipeNitro = NitroArea(game, "nitrosSwipe", {420, 360}, BottomRight);
  hud.NOSInput2 = swipeNitro.node.Add<VKT_UIController>();
  steering.nitrosSwipe = swipeNitro;

  // Gears and the start pedal, bottom right, over the nitro areas so that a tap on them is theirs.
  const Stack gears = game.Column("gearControls", 16).At(BottomRight, {32, 32});
  const auto shiftUp = gears.IconButton("shiftUp", "keyboard_arrow_up", Primary, 96).WithKey(Key::Shift);
  const auto shiftDown = gears.IconButton("shiftDown", "keyboard_arrow_down", Secondary, 72).WithKey(Key::Ctrl);
  hud.shiftUp = shiftUp.widget;
  hud.shiftDown = shiftDown.widget;
  // Each arrow jumps the way it shifts.
  shiftUp->image->node.Add<GearArrows>().moveUp = true;
  shiftDown->image->node.Add<GearArrows>().moveUp = false;
  gears.Label("keys", {"SHIFT / CTRL", "SHIFT / CTRL"}, Small).Aligned(Align::Center);
  steering.gearControls = gears.node;
  // Shares the corner with the gear column and, being added later, lies over it while both are
  // shown.
  const auto pedal = game.IconButton("gas", "speed", Primary, 120).At(BottomRight, {40, 40}).WithKey(Key::Up);
  pedal->keys.push_back(Key::W);
  Parent(pedal.node).Label("gasHint", {"HOLD TO REV", "اضغط لرفع الدوران"}, Small).At(Top, {0, -30});
  hud.gas = Pedal(pedal);

  // The pause menu.
  const DialogCard options = Dialog(screen, "quitMenu", {"PAUSED", "إيقاف مؤقت"});
  const auto quit = options.Button("quit", {"QUIT RACE", "الخروج من السباق"}, Secondary);
  // The capture refers to the canvas component itself, not to a local of this function, so it
  // holds after BuildHud returns for as long as that component lives.
  quit->onClick.Subscribe(hud, [&hud] { hud.BackToMenu(); });
  const auto resume = options.Button("resume", {"RESUME", "متابعة"}, Primary);
  // The handlers keep their own copy of this reference, because the dialog variable ends with the
  // function. They only show and hide the menu; neither of them stops the race.
  const Ref<Node> menu = options.root;
  resume->onClick.Subscribe(hud, [menu] { menu->SetActive(false); });
  pause->onClick.Subscribe(hud, [menu] { menu->SetActive(true); });
  options.root.SetActive(false);
  hud.quitMenu = options.root;
}

// Its order of 11 puts this canvas above the HUD at 10 and below the results at 12.
void BuildCountdown(Node& scene, StartingRace& start) {
  const auto screen = ui::Screen(scene, "CountdownCanvas", 11);
  start.countdownCanvas = screen.node;
  // A positive offset leads inward from the edge, so -130 lifts the panel, 120 high, fully out of
  // view with 10 to spare. It has to be moved down to be seen.
  const auto panel = screen.Panel("trafficLights").Size(340, 120).At(Top, {0, -130});
  for (int i = 0; i < 3; ++i) {
    const auto light = panel.Shape(fmt::format("light{}", i), Colors::White, Theme::Round).Size(84, 84);
    light.rect.anchorMin = light.rect.anchorMax = {0.5f, 0.5f};
    // With both anchors at the panel's centre, the lights sit at -104, 0 and 104. Being 84 wide,
    // they leave gaps of 20.
    light.rect.position = {static_cast<float>(i - 1) * 104, 0};
    light.Shape("lamp", Color::Hex(0x30343C), Theme::Round).Size(60, 60).At(Middle);
  }
  start.trafficLights = panel.node;
  start.coundowntText = screen.Label("countdown", Words::Plain(""), Display).Aligned(Align::Center).Fill().widget;
  start.coundowntText->style.size *= 3;
}

void BuildBoard(Node& scene, GameOverUI& board) {
  const auto screen = ui::Screen(scene, "GameOverCanvas", 12);
  const Stack card = screen.Card("results", {"RESULTS", "النتائج"}, 640).At(Middle);
  board.panel = card.node;
  // One row for each of the four racers; the row number is also the index into the board's
  // players.
  for (int r = 0; r < 4; ++r) {
    const auto row = card.Shape(fmt::format("row{}", r), Theme::Raised, Theme::Corner).Size(592, 64);
    const auto strip = row.Shape("colour", Colors::White, Theme::Corner).Size(12, 64).At(Left, {0, 0});
    // The side inset of 28 keeps the text clear of the colour strip, which is 12 wide.
    const Stack line = row.Row("line", 16).Fill(Insets::Sides(28, 8));
    GameOverUI::PlayerUI& ui = board.players[r];
    ui.bg = row.widget;
    ui.bg2 = strip.widget;
    ui.playerName = line.Label("name", Words::Plain(""), Strong).Width(300).widget;
    ui.timeSpent = line.Label("time", Words::Plain(""), Body).Width(120).widget;
    line.Icon("coin", "monetization_on", 24, Theme::Coins);
    ui.coinsText = line.Label("coins", Words::Plain(""), Strong.In(Theme::Coins)).Width(90).widget;
  }
  board.continueButton = card.Button("continue", {"CONTINUE", "متابعة"}, Primary).WithKey(Key::Enter).widget;
  // Hidden separately from the card, so showing the results does not yet offer the way out.
  board.continueButton->node.SetActive(false);
  card.node.SetActive(false);
}

// The order matters: the road goes into the kit before Finish, the follow camera needs the camera
// Finish leaves, and the HUD components exist before the builders fill their references. The cars
// come last, when the spline and the managers are in place.
void BuildLaneRace(Node& scene) {
  GameInstance& instance = scene.AddChild("GameInstance").Add<GameInstance>();
  instance.gameType = GameType::DRAG_RACE;
  MapKit kit(scene, {.day = "Dusk",
                     .night = "Night",
                     .ground = Color::Hex(0xC8A878),
                     .horizon = Color::Hex(0x8C6C5C),
                     .fogDensity = 0.0008f});
  auto& game = scene.AddChild("GameManager").Add<GameManager>();
  BuildRoad(scene, kit, game);
  kit.Finish({6, 3, -12}, {0, 1, 40}, 2400);
  AddFollowCamera(scene);
  AddRadio(scene);

  Node& race = scene.AddChild("StartingRace");
  race.Add<NetworkView>("StartingRace");
  auto& start = race.Add<StartingRace>();
  Node& canvas = scene.AddChild("DR_Canvas");
  auto& hud = canvas.Add<DR_Canvas>();
  auto& steering = canvas.Add<DR_SteerInputManager>();
  scene.AddChild("DR_TrafficManager").Add<DR_TrafficManager>();
  BuildHud(canvas, hud, steering);
  BuildCountdown(race, start);
  Node& over = scene.AddChild("GameOverUI");
  over.Add<NetworkView>("GameOverUI");
  BuildBoard(over, over.Add<GameOverUI>());
  hud.gameOverObj = over;
  PlaceRacers(scene);
}

void BuildTrafficCar(Node& root, const CarSpec& spec) {
  const CarModel& model = ModelOf(spec);
  AddDisplayCar(root, spec);
  root.Add<BlobShadow>().size = {spec.design.width + 0.5f, spec.design.length + 0.4f};
  auto& body = root.Add<Rigidbody>();
  body.mass = 1200;
  auto& hull = root.AddChild("Collider").Add<BoxCollider>();
  hull.size = {spec.design.width, 1.2f, spec.design.length};
  // At 1.2 high around 0.85, the box spans 0.25 to 1.45 and leaves room below it, so the wheels
  // carry the car rather than the hull.
  hull.center = {0, 0.85f, 0};
  auto& driver = root.Add<TrafficCar>();
  Ref<WheelCollider>* wheels[] = {&driver.FrontLeftWheelCollider, &driver.FrontRightWheelCollider,
                                  &driver.RearLeftWheelCollider, &driver.RearRightWheelCollider};
  // Wheels pair with the driver's slots by position, so the model must list them front left, front
  // right, rear left, rear right. A model with fewer leaves the remaining slots unset; extra ones
  // are ignored.
  for (std::size_t i = 0; i < 4 && i < model.wheels.size(); ++i) {
    // The mount is raised by 0.15, half the suspension's travel of 0.3. With the spring's target
    // at 0.5, the wheel's target position is then the centre it has in the model.
    Node& arm = root.AddChild(fmt::format("Wheel{}", i), model.wheels[i].center + Vec3(0, 0.15f, 0));
    auto& wheel = arm.Add<WheelCollider>();
    wheel.radius = spec.design.wheel.Radius();
    wheel.suspensionDistance = 0.3f;
    wheel.mass = 60;
    // Spring and damper scale with the body's mass of 1200, giving 28800 and 3120. Change the mass
    // here too, or the car will ride differently.
    wheel.suspensionSpring = {1200 * 24.f, 1200 * 2.6f, 0.5f};
    *wheels[i] = wheel;
  }
  root.Add<SplineFollower>();
  // Comes last so that the collider and the wheel nodes get the traffic layer as well.
  SetLayerBelow(root, TrafficLayer);
}

// A canvas of its own at order 9, so the lane HUD at 10 draws over it. RpmLocator sits on that
// canvas and holds the speed text and the two gauges.
void BuildSpeedometer(Node& root) {
  const auto screen = ui::Screen(root, "Gauge", 9);
  auto& gauge = screen.node.Add<RpmLocator>();
  const auto dash = screen.Panel("dash").Size(460, 120).At(Bottom, {0, 24});
  // Solid: the close chase camera puts the car's plate right behind it.
  dash->color.a = 1;
  const Stack readouts = dash.Row("readouts", 16).At(Top, {0, -14});
  gauge.uispeed = readouts.Label("speed", Words::Plain("0"), Display).Width(120).Aligned(Align::Right).widget;
  readouts.Label("kmh", {"KM/H", "كم/س"}, Small);
  const auto revs = dash.Shape("revScale", Theme::Sunken, 6).Size(420, 20).At(Bottom, {0, 38});
  const auto fill = revs.Shape("revs", Colors::White, 6);
  // The bar starts empty rather than showing full revs before the first update.
  fill->fillAmount = 0;
  gauge.uiRPM = fill.widget;
  const auto nitro = dash.Bar("nitro", Theme::BlueCoins).Size(420, 8).At(Bottom, {0, 18});
  gauge.uiNOS = nitro.widget;
}

}  // namespace

void RegisterLaneRace() {
  Scene::Register("LaneRace", BuildLaneRace);
  Resources::RegisterTemplate("Car Basic/Speedometer", BuildSpeedometer);
  // TrafficModels needs an entry for each number up to NUMBER_OF_CARS, and it has seven. The index
  // is captured by value, because a template may be built long after this loop has ended.
  for (int i = 0; i < DR_TrafficManager::NUMBER_OF_CARS; ++i) {
    Resources::RegisterTemplate(fmt::format("Traffic Cars/{}", i),
                                [i](Node& root) { BuildTrafficCar(root, SpecOr(TrafficModels[i])); });
  }
}

}  // namespace tavix::content
