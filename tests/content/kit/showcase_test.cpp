// The whole kit over a lit scene. With TAVIX_SHOTS set to a folder, the pictures are kept there to be looked at.
#include <cstdlib>

#include "content/kit/kit.h"
#include "content/makers/mesh_builder.h"
#include "engine/input/feed.h"
#include "engine/ui/inspect.h"
#include "engine/ui/ui_system.h"
#include "game/shell/game_instance.h"
#include "platform/lettering.h"
#include "platform/mesh_renderer.h"
#include "support/drawn_test.h"

namespace tavix {
namespace {

using namespace ui;

void BuildPlaza(Node& scene) {
  content::MeshBuilder mesh;
  mesh.Tint(Color::Hex(0x55575E)).Box({0, -0.5f, 0}, {400, 1, 400});
  mesh.Tint(Color::Hex(0x30343C)).Cylinder({0, 0, 0}, {0, 0.15f, 0}, 2.6f, 48);
  for (int i = -9; i <= 9; ++i) {
    const float height = 8 + 5 * ((i + 9) * 7 % 5);
    mesh.Tint(Color::Hex(0xC9AE88)).Box({i * 13, height / 2, 90 + i * i % 5 * 8}, {9, height, 9});
  }
  scene.AddChild("plaza").Add<MeshRenderer>(mesh.Build(), Material::Lit());
  content::MeshBuilder ball;
  ball.Sphere({0, 1.25f, 0}, 1.1f, 48);
  scene.AddChild("ball").Add<MeshRenderer>(ball.Build(), Material::Paint(Theme::Accent));

  const auto sign = Sign(scene.AddChild("post", {0, 3, 0}, Euler(0, 20, 0)), "sign", {240, 72}, 110);
  sign.Panel("board").Label("words", {"DRIFT PLAZA", "ساحة التفحيط"}, Heading).Aligned(Align::Center);
}

void BuildTopBar(const Parent& screen) {
  const auto title = screen.Row("title", 16).At(TopLeft);
  title.IconButton("back", "arrow_back").WithKey(Key::Escape);
  title.Label("heading", Words::Key("garage adjust"), Heading);
  const auto wallet = screen.Row("wallet").At(TopRight);
  wallet.Counter("coins", "attach_money", Theme::Coins)->text = "128,400";
  wallet.Counter("blueCoins", "diamond", Theme::BlueCoins)->text = "75";
  wallet.IconButton("store", "shopping_cart");
}

void BuildTuning(const Parent& screen) {
  const auto card = screen.Card("tuning", {"SUSPENSION", "نظام التعليق"}, 420).At(TopRight, {24, 104});
  const auto tabs = card.Row("axles");
  tabs.Tab("front", Words::Key("front")).Grow();
  tabs.Tab("rear", Words::Key("rear")).Grow();
  const Choice all = tabs.Tab("all", Words::Key("all"));
  all.Grow();
  all.on.SetActive(true);
  card.Setting({"Stiffness", "الصلابة"}).Slider("stiffness")->SetValue(0.65f);
  card.Setting({"Rims", "الجنوط"}).Steps("rims")->text = "3 / 20";
  card.Setting({"Traction help", "مساعد الثبات"}).Toggle("traction")->SetOn(true);
  card.Setting({"Country", "الدولة"})
      .Dropdown("country")
      ->SetOptions({"🇯🇴 Jordan", "🇸🇦 Saudi Arabia", "🇰🇼 Kuwait", "🇴🇲 Oman", "🇶🇦 Qatar"});
  card.Field("preset", {"Name this preset", "اكتب اسم الإعداد"});
}

void BuildEdges(const Parent& screen) {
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
  strip.content.Tile("adjust", {"Adjust", "تعديل"}, IconSprite("tune")).on.SetActive(true);
  strip.content.Tile("paint", {"Paint", "الطلاء"}, IconSprite("format_paint"));
  strip.content.Tile("plates", {"Number plates of all countries", "لوحات جميع الدول"},
                     MakeSprite(std::make_shared<Texture>(TextPicture("15-123"))));
  strip.content.Tile("smoke", {"Smoke", "الدخان"}, EmojiSprite("🔥"));
  strip.content.Tile("lights", {"Underlight", "الإضاءة"}, IconSprite("lightbulb"));
  strip.content.Tile("glass", {"Glass", "الزجاج"}, IconSprite("window"));

  const auto actions = screen.Row("actions", 16).At(BottomRight, {24, 36});
  actions.Button("sell", {"SELL", "بيع"}, Danger)->interactable = false;
  actions.Button("drive", {"TEST DRIVE", "تجربة القيادة"}, Primary, "sports_score").WithKey(Key::Enter);
}

Node& BuildDialog(const Parent& screen) {
  const DialogCard dialog = Dialog(screen, "dialog", {"Leave the race?", "مغادرة السباق؟"});
  const Words warning{"You will lose your place, and the coins that you have won in this race so far.",
                      "سوف تخسر مركزك وجميع العملات التي ربحتها في هذا السباق حتى الآن، هل أنت متأكد؟"};
  dialog.Paragraph("message", warning, Body.In(Theme::QuietText)).Aligned(Align::Center);
  const auto answers = dialog.Row("answers", 16);
  answers.Button("stay", {"STAY AND FINISH THE WHOLE RACE", "البقاء"}).Width(0).Grow();
  answers.Button("leave", {"LEAVE", "مغادرة"}, Primary).Width(0).Grow();
  dialog.root.SetActive(false);
  return dialog.root;
}

class Showcase : public DrawnTest, public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  Showcase() : DrawnTest(GetParam().first, GetParam().second) {
    loop.Add<engine::UiSystem>();
    GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::English);
    AddCamera({0.4f, 2.2f, -8}, {0.4f, 1.3f, 0});
    AddLighting("Dusk");
    BuildPlaza(scene);
    for (const auto build : {BuildTopBar, BuildTuning, BuildEdges}) build(screen);
    RunFrames();
  }

  static engine::VisibleWidget Named(std::string_view name) {
    for (const auto& widget : engine::VisibleWidgets()) {
      if (widget.name == name) return widget;
    }
    ADD_FAILURE() << name << " is not on the screen";
    return {};
  }
  void Tap(std::string_view name) {
    input.MovePointer(Named(name).rect.Center());
    input.PressPointer(true);
    input.PressPointer(false);
    RunFrames(3);
  }
  static Picture Shoot(std::string_view name) {
    Picture picture = CaptureScreen();
    if (const char* folder = std::getenv("TAVIX_SHOTS"))
      SavePng(picture, fmt::format("{}/{}-{}.png", folder, name, picture.width));
    return picture;
  }

  engine::InputFeed& input = loop.Add<engine::InputFeed>();
  Node& scene = Node::Create("scene");
  Parent screen = ui::Screen(scene, "screen");
};

TEST_P(Showcase, IsDrawnWorksAndFollowsTheLanguage) {
  const Picture english = Shoot("english");
  const Vec2 onPrimary = Named("drive").rect.min + Vec2(8, Named("drive").rect.Size().y / 2);
  const Color32 pixel = english.At(onPrimary.x, english.height - onPrimary.y);
  EXPECT_TRUE(pixel.r > 200 && pixel.b < 70) << "the accent";
  EXPECT_LT(Named("front").rect.min.x, Named("rear").rect.min.x);

  GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::Arabic);
  EXPECT_EQ(Named("grip").text, Arabic::ToDisplay("الثبات 😎"));
  EXPECT_GT(Named("front").rect.min.x, Named("rear").rect.min.x);
  Tap("preset");
  input.TypeText("تفحيط السلام");
  RunFrames();
  Shoot("arabic");

  Tap("country");
  Shoot("dropdown");
  Dropdown& country = Named("country").node->Get<Dropdown>();
  country.rows->Child(2).name = "third";
  Tap("third");
  EXPECT_EQ(country.Index(), 2);
  EXPECT_FALSE(country.IsOpen());

  Node& dialog = BuildDialog(screen);
  dialog.SetActive(true);
  Shoot("dialog");
  EXPECT_EQ(engine::WidgetAt(onPrimary), &dialog);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Showcase,
                         testing::Values(std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2100, 900}));

}  // namespace
}  // namespace tavix
