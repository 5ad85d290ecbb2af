// The whole kit over a lit scene. With TAVIX_SHOTS set to a folder, the pictures are kept there to be looked at.
#include "content/scenes/showcase.h"

#include <array>
#include <cstdlib>

#include "content/kit/kit.h"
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

// The parameter is the width and height of the screen, so each test runs once for every shape
// listed at the end.
class Showcase : public DrawnTest, public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  Showcase() : DrawnTest(GetParam().first, GetParam().second) {
    // The member initialisers below run before this body, so the input feed joins the loop ahead
    // of the UI system and the scene node already exists when it is filled.
    loop.Add<engine::UiSystem>();
    content::BuildShowcase(scene);
    // The settings are static and outlive a test, and both tests finish in Arabic, so each one has
    // to go back to English first.
    GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::English);
    RunFrames();
  }

  // The first visible widget of that name wins. A miss marks the test as failed but does not stop
  // it, and the caller goes on with an empty widget.
  static engine::VisibleWidget Named(std::string_view name) {
    for (const auto& widget : engine::VisibleWidgets()) {
      if (widget.name == name) return widget;
    }
    ADD_FAILURE() << name << " is not on the screen";
    return {};
  }
  void Tap(std::string_view name) {
    input.MovePointer(Named(name).rect.Center());
    // Press and release both go in before a frame runs, and the caller looks at the outcome only
    // after three frames.
    input.PressPointer(true);
    input.PressPointer(false);
    RunFrames(3);
  }
  static Picture Shoot(std::string_view name) {
    Picture picture = CaptureScreen();
    // The capture happens either way; only the saving depends on the variable. The width in the
    // file name keeps the shapes from overwriting each other's pictures, so a new shape needs a
    // width of its own.
    if (const char* folder = std::getenv("TAVIX_SHOTS"))
      SavePng(picture, fmt::format("{}/{}-{}.png", folder, name, picture.width));
    return picture;
  }

  engine::InputFeed& input = loop.Add<engine::InputFeed>();
  Node& scene = Node::Create("scene");
};

TEST_P(Showcase, IsDrawnWorksAndFollowsTheLanguage) {
  const Picture english = Shoot("english");
  // A point 8 in from the left edge at half height, well away from the middle of the button.
  const Vec2 onPrimary = Named("drive").rect.min + Vec2(8, Named("drive").rect.Size().y / 2);
  // Widgets measure y from the opposite edge to the picture's rows: at a height of 768, a widget y
  // of 100 is read at 668.
  const Color32 pixel = english.At(onPrimary.x, english.height - onPrimary.y);
  EXPECT_TRUE(pixel.r > 200 && pixel.b < 70) << "the accent";
  EXPECT_LT(Named("front").rect.min.x, Named("rear").rect.min.x);

  GameInstance::playerSettings.ChangeLanguage(PlayerSettings::Language::Arabic);
  // No frame runs between the change of language and these two checks, so the text and the places
  // must be right as soon as they are read.
  EXPECT_EQ(Named("grip").text, Arabic::ToDisplay("الثبات 😎"));
  EXPECT_GT(Named("front").rect.min.x, Named("rear").rect.min.x);
  // The tap comes first so that the typed text has a field to go to. What was typed is judged from
  // the picture alone.
  Tap("preset");
  input.TypeText("تفحيط السلام");
  RunFrames();
  Shoot("arabic");

  Tap("country");
  Shoot("dropdown");
  Dropdown& country = Named("country").node->Get<Dropdown>();
  // Tap finds widgets by name, so the row is given one that nothing else answers to. Child(2) is
  // the third row, hence the index of 2 below.
  country.rows->Child(2).name = "third";
  Tap("third");
  EXPECT_EQ(country.Index(), 2);
  EXPECT_FALSE(country.IsOpen());

  Tap("drive");
  Shoot("dialog");
  // The point was taken in the English layout but still serves here: with the dialog open, the
  // widget named "dialog" must be the one found there, whatever lies beneath.
  const Ref<Node> veil = engine::WidgetAt(onPrimary);
  ASSERT_TRUE(veil);
  EXPECT_EQ(veil->name, "dialog");
  Tap("leave");
  // The reference is kept from before the tap, so this compares against the very same node and not
  // just its name.
  EXPECT_NE(engine::WidgetAt(onPrimary), veil);
}

/// Steppers and strips run the way the reading does: "previous" at its start, pointing there, and a strip from its
/// start, whether its row overflows or fits.
TEST_P(Showcase, SteppersStripsAndArrowsGoTheWayTheReadingDoes) {
  const Stack extra = ui::Screen(scene, "extra", 6).Row("extra").At(Top);
  // Three cases: a button with words, an icon told to follow the reading, and an icon left as it
  // is. The last two both start on the right key, so any later difference comes from AlongReading.
  extra.Button("onward", {"NEXT", "التالي"}, Primary, "arrow_forward");
  extra.IconButton("page", "chevron_right").AlongReading().WithKey(Key::Right);
  extra.IconButton("steer", "arrow_forward").WithKey(Key::Right);
  const Scroller few = ui::Screen(scene, "few", 5).Strip("few");
  few.Size(600, 150).At(Middle);
  few.content.Tile("lone", {"Lone", "وحيد"}, IconSprite("tune"));
  RunFrames();
  const auto arrow = [](std::string_view name) {
    return Named(name).node->FindChild("icon")->Get<Image>().sprite->name;
  };
  // Gaps to the left and right of the first tile in the long strip, then the same for the lone
  // tile. They are measured at each call, so call it only after the frames that follow a change of
  // language.
  const auto edges = [&] {
    const Rect parts = Named("parts").rect, adjust = Named("adjust").rect, window = few.rect.WindowRect();
    return std::array{adjust.min.x - parts.min.x, parts.max.x - adjust.max.x, Named("lone").rect.min.x - window.min.x,
                      window.max.x - Named("lone").rect.max.x};
  };
  for (const auto language : {PlayerSettings::Language::English, PlayerSettings::Language::Arabic}) {
    const bool arabic = language == PlayerSettings::Language::Arabic;
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    GameInstance::playerSettings.ChangeLanguage(language);
    RunFrames();
    // One comparison covers both languages: "previous" must be on the right exactly when the
    // language is Arabic.
    EXPECT_EQ(Named("rimsPrevious").rect.min.x > Named("rimsNext").rect.min.x, arabic);
    EXPECT_EQ(arrow("rimsPrevious"), arabic ? "chevron_right" : "chevron_left");
    EXPECT_EQ(arrow("rimsNext"), arabic ? "chevron_left" : "chevron_right");
    EXPECT_EQ(arrow("onward"), arabic ? "arrow_back" : "arrow_forward") << "a button with words turns by itself";
    EXPECT_EQ(arrow("page"), arabic ? "chevron_left" : "chevron_right");
    EXPECT_EQ(arrow("steer"), "arrow_forward") << "a way on the screen stays";
    // The arrow key of a button that turns is the one pointing to the side the button stands on.
    const auto key = [](std::string_view name) {
      return std::pair{Named(name).node->Get<Control>().keys.at(0),
                       Named(name).node->FindChild("keyBadge/key")->Get<Text>().text};
    };
    using Bound = std::pair<Key, std::string>;
    // The key and the glyph on its badge are compared as a pair, so a button that changes one
    // without the other fails.
    const Bound left{Key::Left, IconText("arrow_back")}, right{Key::Right, IconText("arrow_forward")};
    EXPECT_EQ(key("page"), arabic ? left : right);
    EXPECT_EQ(key("steer"), right);
    const auto [overflowStart, overflowEnd, fitStart, fitEnd] = edges();
    // Arabic starts at the right, so there the right-hand gap must be the small one.
    EXPECT_LT(arabic ? overflowEnd : overflowStart, 20) << "the first tile of a long strip";
    EXPECT_LT(arabic ? fitEnd : fitStart, 20) << "a lone tile";
    // A centred tile would have equal gaps; one under 20 and the other over 300 shows that it sits
    // at the start.
    EXPECT_GT(arabic ? fitStart : fitEnd, 300);
  }
  Shoot("arabic-strips");
}

// Proportions of 4:3, 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Shapes, Showcase,
                         testing::Values(std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2100, 900}));

}  // namespace
}  // namespace tavix
