/*
 * Puts the scene together in one pass: settings, camera and light, then the plaza, then the
 * widgets on a single canvas. One ShowcaseAnswers component on that canvas goes through the widget
 * builders, which store in it the controls that it answers and the dialog that it opens. Its
 * OnStart follows those references without a null check, so the builders have to fill them before
 * it runs. The two plate panels stay outside this arrangement and are opened by buttons wired at
 * the end.
 */
#include "content/scenes/showcase.h"

#include <cmath>

#include "content/cars/car_looks.h"
#include "content/kit/kit.h"
#include "content/makers/mesh_builder.h"
#include "content/plates/plate_screens.h"
#include "game/plates/plate_panel.h"
#include "game/shell/game_instance.h"
#include "platform/blob_shadow.h"
#include "platform/camera.h"
#include "platform/environment.h"
#include "platform/lettering.h"
#include "platform/mesh_renderer.h"
#include "platform/scene.h"

namespace tavix::content {
namespace {

using namespace ui;

/// Answers the showcase's controls, and logs what they did so that a test outside the process can see it.
class ShowcaseAnswers : public Component {
 public:
  Ref<tavix::Button> drive, stay, leave, language;
  Ref<TextField> preset;
  Ref<Node> dialog;

 private:
  void OnStart() override {
    drive->onClick.Subscribe(this, [this] { ShowDialog(true); });
    stay->onClick.Subscribe(this, [this] { ShowDialog(false); });
    leave->onClick.Subscribe(this, [this] { ShowDialog(false); });
    language->onClick.Subscribe(this, [] {
      // Read before the change, so the log line below names the opposite language: coming from
      // Arabic, it says English.
      const bool arabic = GameInstance::playerSettings.language == PlayerSettings::Language::Arabic;
      GameInstance::playerSettings.ChangeLanguage(arabic ? PlayerSettings::Language::English
                                                         : PlayerSettings::Language::Arabic);
      Log::Info("Showcase: the language is now {}", arabic ? "English" : "Arabic");
    });
    preset->onSubmit.Subscribe(this, [](const std::string& name) { Log::Info("Showcase: preset named {}", name); });
  }

  void ShowDialog(bool shown) {
    dialog->SetActive(shown);
    Log::Info("Showcase: the dialog is {}", shown ? "open" : "closed");
  }
};

// Gathers the solid shapes and the glowing ones in separate builders, because each mesh here takes
// a single material. The lamp heads join the lit panes in `windows`, so that mesh is built only
// after the lamp loop.
void BuildPlaza(Node& scene) {
  MeshBuilder ground, windows;
  // Boxes are given by centre and size: one unit thick and centred at -0.5, the slab has its top
  // at y = 0.
  ground.Tint(Color::Hex(0x62656D)).Box({0, -0.5f, 0}, {400, 1, 400});
  ground.Tint(Color::Hex(0x7A7C82)).Cylinder({0, 0, 0}, {0, 0.08f, 0}, 3.6f, 64);
  for (int i = -6; i <= 6; ++i) ground.Tint(Color::Hex(0xE8E2D4)).Box({i * 4.f, 0.01f, 9}, {2, 0.02f, 0.18f});
  for (int i = -9; i <= 9; ++i) {
    // Remainders make the skyline look irregular yet come out the same on each run. Heights run
    // from 10 to 34, and depths are 70, 79 or 106: for i = -8, 7 % 5 is 2 and the height 22, while
    // 64 % 5 is 4 and the depth 106. Adding 9 keeps the first remainder from going negative.
    const float height = 10 + 6 * ((i + 9) * 7 % 5), depth = 70 + i * i % 5 * 9;
    const Vec3 middle{i * 14.f, height / 2, depth};
    ground.Tint(Color::Hex(i % 3 ? 0xC9AE88 : 0x8A96A6)).Box(middle, {10, height, 10});
    // Bands of glass on the face toward the plaza, a few of them lit.
    for (float floor = 2; floor + 1.5f < height; floor += 3) {
      // For i = 2 the band at 2 gives 12, a multiple of four, and is lit; the next, at 5, gives 15
      // and stays dark. The pane is centred 5.02 before the tower's middle, just past its half
      // depth of 5, so the glass stands out from the wall.
      const bool lit = (i * 5 + static_cast<int>(floor)) % 4 == 0;
      (lit ? windows : ground).Tint(lit ? Color::Hex(0xFFC27A) : Color::Hex(0x1C2533));
      (lit ? windows : ground).Box({middle.x, floor, depth - 5.02f}, {8, 1.4f, 0.05f});
    }
  }
  auto& floor = scene.AddChild("plaza").Add<MeshRenderer>(ground.Build(), Material::Lit());
  // The towers belong to this mesh too, so they cast no shadow either.
  floor.castsShadow = false;

  // Lamp posts and a row of barriers near the car, to throw long shadows over the plaza.
  MeshBuilder street;
  for (const float x : {-7.f, 7.f}) {
    for (const float z : {12.f, 26.f}) {
      street.Tint(Color::Hex(0x2A2E36)).Cylinder({x, 0, z}, {x, 6, z}, 0.12f);
      // copysign turns the arm toward the middle from both sides: for x = 7 its centre is at 6.4,
      // for x = -7 at -6.4. The lamp head hangs from its underside, the two meeting at y = 5.94.
      street.Box({x - 0.6f * std::copysign(1.f, x), 6, z}, {1.4f, 0.12f, 0.2f});
      windows.Tint(Color::Hex(0xFFD9A0)).Box({x - 1.1f * std::copysign(1.f, x), 5.9f, z}, {0.5f, 0.08f, 0.3f});
    }
  }
  // Blocks 1.5 wide at steps of 1.6 leave gaps of 0.1. A negative odd i has the remainder -1,
  // which still counts as true, so the colours alternate across zero.
  for (int i = -5; i <= 5; ++i) {
    street.Tint(i % 2 ? Color::Hex(0xE8E2D4) : Theme::Accent)
        .BevelledBox({i * 1.6f, 0.35f, 6}, {1.5f, 0.7f, 0.4f}, 0.06f);
  }
  scene.AddChild("street").Add<MeshRenderer>(street.Build(), Material::Lit());
  scene.AddChild("windows").Add<MeshRenderer>(windows.Build(), Material::Glow());

  // Raised by 0.08 to stand on top of the disc. If the named car isn't found, the first of the
  // list takes its place, so the list must not be empty.
  Node& stand = scene.AddChild("car", {0, 0.08f, 0}, Euler(0, 210, 0));
  // The falcon, as the card beside it says.
  const CarSpec& car = FindCar("Audi_R8_13") ? *FindCar("Audi_R8_13") : AllCars().front();
  stand.Add<BlobShadow>().size = {car.design.width + 0.7f, car.design.length + 0.6f};
  AddDisplayCar(stand, car);

  const auto sign = Sign(scene.AddChild("post", {-4.2f, 2.6f, 4}, Euler(0, -15, 0)), "sign", {260, 72}, 70);
  sign.Panel("board").Label("words", {"DRIFT PLAZA", "ساحة التفحيط"}, Heading).Aligned(Align::Center);
}

void BuildTopBar(const Parent& screen, ShowcaseAnswers& answers) {
  const auto title = screen.Row("title", 16).At(TopLeft);
  title.IconButton("back", "arrow_back").WithKey(Key::Escape);
  title.Label("heading", Words::Key("garage adjust"), Heading);
  const auto wallet = screen.Row("wallet").At(TopRight);
  wallet.Counter("coins", "attach_money", Theme::Coins)->text = "128,400";
  wallet.Counter("blueCoins", "diamond", Theme::BlueCoins)->text = "75";
  answers.language = wallet.IconButton("language", "translate");
}

void BuildTuning(const Parent& screen, ShowcaseAnswers& answers) {
  const auto card = screen.Card("tuning", {"SUSPENSION", "نظام التعليق"}, 420).At(TopRight, {24, 104});
  const auto tabs = card.Row("axles");
  tabs.Tab("front", Words::Key("front")).Grow();
  tabs.Tab("rear", Words::Key("rear")).Grow();
  const Choice all = tabs.Tab("all", Words::Key("all"));
  all.Grow();
  // Shows this tab as the chosen one from the start.
  all.on.SetActive(true);
  card.Setting({"Stiffness", "الصلابة"}).Slider("stiffness")->SetValue(0.65f);
  card.Setting({"Rims", "الجنوط"}).Steps("rims")->text = "3 / 20";
  card.Setting({"Traction help", "مساعد الثبات"}).Toggle("traction")->SetOn(true);
  card.Setting({"Country", "الدولة"})
      .Dropdown("country")
      ->SetOptions({"🇯🇴 Jordan", "🇸🇦 Saudi Arabia", "🇰🇼 Kuwait", "🇴🇲 Oman", "🇶🇦 Qatar"});
  answers.preset = card.Field("preset", {"Name this preset", "اكتب اسم الإعداد"});
}

void BuildEdges(const Parent& screen, ShowcaseAnswers& answers) {
  const auto stats = screen.Card("stats", {}, 264).At(TopLeft, {24, 104});
  const auto name = stats.Row("name");
  name.Label("car", {"Saqr GT", "صقر GT"}, Heading).Grow();
  name.Badge("new", {"NEW", "جديد"});
  stats.Label("speed", {"Top speed", "السرعة القصوى"}, Small);
  stats.Bar("speedBar")->fillAmount = 0.8f;
  stats.Label("grip", {"Grip 😎", "الثبات 😎"}, Small);
  stats.Bar("gripBar", Theme::BlueCoins)->fillAmount = 0.45f;

  const Dial gauge = screen.Gauge("kmh", {"KM/H", "كم/س"});
  gauge.At(BottomLeft, {24, 190});
  gauge->fillAmount = 0.72f;
  gauge.value.text = "186";
  screen.Joystick("stick", 144).At(BottomLeft, {216, 190});

  const Scroller strip = screen.Strip("parts");
  strip.Size(720, 140).At(BottomLeft);
  // Tiles go into the strip's content, the part that scrolls, and not into the strip itself.
  strip.content.Tile("adjust", {"Adjust", "تعديل"}, IconSprite("tune")).on.SetActive(true);
  strip.content.Tile("paint", {"Paint", "الطلاء"}, IconSprite("format_paint"));
  strip.content.Tile("plates", {"Number plates of all countries", "لوحات جميع الدول"},
                     MakeSprite(std::make_shared<Texture>(TextPicture("15-123"))));
  strip.content.Tile("smoke", {"Smoke", "الدخان"}, EmojiSprite("🔥"));
  strip.content.Tile("lights", {"Underlight", "الإضاءة"}, IconSprite("lightbulb"));
  strip.content.Tile("glass", {"Glass", "الزجاج"}, IconSprite("window"));

  const auto actions = screen.Row("actions", 16).At(BottomRight, {24, 36});
  actions.Button("sell", {"SELL", "بيع"}, Danger)->interactable = false;
  answers.drive = actions.Button("drive", {"TEST DRIVE", "تجربة القيادة"}, Primary, "sports_score").WithKey(Key::Enter);
}

void BuildDialog(const Parent& screen, ShowcaseAnswers& answers) {
  const DialogCard dialog = Dialog(screen, "dialog", {"Leave the race?", "مغادرة السباق؟"});
  const Words warning{"You will lose your place, and the coins that you have won in this race so far.",
                      "سوف تخسر مركزك وجميع العملات التي ربحتها في هذا السباق حتى الآن، هل أنت متأكد؟"};
  dialog.Paragraph("message", warning, Body.In(Theme::QuietText)).Aligned(Align::Center);
  const auto answerRow = dialog.Row("answers", 16);
  // From a base width of zero, both buttons grow to equal shares of the row, however much longer
  // the first label is.
  answers.stay = answerRow.Button("stay", {"STAY AND FINISH THE WHOLE RACE", "البقاء"}).Width(0).Grow();
  answers.leave = answerRow.Button("leave", {"LEAVE", "مغادرة"}, Primary).Width(0).Grow();
  answers.dialog = dialog.root;
  // Starts hidden; the root stored above is what ShowDialog switches on and off.
  dialog.root.SetActive(false);
}

}  // namespace

void BuildShowcase(Node& scene) {
  // Kept for the whole run from the splash on; this copy serves a game that starts here, with the stored settings.
  scene.AddChild("GameInstance").Add<GameInstance>();
  Node& camera = scene.AddChild("Camera", {2.3f, 1.8f, -6.4f});
  camera.tag = Camera::MainTag;
  camera.LookAt({0.5f, 0.8f, 0});
  camera.Add<Camera>();
  Lighting lighting = Lighting::Named("Dusk");
  // Low and from the left, so that the shadows fall across the plaza in plain view.
  lighting.sunRotation = Euler(26, 100, 0);
  Node& light = scene.AddChild("Lighting");
  lighting.AddSun(light);
  light.Add<Environment>(lighting);
  BuildPlaza(scene);

  Node& canvas = scene.AddChild("Canvas");
  auto& answers = canvas.Add<ShowcaseAnswers>();
  const Parent screen = ui::Screen(canvas, "screen");
  BuildTopBar(screen, answers);
  BuildTuning(screen, answers);
  BuildEdges(screen, answers);
  BuildDialog(screen, answers);
  BuildPlateWall(screen);
  BuildShopAlone(screen);
  const auto plates = screen.Row("plateViews", 12).At(BottomLeft);
  // The panels are looked up by name, so BuildPlateWall and BuildShopAlone must have run and these
  // names must match theirs. The lambdas capture the references by value, because these locals are
  // gone when a button is pressed.
  const Ref<Node> wall = screen.node.FindChild("PlateWall"), shop = screen.node.FindChild("LicenseStore");
  plates.IconButton("showPlates", "pin")->onClick.Subscribe(answers, [wall] { wall->Find<PlatePanel>()->Open(); });
  plates.IconButton("showShop", "storefront")->onClick.Subscribe(answers, [shop] { shop->Find<PlatePanel>()->Open(); });
}

void RegisterShowcase() { Scene::Register("Showcase", BuildShowcase); }

}  // namespace tavix::content
