// "TestDrive": a neon proving ground at night. A dark asphalt pad with a lit drift circle, a long straight between
// glowing lane lines, cones, light masts and a ring of towers on the horizon; the player's car, the driving controls
// and a chase camera.
#include "game/vehicle/test_drive/test_drive.h"

#include <cmath>

#include "content/cars/car_template.h"
#include "content/kit/kit.h"
#include "content/makers/mesh_builder.h"
#include "content/scenes/main_menu/garage_screens.h"
#include "content/scenes/play/car_camera_rig.h"
#include "content/scenes/play/play_scene.h"
#include "content/scenes/scenes.h"
#include "content/scenes/startup/startup.h"
#include "game/garage/car_side_indicator.h"
#include "game/garage/garage_panel.h"
#include "game/garage/purchase_bill.h"
#include "game/garage/test_drive_tab.h"
#include "game/playscene/hud/hud_widgets.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/tips.h"
#include "game/vehicle/skidmarks/vkt_skidmarks.h"
#include "game/world/detail/detail_effects.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/environment.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr float Tile = 300;  ///< The pad is laid in slabs: a wheel's ray loses much bigger boxes.
constexpr int Tiles = 2;     ///< Each way from the middle.
const Color Cyan = Color::Hex(0x1FE0FF), Magenta = Color::Hex(0xFD00FF), Amber = Color::Hex(0xFFA600);

void BuildGround(Node& scene) {
  Node& pad = scene.AddChild("Ground");
  MeshBuilder asphalt, glow;
  const float half = Tile * (Tiles + 0.5f);
  for (int x = -Tiles; x <= Tiles; ++x) {
    for (int z = -Tiles; z <= Tiles; ++z) {
      Node& slab = pad.AddChild("Slab", {x * Tile, -0.5f, z * Tile});
      auto& box = slab.Add<BoxCollider>();
      box.size = {Tile, 1, Tile};
      box.material = GroundMaterial(Ground::Asphalt);
    }
  }
  asphalt.Tint(Color::Hex(0x161A24)).Box({0, -0.5f, 0}, {2 * half, 1, 2 * half});
  // Paler panels where the drift circle and the straight are, so they read from the chase camera.
  asphalt.Tint(Color::Hex(0x232838)).Box({0, 0.002f, 60}, {96, 0.004f, 96});
  asphalt.Tint(Color::Hex(0x202534)).Box({0, 0.002f, 420}, {24, 0.004f, 600});
  // A faint grid every 20 m over the whole pad.
  for (float line = -half + 20; line < half; line += 20) {
    glow.Tint(Color::Hex(0x0E3A50)).Box({line, 0.004f, 0}, {0.12f, 0.004f, 2 * half});
    glow.Tint(Color::Hex(0x0E3A50)).Box({0, 0.004f, line}, {2 * half, 0.004f, 0.12f});
  }
  // The drift circle: two rings, cyan outside and magenta inside, and a hub.
  for (const auto& [radius, color] : {std::pair{40.f, Cyan}, std::pair{26.f, Magenta}}) {
    constexpr int Pieces = 96;
    for (int i = 0; i < Pieces; ++i) {
      const float angle = 360.f * i / Pieces;
      const auto piece = glow.Place(Vec3{0, 0.006f, 60} + Euler(0, angle, 0) * Vec3{0, 0, radius}, Euler(0, angle, 0));
      glow.Tint(color).Box({}, {2 * Pi * radius / Pieces + 0.05f, 0.004f, 0.35f});
    }
  }
  glow.Tint(Amber).Cylinder({0, 0, 60}, {0, 0.4f, 60}, 1.2f, 24);
  // The straight: edge lines, dashes down the middle and a start line.
  for (const float x : {-12.f, 12.f}) glow.Tint(Magenta).Box({x, 0.006f, 420}, {0.3f, 0.004f, 600});
  for (float z = 130; z < 720; z += 12) glow.Tint(Cyan).Box({0, 0.006f, z}, {0.22f, 0.004f, 5});
  glow.Tint(Color::Hex(0xF4F1EA)).Box({0, 0.006f, 122}, {24, 0.004f, 1.2f});
  auto& ground = pad.AddChild("Asphalt").Add<MeshRenderer>(asphalt.Build(), Material::Lit());
  ground.castsShadow = false;
  auto& lines = pad.AddChild("Lines").Add<MeshRenderer>(glow.Build(), Material::Glow());
  lines.castsShadow = false;
  lines.receivesShadow = false;
}

void BuildSurroundings(Node& scene) {
  MeshBuilder solid, glow;
  // Cones round the circle and down the straight.
  for (int i = 0; i < 16; ++i) {
    const Vec3 place = Vec3{0, 0, 60} + Euler(0, 22.5f * i, 0) * Vec3{0, 0, 44};
    solid.Tint(Color::Hex(0x1C1F28)).Box(place + Vec3{0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
    glow.Tint(Amber).Cone(place, place + Vec3{0, 0.7f, 0}, 0.2f, 0.03f, 10);
  }
  // Masts with lamp heads along both sides.
  for (float z = -120; z <= 720; z += 60) {
    for (const float x : {-30.f, 30.f}) {
      solid.Tint(Color::Hex(0x2A2E3A)).Cylinder({x, 0, z}, {x, 9, z}, 0.15f);
      glow.Tint(Color::Hex(0xBFEFFF)).Box({x - std::copysign(0.8f, x), 9, z}, {1.8f, 0.15f, 0.5f});
    }
  }
  // A low barrier round the pad, with a neon strip along its top.
  const float edge = Tile * (Tiles + 0.5f) - 4;
  for (int side = 0; side < 4; ++side) {
    const Quat turn = Euler(0, 90.f * side, 0);
    solid.Tint(Color::Hex(0x242936)).Box(turn * Vec3{0, 0.5f, edge}, turn * Vec3{2 * edge, 1, 0.6f});
    glow.Tint(side % 2 ? Cyan : Magenta).Box(turn * Vec3{0, 1.02f, edge}, turn * Vec3{2 * edge, 0.06f, 0.2f});
  }
  // Towers on the horizon, with lit bands.
  for (int i = 0; i < 40; ++i) {
    const float angle = 9.f * i + 3 * std::sin(i * 1.7f);
    const float distance = 900 + 140 * std::sin(i * 2.3f);
    const float height = 60 + 70 * (0.5f + 0.5f * std::sin(i * 4.1f));
    const Vec3 base = Euler(0, angle, 0) * Vec3{0, 0, distance};
    const float width = 30 + 10 * std::cos(i * 1.3f);
    solid.Tint(Color::Hex(0x0E121C)).Box(base + Vec3{0, height / 2, 0}, {width, height, width});
    for (float band = 12; band < height; band += 16) {
      glow.Tint(i % 3 == 0   ? Magenta
                : i % 3 == 1 ? Cyan
                             : Amber)
          .Box(base + Vec3{0, band, 0}, {width + 0.4f, 0.8f, width + 0.4f});
    }
  }
  Node& walls = scene.AddChild("Surroundings");
  walls.Add<MeshRenderer>(solid.Build(), Material::Lit());
  walls.AddChild("Neon").Add<MeshRenderer>(glow.Build(), Material::Glow());
  for (int side = 0; side < 4; ++side) {
    const Quat turn = Euler(0, 90.f * side, 0);
    // Higher than it looks, so that a car that hits it at speed is stopped and does not vault it into the void.
    auto& wall = walls.AddChild("Barrier", turn * Vec3{0, 2, edge}, turn).Add<BoxCollider>();
    wall.size = {2 * edge, 4, 0.6f};
  }
}

Ref<Node> Question(const Parent& screen, std::string name, const Words& title, const Words& message) {
  const DialogCard popup = Dialog(screen, std::move(name), title);
  popup.Paragraph("message", message, Body).Aligned(Align::Center);
  popup.root.SetActive(false);
  return popup.root;
}

/// The tuning panel, its bill and the way out, over the driving controls.
void BuildTuning(const Parent& screen, std::vector<Ref<Node>> carUI) {
  const Box root = screen.Group("testDriveTuning");
  TD_AdjustTab& tab = root.node.Add<TD_AdjustTab>();
  tab.carUI = std::move(carUI);
  const Stack corner = root.Row("tuneAndLeave", 12).At(TopRight, {Theme::Margin + 76, Theme::Margin});
  tab.showHideButton = corner.IconButton("tuneCar", "tune").WithKey(Key::Tab).widget;
  tab.quitButton = corner.IconButton("leaveDrive", "logout").WithKey(Key::Escape).widget;

  // A dark band down the panel's side of the screen while it is in, leaving the car in view.
  constexpr float CardWidth = 430;
  const Piece<Image> black = root.Shape("tdBackdrop", Colors::Black.WithAlpha(0.45f));
  black.rect.anchorMin = BottomLeft;
  black.rect.anchorMax = TopLeft;
  black.rect.pivot = {0, 0.5f};
  black.rect.size = {CardWidth + 2 * Theme::Margin, 0};
  black.rect.ignoresLayout = true;
  black->blocksPointer = false;
  black.node.SetActive(false);
  tab.black = black.node;
  const Stack card = root.Card("tdAdjust", {"TUNING", "التعديل"}, CardWidth).At(TopLeft, {Theme::Margin, 100});
  tab.panel = card.node;
  const Stepper side = card.Steps("side");
  side.Width(0);
  tab.carSideIndicator = AddSideIndicator(side);
  const Scroller scroll = card.List("tdAdjustScroll");
  scroll.Height(214);
  const Stack list = scroll.content;
  list->spacing = 2;
  list.Label("handling", {"HANDLING · FREE", "القيادة · مجانا"}, Small);
  AddHandlingControls(list, 170, tab.sliders);
  list.Label("wheels", {"WHEELS · BILLED", "العجلات · بفاتورة"}, Small);
  AddWheelControls(list, 170, tab.sliders, tab.parts);
  tab.resetButton =
      card.Button("resetHandling", {"STOCK HANDLING", "القيادة الأصلية"}, Secondary, "restart_alt").Width(0).widget;
  BuildPresetList(card, tab.presets, 92);
  BuildPresetDialogs(screen, tab, tab.presets);

  PurchaseBill& bill = BuildBillCard(root, [&root](tavix::Button& discard, tavix::Button& pay) {
    PurchaseBill& owner = root.node.FindChild("PurchaseBill")->Get<PurchaseBill>();
    discard.onClick.Subscribe(owner, [&owner] { owner.RemoveAllChanges(); });
    pay.onClick.Subscribe(owner, [&owner] { owner.BuyChangesButton(); });
  });
  tab.purchaseBillScript = bill;

  bill.insufficientFundsPopup =
      Question(screen, "insufficientFunds", {"NOT ENOUGH COINS", "لا تكفي العملات"},
               {"Earn more on the road, or visit the store.", "اكسب المزيد في الطريق أو زر المتجر."});
  const Piece<tavix::Button> ok =
      Parent(*bill.insufficientFundsPopup->Children().front()).Button("okay", {"OK", "حسنا"}, Primary).Width(0);
  ok->onClick.Subscribe(bill, [] { BackManager::Back(); });

  const Ref<Node> discard =
      Question(screen, "discardChanges", {"UNPAID CHANGES", "تعديلات غير مدفوعة"},
               {"Pay for your changes, or put the car back as it was.", "ادفع ثمن التعديلات أو أعد السيارة كما كانت."});
  bill.discardChangesPopup = discard;
  const Stack choices = Parent(*discard->Children().front()).Row("choices", 12).Mirrored();
  choices.Button("no", {"CANCEL", "إلغاء"}, Secondary).Width(0).Grow()->onClick.Subscribe(bill, [] {
    BackManager::Back();
  });
  choices.Button("yes", {"DISCARD", "تجاهل"}, Secondary).Width(0).Grow()->onClick.Subscribe(bill, [&bill] {
    bill.DiscardChanges();
  });
  choices.Button("payAndGoOn", {"PAY", "ادفع"}, Primary, "payments").Width(0).Grow()->onClick.Subscribe(bill, [&bill] {
    bill.DiscardPopupBuyButton();
  });

  const Ref<Node> quit = Question(screen, "quitTestDrive", {"LEAVE THE TEST DRIVE?", "مغادرة التجربة؟"},
                                  {"You go back to the main menu.", "ستعود إلى القائمة الرئيسية."});
  tab.quitObject = quit;
  const Stack answers = Parent(*quit->Children().front()).Row("answers", 12).Mirrored();
  tab.stayButton = answers.Button("stay", {"STAY", "البقاء"}, Secondary).Width(0).Grow().widget;
  tab.leaveButton = answers.Button("leave", {"LEAVE", "مغادرة"}, Primary).Width(0).Grow().WithKey(Key::Enter).widget;
}

void BuildControls(Node& scene, TestDrive& drive) {
  Node& canvas = scene.AddChild("Canvas");
  const Parent screen = ui::Screen(canvas, "screen");
  auto& buttons = canvas.Add<VKT_MobileButtons>();
  auto& hud = canvas.Add<DrivingHud>();
  drive.buttons = buttons;
  drive.hud = hud;
  const auto pedal = [](const Piece<tavix::Button>& button) -> Ref<VKT_UIController> {
    return button.node.Add<VKT_UIController>();
  };

  // Steering on the left, pedals on the right, each with its key.
  const auto steering = screen.Row("steering", 24).At(BottomLeft, {32, 32});
  buttons.leftButton = pedal(steering.IconButton("left", "arrow_back", Secondary, 104).WithKey(Key::Left));
  buttons.rightButton = pedal(steering.IconButton("right", "arrow_forward", Secondary, 104).WithKey(Key::Right));
  steering.node.FindChild("left")->Get<tavix::Button>().keys.push_back(Key::A);
  steering.node.FindChild("right")->Get<tavix::Button>().keys.push_back(Key::D);

  // The wheel of the steering-wheel scheme, in the buttons' place; shown only while that scheme is chosen.
  const auto wheel = screen.IconButton("wheel", "trip_origin", Secondary, 208).At(BottomLeft, {40, 24});
  wheel.node.Add<DragArea>();
  buttons.steeringWheel = wheel.node.Add<VKT_UISteeringWheelController>();
  wheel.Hidden();

  const auto pedals = screen.Row("pedals", 24).At(BottomRight, {32, 32});
  const auto brake = pedals.IconButton("brake", "south", Secondary, 104).WithKey(Key::Down);
  brake->keys.push_back(Key::S);
  buttons.normalBrakeButton = pedal(brake);
  const auto gas = pedals.IconButton("gas", "north", Primary, 120).WithKey(Key::Up);
  gas->keys.push_back(Key::W);
  buttons.gasButton = pedal(gas);

  const auto extras = screen.Column("extras", 16).At(BottomRight, {48, 190});
  buttons.NOSButton = pedal(extras.IconButton("nitro", "local_fire_department", Secondary, 72).WithKey(Key::F));
  buttons.handbrakeButton = pedal(extras.IconButton("handbrake", "front_hand", Secondary, 72).WithKey(Key::Space));
  const auto gears = screen.Column("gears", 16).At(BottomRight, {300, 190});
  hud.shiftUp = gears.IconButton("shiftUp", "keyboard_arrow_up", Secondary, 64).WithKey(Key::Shift);
  hud.shiftDown = gears.IconButton("shiftDown", "keyboard_arrow_down", Secondary, 64).WithKey(Key::Ctrl);
  hud.shiftUp->image->node.Add<GearArrows>().moveUp = true;
  hud.shiftDown->image->node.Add<GearArrows>().moveUp = false;
  hud.changeCamera = screen.IconButton("camera", "videocam").At(TopRight).WithKey(Key::C);

  const Dial gauge = screen.Gauge("speed", {"KM/H", "كم/س"}, 176);
  gauge.At(BottomLeft, {296, 20});
  hud.speedDial = gauge.widget;
  hud.speedLabel = gauge.value;
  const auto readout = screen.Column("readout", 8).At(BottomLeft, {488, 40});
  hud.gearLabel = readout.Label("gear", {"1", "1"}, Heading);
  hud.nitroBar = readout.Bar("nitro", Theme::BlueCoins).Width(120);

  const auto title = screen.Row("title", 16).At(TopLeft);
  title.Label("name", {"PROVING GROUND", "ساحة التجربة"}, Heading);
  title.Badge("mode", {"L  DRIFT / DRIVE", "L  تفحيط / قيادة"});
  // The panel and its bill cover the other controls and the gauge: they go with the pedals while it is shown.
  BuildTuning(screen, {pedals.node, steering.node, gauge.node, readout.node, extras.node, gears.node});
  BuildHints(screen, screen.node, false);
}

/// A gate of light over the straight, ahead of the spawn: magenta, and blue while a car passes through.
void BuildLightGate(Node& scene) {
  MeshBuilder frame;
  for (const float x : {-13.f, 13.f}) frame.Tint(Color::Hex(0x2A2E3A)).Box({x, 3, 0}, {0.5f, 6, 0.5f});
  frame.Tint(Color::Hex(0x2A2E3A)).Box({0, 6.2f, 0}, {26.5f, 0.5f, 0.5f});
  Node& gate = scene.AddChild("LightGate", {0, 0, 170});
  gate.AddChild("Frame").Add<MeshRenderer>(frame.Build(), Material::Lit());
  Light& light = gate.AddChild("GateLight", {0, 5.6f, 0}).Add<Light>(Light::Kind::Point, Color(1, 0.122f, 1, 1), 3);
  light.range = 18;
  auto& trigger = gate.Add<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {24, 6, 3};
  trigger.center = {0, 3, 0};
  gate.Add<TD_LightChange>().lightSource = light;
}

void BuildTestDrive(Node& scene) {
  scene.AddChild("GameInstance").Add<GameInstance>();
  Lighting lighting = Lighting::Named("Night");
  Node& light = scene.AddChild("Lighting");
  lighting.AddSun(light);
  light.Add<Environment>(lighting);
  scene.AddChild("Skidmarks").Add<VKT_Skidmarks>();
  BuildGround(scene);
  BuildSurroundings(scene);
  BuildLightGate(scene);

  Node& camera = scene.AddChild("Camera", {0, 2, -6});
  camera.tag = Camera::MainTag;
  camera.Add<Camera>().farClip = 2500;
  const Ref<VehicleCameraController> chase = AddCarCameraRig(scene);

  auto& drive = scene.AddChild("TestDrive").Add<TestDrive>();
  drive.spawnPoint = scene.AddChild("Spawn", {0, 0.05f, 135});
  drive.camera = chase;
  drive.fallbackCar = AllCars().front().name;
  // Started straight here, the drive brings the hints that the splash screen would have loaded.
  if (!Tips::Instance) AddTips(scene);
  BuildControls(scene, drive);
  drive.hud->camera = chase;
}

}  // namespace

void RegisterTestDrive() { Scene::Register("TestDrive", BuildTestDrive); }

}  // namespace tavix::content
