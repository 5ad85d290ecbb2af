// The logo scene: the studio's mark, then the game's.
#include <cmath>

#include "content/kit/kit.h"
#include "content/makers/painter.h"
#include "content/scenes/startup/startup.h"
#include "game/shell/startup/splash_screen_video.h"
#include "platform/scene.h"

namespace tavix::content {
namespace {

using namespace ui;

/// The dune's ridge where it crosses the disc, closed along the disc's rim below it.
Outline DuneInDisc(Vec2 center, float radius) {
  // In the pixels of the 256-pixel mark, from left to right. Both ends lie outside the disc, about
  // 120 and 112 from its centre against a radius of 110, so the ridge crosses the rim on each
  // side.
  const Outline ridge{{16, 170}, {90, 132}, {150, 150}, {240, 118}};
  constexpr int Steps = 24;
  Outline dune;
  for (std::size_t i = 0; i + 1 < ridge.size(); ++i) {
    for (int step = 0; step < Steps; ++step) {
      // The fraction stops at 23/24, so a corner shared by two stretches is added once, as the
      // start of the second. The very last corner is never sampled, which costs nothing while it
      // lies outside the disc.
      const Vec2 point = Lerp(ridge[i], ridge[i + 1], static_cast<float>(step) / Steps);
      if (Distance(point, center) < radius) dune.push_back(point);
    }
  }
  const auto angle = [center](Vec2 point) { return Degrees(std::atan2(point.y - center.y, point.x - center.x)); };
  // Runs from the ridge's right end back to its left, closing the outline without crossing it. For
  // the studio's mark that is from about -5 to 160 degrees, through 90, the side of larger y. A
  // left end with a smaller y than the centre would have a negative angle and break this. At least
  // one sample must fall inside the disc, or there is no front or back to read.
  for (const Vec2 point : Arc(center, radius, angle(dune.back()), angle(dune.front()), 48)) dune.push_back(point);
  return dune;
}

/// A dune under a low sun: the studio's mark.
TexturePtr PaintStudioMark() {
  constexpr float Size = 256;
  Painter mark(Size, Size);
  const Vec2 center{Size / 2, Size / 2};
  mark.Circle(center, 110, RadialGradient(center, 110, Color::Hex(0xFFB35C), Theme::Accent));
  // Takes the same centre and radius as the disc above, so the dune ends at the disc's rim.
  mark.Polygon(DuneInDisc(center, 110), Color::Hex(0x2A1C14));
  mark.Ring(center, 118, 4, Theme::Text.WithAlpha(0.9f));
  return mark.Build();
}

/// Two arcs of tyre marks round a drifting car's line: the game's mark.
TexturePtr PaintGameMark() {
  constexpr float Size = 256;
  Painter mark(Size, Size);
  const Vec2 center{Size / 2, Size * 0.62f};
  mark.Stroke(Arc(center, 96, 200, 340, 32), 14, Theme::Accent);
  mark.Stroke(Arc(center, 70, 205, 335, 32), 10, Theme::Accent.WithAlpha(0.6f));
  mark.Polygon({{96, 92}, {168, 92}, {186, 122}, {78, 122}}, Theme::Text);
  mark.Circle({104, 124}, 12, Theme::Sunken);
  mark.Circle({160, 124}, 12, Theme::Sunken);
  return mark.Build();
}

// Builds one logo column and returns its group, which the caller hands to the component that shows
// the logos.
CanvasGroup& AddLogo(const Parent& screen, std::string name, TexturePtr mark, const Words& title, const Words& line) {
  const Stack logo = screen.Column(std::move(name), 12).At(Middle).Aligned(Align::Center);
  CanvasGroup& group = logo.node.Add<CanvasGroup>();
  // Both logos stand in the middle of the same screen, so each starts fully clear and is shown by
  // raising its group's alpha.
  group.alpha = 0;
  logo.Picture("mark", MakeSprite(std::move(mark))).Size(200, 200);
  logo.Label("title", title, Display).Aligned(Align::Center)->style.letterSpacing = 6;
  logo.Label("line", line, Small).Aligned(Align::Center)->style.letterSpacing = 2;
  return group;
}

void BuildLogos(Node& scene) {
  const auto screen = ui::Screen(scene, "Logos");
  screen.Shape("night", Colors::White).Fill()->gradient = Image::Gradient{Color::Hex(0x141A28), Theme::Sunken};
  auto& logos = scene.AddChild("SplashScreenVideo").Add<SplashScreenVideo>();
  logos.firstLogo = AddLogo(screen, "firstLogo", PaintStudioMark(), Words::Plain("SAHRA WORKS"),
                            {"GAMES FROM THE GULF", "ألعاب من الخليج"});
  logos.secondLogo = AddLogo(screen, "secondLogo", PaintGameMark(), Words::Plain("TAVIX"),
                             {"DRIFT  ·  RACE  ·  SHOW OFF", "فحّط  ·  سابق  ·  استعرض"});
}

}  // namespace

void RegisterLogoScene() { Scene::Register("Logos", BuildLogos); }

}  // namespace tavix::content
