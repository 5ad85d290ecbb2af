#include "content/scenes/play/play_scene.h"

#include "content/drones/drone_panel.h"
#include "content/kit/kit.h"
#include "content/scenes/play/car_camera_rig.h"
#include "content/scenes/play/in_game_options_panel.h"
#include "content/scenes/play/king_mode.h"
#include "content/scenes/play/room_social.h"
#include "content/scenes/play/share_overlay.h"
#include "content/scenes/startup/startup.h"
#include "content/sounds/players.h"
#include "game/online/share_screenshot.h"
#include "game/playscene/character/character_orbit_camera.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/playscene/hud/car_dashboard_hints.h"
#include "game/playscene/hud/chase_panels.h"
#include "game/playscene/hud/hud_widgets.h"
#include "game/racing/radio_panel.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/tips.h"
#include "game/vehicle/input/vkt_mobile_buttons.h"
#include "game/vehicle/input/vkt_ui_controller.h"
#include "game/vehicle/network/fix_tires_button.h"
#include "game/vehicle/networked/vkt_enter_exit_player.h"
#include "game/vehicle/track/ramp_boost.h"
#include "game/world/world_marks.h"
#include "game/world/zones.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/rooms.h"
#include "platform/ui/canvas.h"
#include "platform/ui/touch_controls.h"
#include "platform/widgets.h"

namespace tavix::content {
namespace {

using namespace ui;

std::vector<Ref<Node>> PointsOf(Node& scene, const char* group) {
  std::vector<Ref<Node>> points;
  if (Ref<Node> holder = scene.FindChild(group)) {
    for (int i = 0; i < holder->ChildCount(); ++i) points.push_back(holder->Child(i));
  }
  return points;
}

void BuildTotals(const Parent& screen, CarDashboard& hud) {
  const Stack totals = screen.Row("Totals", 16).At(Top, {0, Theme::Margin});
  hud.TotalCoinsText = totals.Counter("TotalCoins", "attach_money", Theme::Coins);
  hud.TotalDriftPointsText = totals.Counter("TotalDriftPoints", "whatshot", Theme::Accent);
  hud.TotalFlipsText = totals.Counter("TotalFlips", "rotate_right", Theme::Good);
}

void BuildDriftPoints(const Parent& screen, CarDashboard& hud) {
  const Box holder = screen.Group("DriftPointsHolder");
  holder.rect.Place(Top, {0, -150}, {360, 120});
  hud.DriftPointsHolder = holder.node;
  hud.DriftMultiplier = holder.Label("DriftMultiplier", Words::Plain(""), Heading).At(TopRight, {0, -8}).Size(120, 40);
  hud.DriftPoints = holder.Label("DriftPoints", Words::Plain(""), Display).Fill().Aligned(Align::Center);
  hud.DriftPoints->style.markup = hud.DriftMultiplier->style.markup = true;
  hud.CoinPoints = holder.Label("CoinPoints", Words::Plain(""), Heading.In(Theme::Coins)).Fill().Aligned(Align::Center);
  hud.CoinPoints->node.Find<UiRect>()->position.y = -80;
  const Piece<Image> coin = holder.Shape("DriftCoin", Theme::Coins, Theme::Round).Size(36, 36);
  coin.Icon("icon", "attach_money", 22, Colors::White);
  coin.rect.position = {-90, -80};
  hud.DriftCoin = coin.rect;

  const Box event = screen.Group("EventPointsHolder");
  event.rect.Place(Top, {0, -340}, {300, 80});
  hud.EventPointsHolder = event.node;
  hud.EventIcon = event.Icon("EventIcon", "star", 32, Theme::Coins).rect;
  hud.EventPoints = event.Label("EventPoints", Words::Plain("+1"), Heading).Fill();
  hud.EventCoinPoints = event.Label("EventCoinPoints", Words::Plain(""), Heading.In(Theme::Coins)).Fill();
  hud.EventCoin = event.Shape("EventCoin", Theme::Coins, Theme::Round).Size(30, 30).rect;
}

void BuildMenus(const Parent& screen, CarDashboard& hud) {
  const Stack left = screen.Column("TopLeft", 12).At(TopLeft);
  hud.LeftMenuButton = left.IconButton("LeftMenuButton", "menu");
  // Close enough that six buttons with their keys stay clear of the indicators below.
  const Stack leftMenu = left.Column("TopLeftMenu", 16);
  hud.TopLeftMenu = leftMenu.node;
  hud.resetCarButton = leftMenu.IconButton("resetCarButton", "restart_alt").WithKey(Key::R);
  hud.carResetSprite = IconSprite("restart_alt");
  hud.characterResetSprite = IconSprite("hail");
  hud.changeCamera = leftMenu.IconButton("changeCamera", "videocam").WithKey(Key::C);
  const Piece<tavix::Button> slow = leftMenu.IconButton("slowMoButton", "slow_motion_video").WithKey(Key::T);
  hud.slowMoButton = slow;
  // The factor beside the button, clear of its key.
  hud.slowMoMultiplier = slow.Label("slowMoMultiplier", Words::Plain("1x"), Small.In(Theme::Accent))
                             .At(Right, {-44, 0})
                             .Size(40, 20)
                             .Aligned(Align::Left);
  hud.slowMoMultiplier->outline = 2;
  hud.slowMoMultiplier->outlineColor = Theme::Panel.WithAlpha(0.8f);
  hud.slowMoFill = slow.Bar("slowMoFill").At(Top, {0, 2}).Size(40, 4);
  hud.slowMoFill->fillAmount = 0;
  auto& radio = leftMenu.node.Add<RadioPanel>();
  radio.next = leftMenu.IconButton("radioNext", "skip_next").WithKey(Key::N);
  radio.pause = leftMenu.IconButton("radioPause", "music_note").WithKey(Key::M);
  // A picture of the drive without the interface, shared with an invitation to the game.
  ShareScreenshot& share = screen.node.Add<ShareScreenshot>();
  const Piece<tavix::Button> shot = leftMenu.IconButton("ScreenshotButton", "photo_camera").WithKey(Key::P);
  shot->onClick.Subscribe(share, [&share] {
    share.shareScreenshot(ShareScreenshot::InvitationText());
    Log::Info("Whoa I see a screenshot!");
  });
  radio.SongName = screen.Label("SongName", Words::Plain(""), Small.In(Theme::Text))
                       .At(Top, {0, Theme::Margin + 64})
                       .Size(320, 24)
                       .Aligned(Align::Center);
  // Read over a bright sky as well as a night one.
  radio.SongName->outline = 2;
  radio.SongName->outlineColor = Theme::Panel.WithAlpha(0.8f);

  // Leaving stays within reach on every map, also where the right menu is taken away.
  const Stack right = screen.Column("TopRight", 24).At(TopRight);
  hud.ExitButton = right.IconButton("BackToMenu", "logout", Danger).WithKey(Key::Escape);
  hud.RightMenuButton = right.IconButton("RightMenuButton", "more_vert");
  const Stack rightMenu = right.Column("TopRightMenu", 24);
  hud.TopRightMenu = rightMenu.node;
  // The drive mode shows as its face: drift, drive or two wheels; the centre text names it when it changes.
  hud.DriftModeSprite = IconSprite("tornado");
  hud.DriveModeSprite = IconSprite("directions_car");
  hud.TwoWheelsOtherSprite = IconSprite("two_wheeler");
  const Piece<tavix::Button> mode = rightMenu.IconButton("TwoWheelsToggle", "tornado").WithKey(Key::L);
  hud.TwoWheelsToggle = mode;
  // Indicators, with the hazard lights between them, over the steering on the left and clear of the left menu's
  // column; the left one stays on the left in either language.
  const Stack indicators = screen.Row("Indicators", 12).At(BottomLeft, {Theme::Margin + 88, 144}).Unmirrored();
  hud.LeftLights = indicators.IconButton("LeftLights", "arrow_left");
  hud.HazardLights = indicators.IconButton("HazardLights", "warning");
  hud.RightLights = indicators.IconButton("RightLights", "arrow_right");
  hud.droneButton = rightMenu.IconButton("droneButton", "flight").WithKey(Key::G);
}

/// The nitro left on a small dial of its own: three quarters of a turn, from the lower left round to the lower right.
void BuildNitroDial(const Parent& gauges, CarDashboard& hud) {
  constexpr float Round = 64, Sweep = 270;
  const Piece<Image> face = gauges.Panel("NOSGauge").Size(Round, Round);
  face->cornerRadius = Theme::Round;
  face->blocksPointer = false;
  const Piece<Image> track = face.Shape("track", Theme::BlueCoins.WithAlpha(0.45f), Theme::Round);
  track.Fill(Insets::All(Round * 0.06f));
  track->ring = 3;
  track->fill = Image::Fill::Clockwise;
  track->fillStart = -Sweep / 2;
  track->fillSweep = Sweep;
  face.Icon("icon", "local_fire_department", 20, Theme::BlueCoins).At(Bottom, {0, 6});
  const Box turn = face.Group("NOSNeedle");
  turn.rect.Place(Middle, {0, 0}, {0, 0});
  hud.NOSNeedle = turn.rect;
  const Quat empty = AngleAxis(Sweep / 2, Axis::Forward);
  const Piece<Image> pointer = turn.Shape("pointer", Colors::White, 2);
  pointer.rect.Place(Middle, Vec2(empty * Axis::Up) * (Round * 0.22f), {4, Round * 0.3f});
  pointer.node.SetLocalRotation(empty);
  hud.NOSGauge = face.node;
}

void BuildGauges(const Parent& screen, CarDashboard& hud) {
  // Pedals keep to the right and steering to the left: the speed sits between them, low in the middle.
  const Stack gauges = screen.Row("Gauges", 16).At(Bottom, {0, Theme::Margin});
  // The nitro's glow: a blue halo round the speed dial, out of the row's layout and drawn under the dial.
  constexpr float Round = 152, Halo = 14;
  const Piece<Image> glow = gauges.Shape("BlueBack", Theme::BlueCoins.WithAlpha(0), Theme::Round);
  glow.rect.Place(Left, {-Halo, 0}, Vec2(Round + 2 * Halo));
  glow.rect.ignoresLayout = true;
  glow->ring = Halo;
  hud.BlueBack = glow.widget;
  const Dial speed = gauges.Gauge("KMH", {"km/h", "كم/س"}, Round);
  hud.KMHLabel = speed.value;
  // The speed's pointer rides the ring: it turns a degree a km/h from the first tick, at the lower left.
  const Box turn = Parent(speed.node).Group("KMHNeedle");
  turn.rect.Place(Middle, {0, 0}, {0, 0});
  hud.KMHNeedle = turn.rect;
  const Piece<Image> pointer = turn.Shape("pointer", Theme::Accent, 2);
  pointer.rect.Place(Middle, Vec2(AngleAxis(135, Axis::Forward) * Axis::Up) * (Round * 0.33f), {5, Round * 0.13f});
  pointer.node.SetLocalRotation(AngleAxis(135, Axis::Forward));
  const Stack engine = gauges.Column("Engine", 4).Width(96);
  hud.GearLabel = engine.Label("GearLabel", Words::Plain("N"), Display.In(Theme::Accent)).Aligned(Align::Center);
  hud.RPMLabel = engine.Label("RPMLabel", Words::Plain("0"), Small).Aligned(Align::Center);
  // The rev bar with its needle, which climbs a low arch from the bar's left end to its right.
  const Box revs = engine.Group("RPM").Size(96, 12);
  revs.rect.ignoresLayout = false;
  hud.RPMFill = revs.Bar("RPMFill").Size(96, 6).At(Middle, {0, 0});
  const Box from = revs.Group("BottomLeft");
  from.rect.Place(Left, {0, -1}, {0, 0});
  from.node.SetLocalRotation(AngleAxis(12, Axis::Forward));
  hud.BottomLeft = from.rect;
  const Box top = revs.Group("TopCenter");
  top.rect.Place(Middle, {0, 2}, {0, 0});
  hud.TopCenter = top.rect;
  const Piece<Image> needle = revs.Shape("RPMNeedle", Theme::Text, 1);
  needle.rect.Place(Middle, {-48, -1}, {3, 14});
  hud.RPMNeedle = needle.rect;
  const Piece<Image> nitro = engine.Bar("NOSFill", Theme::BlueCoins).Size(96, 6);
  hud.NOSFill = nitro.widget;
  BuildNitroDial(gauges, hud);
}

/// Steering on the left, pedals on the right, each with its key shown small, and the way out of the car.
void BuildDrivingControls(const Parent& hudScreen, const Parent& screen, CarDashboard& hud) {
  auto& buttons = hudScreen.node.Add<VKT_MobileButtons>();
  hud.GetOutButton =
      screen.IconButton("GetOut", "directions_walk", Secondary, 64).WithKey(Key::E).At(BottomRight, {40, 256});
  hud.controls = buttons;
  const auto pedal = [](const Piece<tavix::Button>& button, Key other) -> Ref<VKT_UIController> {
    button->keys.push_back(other);
    return button.node.Add<VKT_UIController>();
  };
  const auto steering = screen.Row("steering", 24).At(BottomLeft, {32, 32});
  buttons.leftButton = pedal(steering.IconButton("left", "arrow_back", Secondary, 96).WithKey(Key::Left), Key::A);
  buttons.rightButton = pedal(steering.IconButton("right", "arrow_forward", Secondary, 96).WithKey(Key::Right), Key::D);
  const auto pedals = screen.Row("pedals", 24).At(BottomRight, {32, 32});
  buttons.normalBrakeButton = pedal(pedals.IconButton("brake", "south", Secondary, 96).WithKey(Key::Down), Key::S);
  // Tilt steers: its brake takes the steering's place on the left, and is shown only while that scheme is chosen.
  const Box tilt = screen.Group("tiltSteering");
  tilt.rect.Place(BottomLeft, {32, 32}, {96, 96});
  const auto tiltBrake = tilt.IconButton("tiltBrake", "south", Secondary, 96).WithKey(Key::Down).Fill();
  buttons.accelBrakeButton = pedal(tiltBrake, Key::S);
  tiltBrake.Hidden();
  const auto gas = pedals.IconButton("gas", "north", Primary, 112).WithKey(Key::Up);
  gas.node.Add<GasPedal>();
  buttons.gasButton = pedal(gas, Key::W);
  const auto extras = screen.Row("extras", 16).At(BottomRight, {40, 168});
  // B for the beep: H shows and hides the whole interface.
  hud.Horn = extras.IconButton("horn", "campaign", Secondary, 64).WithKey(Key::B);
  buttons.handbrakeButton =
      extras.IconButton("handbrake", "front_hand", Secondary, 64).WithKey(Key::Space).node.Add<VKT_UIController>();
  // Pressed, a blue glow swells behind the button and a dotted ring spins round the flame.
  const Box holder = extras.Group("nitroHolder").Size(64, 64);
  const Piece<Image> glow = holder.Shape("glow", Theme::BlueCoins.WithAlpha(0.35f), Theme::Round).Fill();
  glow->blocksPointer = false;
  const Piece<tavix::Button> nitro = holder.IconButton("nitro", "local_fire_department", Secondary, 64).WithKey(Key::F);
  buttons.NOSButton = nitro.node.Add<VKT_UIController>();
  auto& effect = nitro.node.Add<NOSButton>();
  effect.icon = nitro->image->node;
  effect.glow = glow.node;
  const Piece<Image> dotted = nitro.Icon("dottedCircle", "motion_photos_on", 60, Theme::BlueCoins.WithAlpha(0));
  dotted->blocksPointer = false;
  effect.dottedCircle = dotted.node;
  const Piece<Image> ring = nitro.Shape("transCircle", Colors::White.WithAlpha(0), Theme::Round).Size(64, 64);
  ring->blocksPointer = false;
  effect.transCircle = ring.widget;
  // Under the flame and its key.
  ring.node.SetSiblingIndex(0);
  dotted.node.SetSiblingIndex(0);
}

/// On foot: a stick to walk, jump and sprint, four gestures, the enter button beside a car, and a drag to look round.
void BuildWalkingControls(const Parent& hudScreen, CarDashboard& hud) {
  const Box screen = hudScreen.Group("CharacterUI");
  hud.CharacterUI = screen.node;
  hud.CharacterUI->SetSiblingIndex(1);
  auto& look = screen.node.Add<DragPad>();
  look.axisX = "Look X";
  look.axisY = "Look Y";
  look.sensitivity = 0.08f;
  // Beside the left menu's column, not under its lowest buttons.
  const Piece<tavix::Joystick> stick = screen.Joystick("walk").At(BottomLeft, {Theme::Margin + 88, 32});
  stick->axisX = "Horizontal";
  stick->axisY = "Vertical";
  stick->directionKeys = {tavix::Joystick::Wasd, tavix::Joystick::Arrows};
  const auto moves = screen.Row("moves", 24).At(BottomRight, {32, 32});
  moves.IconButton("sprint", "directions_run", Secondary, 88).WithKey(Key::Shift)->inputButton = "Sprint";
  moves.IconButton("jump", "arrow_upward", Primary, 104).WithKey(Key::Space)->inputButton = "Jump";
  const Piece<tavix::Button> enter =
      screen.Button("EnterCarBttn", {"Get in", "اركب"}, Primary, "directions_car").WithKey(Key::E).At(Bottom, {0, 48});
  enter->inputButton = VKTEnterExitPlayer::EnterButton;
  hud.EnterCarBttn = enter.node;
  hud.EnterCarBttn->SetActive(false);
  const auto gestures = screen.Row("gestures", 12).At(BottomRight, {40, 168});
  const std::pair<const char*, const char*> faces[] = {
      {"Wave", "waving_hand"}, {"Clap", "sign_language"}, {"Dance", "celebration"}, {"Point", "back_hand"}};
  Key key = Key::Digit1;
  for (const auto& [gesture, icon] : faces) {
    hud.gestureButtons.push_back(
        {gesture, gestures.IconButton(std::string("gesture") + gesture, icon, Secondary, 64).WithKey(key)});
    key = static_cast<Key>(static_cast<int>(key) + 1);
  }
  hud.CharacterUI->SetActive(false);
}

/// The on-foot camera: over the walker's shoulder, off until the player gets out.
void AddCharacterCamera(Node& scene, CarDashboard& hud) {
  const Ref<Camera> main = scene.FindInChildren<Camera>(Search::All);
  Node& eye = scene.AddChild("CharacterCamera");
  eye.tag = Camera::MainTag;
  auto& camera = eye.Add<Camera>();
  if (main) static_cast<Lens&>(camera) = static_cast<const Lens&>(*main);
  auto& orbit = eye.Add<CharacterOrbitCamera>();
  orbit.followsPlayer = true;
  orbit.camOffset = {0.4f, 0.6f, -3.2f};
  // On foot the world is heard from beside the walker, not from the parked car.
  eye.Add<AudioListener>();
  hud.CharacterCamera = eye;
  eye.SetActive(false);
}

/// A hint's slot: a small panel with a "!" that grows to fit its line.
void HintSlot(const Parent& screen, const char* name, Vec2 anchor, Vec2 at, Ref<CanvasGroup>& back, Ref<Text>& text) {
  const Piece<Image> panel = screen.Panel(name);
  panel.rect.Place(anchor, at, {56, 56});
  panel.rect.pivot = {anchor.x < 0.5f ? 0.f : anchor.x > 0.5f ? 1.f : 0.5f, 0.5f};
  panel->blocksPointer = false;
  back = panel.node.Add<CanvasGroup>();
  text = panel.Label("text", Words::Plain("!"), Body).Fill({.left = 20, .right = 20}).Aligned(Align::Center);
}

}  // namespace

void BuildHints(const ui::Parent& screen, Node& holder, bool slowMotion) {
  auto& hints = holder.Add<CarDashboard_Hints>();
  // Beside the left menu's camera and slow-motion buttons and the right menu's button, each a row of its own, below
  // the totals and the song. The proving ground's slot sits under its title.
  HintSlot(screen, "topLeftHint", TopLeft, {96, -192}, hints.topLeftBack, hints.topLeftText);
  HintSlot(screen, "topRightHint", TopRight, {-96, -132}, hints.topRightBack, hints.topRightText);
  if (slowMotion) HintSlot(screen, "slowMoHint", TopLeft, {96, -264}, hints.slowMoBack, hints.slowMoText);
  HintSlot(screen, "tafjeerHint", Middle, {0, 110}, hints.tafjeerBack, hints.tafjeerText);
  HintSlot(screen, "testDriveHint", TopLeft, {24, -108}, hints.testDriveBack, hints.testDriveText);
}

namespace {

/// The flame beside the speed dial that says the car may do burnouts here.
void BuildBurnoutIcon(const Parent& screen, CarDashboard& hud) {
  const Piece<Image> badge = screen.Shape("BurnOutIcon", Theme::Accent, Theme::Round);
  badge.rect.Place(Bottom, {-210, 128}, {56, 56});
  badge->blocksPointer = false;
  badge.Icon("flame", "whatshot", 34, Colors::White);
  // Edged, as the plaza's pale ground lies behind it.
  badge.Label("label", {"BURNOUT", "تفحيط"}, Small.In(Theme::Accent)).At(Bottom, {0, -26}).Size(120, 22)->outline = 2;
  hud.BurnOutIcon = badge.node;
  hud.BurnOutIcon->SetActive(false);
}

/// The burnout arena's tyre heat, right of the gauges: the wheel, a bar for each rear tyre and the flame over them.
void BuildTyreHeat(const Parent& screen, CarDashboard& hud) {
  const Piece<Image> panel = screen.Panel("TyreHeat");
  panel.rect.Place(Bottom, {250, Theme::Margin + 8}, {200, 88});
  panel->blocksPointer = false;
  // The wheel turns about its middle, and the flame takes its place.
  const Box wheel = panel.Group("tafjeerWheel");
  wheel.rect.Place(Left, {16 + 24, 0}, {48, 48});
  wheel.rect.pivot = {0.5f, 0.5f};
  wheel.Icon("icon", "settings", 44, Theme::QuietText);
  hud.tafjeerWheel = wheel.rect;
  const Box flame = panel.Group("tafjeerFire");
  flame.rect.Place(Left, {16, 0}, {48, 48});
  flame.Icon("icon", "local_fire_department", 48, Theme::Accent);
  hud.tafjeerFire = flame.node.Add<CanvasGroup>();
  const Stack bars = panel.Column("heatBars", 8).At(Right, {16, 0}).Size(112, 52);
  hud.heatBars = bars.node.Add<CanvasGroup>();
  for (const bool left : {true, false}) {
    const Stack row = bars.Row(left ? "left" : "right", 8);
    row.Label("side", Words::Plain(left ? "L" : "R"), Small.In(Theme::QuietText)).Width(16);
    const Piece<Image> bar = row.Bar(left ? "rearLeftHeatLvl" : "rearRightHeatLvl", Theme::Bad).Size(88, 8);
    bar->fillAmount = 0;
    (left ? hud.rearLeftHeatLvl : hud.rearRightHeatLvl) = bar.widget;
  }
}

/// The speed cameras' ticket: a white flash over the screen, and the reading slid out under the camera's icon.
void BindSpeedCameras(Node& scene, const Parent& screen) {
  const Ref<Node> cameras = scene.FindChild(world::SpeedCameras);
  if (!cameras) return;
  const Box ui = screen.Group("SpeedCamUI");
  ui.rect.Place(Right, {-300, 150}, {520, 120});
  const Piece<Image> icon = ui.Shape("camImg", Theme::Bad, Theme::Round);
  icon.rect.Place(Middle, {0, 0}, {88, 88});
  icon.Icon("icon", "photo_camera", 52, Colors::White);
  // Edged in black: the ticket comes up over the sky and the road.
  const Piece<Text> title = ui.Label("camTitle", {"SPEED CAMERA", "كاميرا السرعة"}, Small);
  title.rect.Place(Middle, {120, 37.5f}, {200, 26});
  title->outline = 2;
  const Piece<Text> reading = ui.Label("camSpeed", Words::Plain(""), Display);
  reading.rect.Place(Middle, {-75, -37.5f}, {260, 56});
  reading->outline = 3;
  const Piece<Image> effect = screen.Shape("speedTicketEffect", Colors::White).Fill();
  effect->blocksPointer = false;
  effect->color.a = 0;
  for (const Ref<Node>& point : cameras->Children()) {
    const Ref<SpeedCam> cam = point->Find<SpeedCam>();
    if (!cam) continue;
    cam->speedCamUI = ui.node;
    cam->camImg = icon.rect;
    cam->camTitle = title.rect;
    cam->camSpeed = reading.rect;
    cam->speedText = reading.widget;
    cam->speedTicketEffect = effect.widget;
    SpeedCam& meter = *cam;
    meter.ownCarPassed.Subscribe(&meter, [&meter] {
      meter.StartRoutine(meter.speedTicket());
      meter.ShowUI();
    });
  }
}

/// A line of a chase's tally on the escape and bust cards: an icon that says what is counted (wrecked police cars, the
/// chase's time, as on the chase panel), then the count.
Ref<Text> TallyLine(const Stack& card, const std::string& name, std::string_view icon, const Type& style) {
  const Stack line = card.Row(name + "Line", 8).Aligned(Align::Center).Mirrored();
  line.Icon(name + "Icon", icon, 24, Theme::QuietText);
  const Ref<Text> count = line.Label(name, Words::Plain(""), style).widget;
  count->style.markup = true;
  return count;
}

/// The chase panel at the top left, and the escape and bust cards in the middle of the screen.
void BuildChasePanels(const Parent& screen, const Parent& questions, CarDashboard& hud) {
  auto& chase = screen.node.Add<ChasePanels>();
  chase.RightMenuButton = hud.RightMenuButton;

  const Piece<Image> fade = screen.Shape("BustFade", Theme::Bad).Fill();
  fade->blocksPointer = false;
  chase.BustFade = fade.node.Add<CanvasGroup>();
  chase.BustFade->alpha = 0;

  const Piece<Image> panel = screen.Panel("PoliceChaseUI");
  // Beside the left buttons, clear of the car and of the totals.
  panel.rect.Place(TopLeft, {104, -Theme::Margin}, {340, 124});
  panel.rect.pivot = {0, 1};
  panel->blocksPointer = false;
  chase.PoliceChaseUI = panel.node;
  const Stack rows = panel.Column("rows", 6).Fill({.left = 16, .top = 10, .right = 16, .bottom = 10});
  // Read from the right in Arabic, as the cards are.
  const Stack counts = rows.Row("counts", 16).Mirrored();
  counts.Icon("chasingIcon", "local_police", 24, Theme::Bad);
  chase.PoliceChasingCount = counts.Label("PoliceChasingCount", Words::Plain("0"), Heading);
  counts.Icon("totaledIcon", "car_crash", 24, Theme::Accent);
  chase.PoliceTotaledCount = counts.Label("PoliceTotaledCount", Words::Plain("0"), Heading);
  counts.Spacer();
  chase.ChaseTimeText = counts.Label("ChaseTimeText", Words::Plain(ChaseTime(0)), Heading.In(Theme::Accent));
  chase.ChaseTimeText->style.markup = true;
  const Stack bust = rows.Row("bust", 8).Mirrored();
  bust.Label("bustLabel", {"BUST", "ضبط"}, Small.In(Theme::Bad)).Width(72);
  chase.BustFill = bust.Bar("BustFill", Theme::Bad).Size(220, 8);
  const Stack evade = rows.Row("evade", 8).Mirrored();
  evade.Label("evadeLabel", {"EVADE", "هروب"}, Small.In(Theme::Good)).Width(72);
  chase.EvadeFill = evade.Bar("EvadeFill", Theme::Good).Size(220, 8);
  // The bars fill from where their rows begin; the language is chosen before a play scene is built.
  for (const Ref<Image>& fill : {chase.BustFill, chase.EvadeFill}) {
    fill->fill = IsArabic() ? Image::Fill::FromRight : Image::Fill::FromLeft;
  }
  // Astride the panel's right edge, rising from its foot to its head as the escape fills: the fill moves it up
  // from x 0, so its pivot holds it 8 of its 22 across inside the edge.
  chase.EvadeSiren = panel.Icon("EvadeSiren", "emergency", 22, Theme::Good).At(BottomRight, {0, 0}).rect;
  chase.EvadeSiren->pivot.x = 8.f / 22;

  const Stack escape = screen.Card("EscapeUi", {"ESCAPED", "نجوت من الشرطة"}, 360).At(Middle, {0, 80});
  chase.EscapeUi = escape.node;
  chase.TotaledCountEscape = TallyLine(escape, "TotaledCountEscape", "car_crash", Body);
  chase.PursuitTimerEscape = TallyLine(escape, "PursuitTimerEscape", "timer", Heading);

  const Piece<Image> veil = questions.Veil("BustUi");
  chase.BustUi = veil.node;
  chase.BustGroup = veil.node.Add<CanvasGroup>();
  const Stack card = veil.Card("card", {"BUSTED", "تم القبض عليك"}, 420).At(Middle);
  card.Label("impounded", {"Your car is impounded", "تم حجز سيارتك"}, Body).Aligned(Align::Center);
  chase.TotaledCountBust = TallyLine(card, "TotaledCountBust", "car_crash", Body);
  chase.PursuitTimerBust = TallyLine(card, "PursuitTimerBust", "timer", Heading);
  const Stack buttons = card.Row("buttons", 16);
  chase.BailoutButtonBust = buttons.Button("BailoutButtonBust", {"Bail out", "كفالة"}, Primary, "confirmation_number");
  chase.ContinueButtonBust = buttons.Button("ContinueButtonBust", {"Continue", "متابعة"}, Secondary, "logout");
}

/// The question that the way out asks, in a room or alone: a key pressed by mistake does not end the drive.
void BuildLeaveRoomQuestion(const Parent& screen, CarDashboard& hud) {
  const Words title =
      Rooms::InRoom() ? Words{"LEAVE THE ROOM?", "مغادرة الغرفة؟"} : Words{"LEAVE THE DRIVE?", "إنهاء القيادة؟"};
  const DialogCard question = Dialog(screen, "leaveRoom", title);
  question.Paragraph("message", {"You go back to the main menu.", "ستعود إلى القائمة الرئيسية."}, Body)
      .Aligned(Align::Center);
  const Stack answers = question.Row("answers", 12).Mirrored();
  hud.stayInRoomButton = answers.Button("stay", {"STAY", "البقاء"}, Secondary).Width(0).Grow().widget;
  hud.leaveRoomButton =
      answers.Button("leave", {"LEAVE", "مغادرة"}, Primary).Width(0).Grow().WithKey(Key::Enter).widget;
  question.root.SetActive(false);
  hud.leaveRoomQuestion = question.root;
}

void BuildHud(Node& scene) {
  const auto screen = ui::Screen(scene, "CarDashboard", 10);
  CarDashboard& hud = screen.node.Add<CarDashboard>();
  // The questions lie over the whole HUD, and over what the room, the voice chat and a match add to it after this,
  // so they have a layer of their own; the fade lies over them.
  const Box questions = screen.Group("questions");
  questions.node.Add<Canvas>().sortOrder = 1;
  const Box fadeLayer = screen.Group("fadeLayer");
  fadeLayer.node.Add<Canvas>().sortOrder = 2;
  BuildTotals(screen, hud);
  BuildDriftPoints(screen, hud);
  BuildMenus(screen, hud);
  if (const Ref<ShareScreenshot> share = screen.node.Find<ShareScreenshot>()) BuildShareOverlay(scene, *share);
  // What only the driver sees, under the rest.
  const Box carUi = screen.Group("CarUI");
  hud.CarUI = carUi.node;
  BuildGauges(carUi, hud);
  BuildDrivingControls(screen, carUi, hud);
  BuildWalkingControls(screen, hud);
  BuildHints(screen, screen.node, true);
  BuildChasePanels(screen, questions, hud);
  BuildBurnoutIcon(screen, hud);
  BuildTyreHeat(screen, hud);
  BindSpeedCameras(scene, screen);
  hud.CarCamera = AddCarCameraRig(scene);
  AddCharacterCamera(scene, hud);
  // What the drone mode hides, as walking does: the car's own gauges and controls.
  Node& carUI = *hud.CarUI;
  for (const char* part : {"Gauges", "steering", "pedals", "extras", "Indicators", "BurnOutIcon"}) {
    if (const Ref<Node> found = screen.node.FindChild(part)) found->SetParent(carUI, Keep::LocalPose);
  }
  for (const char* part : {"Gauges", "steering", "tiltSteering", "pedals", "extras", "Indicators"}) {
    if (const Ref<Node> found = carUI.FindChild(part)) hud.DrivingControls.push_back(found);
  }
  BuildDronePanel(scene, screen, hud, carUI);

  const Box fix = screen.Group("FixTiresHolder");
  fix.rect.Place(Middle, {0, -40}, {260, 72});
  fix.node.Add<FixTiresButton>().button = fix.Button("FixTires", {"FIX TYRES", "إصلاح الإطارات"}, Primary).Fill();

  const Box effect = screen.Group("TextEffect");
  effect.rect.Place(Top, {0, -264}, {640, 64});
  hud.TextEffect = effect.node;
  // The band opens from a line to twice its height behind the words as it fades.
  effect.Group("bar").Size(560, 40).At(Middle).Shape("flash", Colors::White.WithAlpha(0), Theme::Corner).Fill();
  const Piece<Text> words = effect.Label("main", Words::Plain(""), Display).Fill().Aligned(Align::Center);
  words->style.markup = true;
  // Readable over the sky, the road and the band alike.
  words->outline = 3;
  words->outlineColor = Theme::Panel.WithAlpha(0.8f);
  effect.Icon("leftArrow", "keyboard_double_arrow_left", 48, Theme::Accent).At(Middle)->color.a = 0;
  effect.Icon("rightArrow", "keyboard_double_arrow_right", 48, Theme::Accent).At(Middle)->color.a = 0;
  effect.node.SetActive(false);

  // Who joined or left the room, slid in at the right edge between the menu's drone button and the get-out button.
  const Piece<Image> banner = screen.Shape("joinedLeft", Colors::White, Theme::Round);
  banner.rect.Place(Right, {0, -8}, {420, 48});
  banner->blocksPointer = false;
  hud.joinedLeftBackImage = banner.widget;
  hud.joinedLeftText =
      banner.Label("text", Words::Plain(""), Body).Fill({.left = 16, .right = 16}).Aligned(Align::Center);
  hud.joinedLeftText->style.markup = false;

  BuildInGameOptions(questions, hud);
  BuildLeaveRoomQuestion(questions, hud);

  const Piece<Image> fade = fadeLayer.Shape("resetFade", Colors::Black).Fill();
  fade->blocksPointer = false;
  hud.resetFade = fade.widget;
}

}  // namespace

void AddPlayScene(Node& scene) {
  GameManager& manager = scene.AddChild("GameManager").Add<GameManager>();
  manager.OW_SpawnPoints = PointsOf(scene, world::SpawnPoints);
  manager.Police_SpawnPoints = PointsOf(scene, world::PoliceSpawnPoints);
  for (const Ref<Node>& ramp : PointsOf(scene, world::Ramps)) {
    if (Ref<Node> lip = ramp->FindChild("RampTrigger")) lip->Add<RampBoostScript>();
  }
  // Started straight in a map, the play brings the hints that the splash screen would have loaded.
  if (!Tips::Instance) AddTips(scene);
  BuildHud(scene);
  AddRoomSocial(scene);
  manager.KingSpawnPoints = PointsOf(scene, KingSpawnPointsGroup);
  if (!manager.KingSpawnPoints.empty()) AddKingMode(scene);
  AddRadio(scene);
}

}  // namespace tavix::content
