// The loading overlay, with its pictures, tip and progress bar, and the tips holder that it reads.
#include "game/shell/loading/loading_overlay.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "content/kit/kit.h"
#include "content/scenes/startup/startup.h"
#include "game/shell/loading/loading_screen_animation.h"
#include "game/shell/loading/tips.h"
#include "platform/assets.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr int OverlayOrder = 100;  // Over every scene; the message box lies above it.
// The animation takes this as its x and y, and every picture overhangs its group by twice as much,
// 20 units on each side. Keep the two tied together: a longer travel with the old overhang could
// bring a picture's edge into view.
constexpr float Pan = 10;

}  // namespace

// Quick tips take every row of their table, while a hint is kept only when its place is known.
// Both lists keep the order of the rows.
void AddTips(Node& scene) {
  Tips& tips = scene.AddChild("Tips").Add<Tips>();
  for (const TableRow& row : ReadTable("tables/tips.txt")) {
    const Bilingual<std::string> texts = BothLanguages(row.Text("english"), row.Text("arabic"));
    tips.QuickTips.push_back({row.Text("name"), texts[0], texts[1]});
  }
  // The position in this list is cast to Hint_Type, so the order must follow the enumerators:
  // SlowMo, at position 2, becomes the type whose value is 2.
  constexpr std::array<std::string_view, 5> Places{"TopLeft", "TopRight", "SlowMo", "Tafjeer", "TestDrive"};
  for (const TableRow& row : ReadTable("tables/hints.txt")) {
    const auto place = std::ranges::find(Places, row.Text("place"));
    // A row with an unknown place is dropped silently; the cast below would otherwise turn it into
    // 5, one past the last place.
    if (place == Places.end()) continue;
    const auto type = static_cast<Hint_Type>(place - Places.begin());
    // Read before the push, so the size is the index that this row is about to get: after three
    // kept hints it is 3. Dropped rows do not count, and if several rows have this type the last
    // one wins.
    if (type == Hint_Type::Tafjeer) tips.TafjeerIndex = static_cast<int>(tips.InGameHints.size());
    const Bilingual<std::string> texts = BothLanguages(row.Text("english"), row.Text("arabic"));
    tips.InGameHints.push_back({row.Text("name"), type, texts[0], texts[1]});
  }
}

void AddLoadingOverlay(Node& scene) {
  const auto canvas = ui::Screen(scene, "LoadingOverlay", OverlayOrder);
  LoadingOverlay& overlay = canvas.node.Add<LoadingOverlay>();
  const Box panel = canvas.Group("panel").Hidden();
  overlay.parentPanel = panel.node.Add<CanvasGroup>();
  // Fills the panel and takes the pointer, so that presses do not reach the scene behind while the
  // panel is shown.
  panel.Shape("base", Theme::Sunken).Fill()->blocksPointer = true;

  const Box pictures = panel.Group("pictures");
  auto& animation = pictures.node.Add<LoadingScreenAnimation>();
  animation.x = animation.y = Pan;
  for (int view = 0; view < BackdropCount; ++view) {
    const auto picture = pictures.Picture(fmt::format("picture{}", view), MakeSprite(PaintBackdrop(view)));
    picture.Fill(Insets::All(-2 * Pan));
    picture->fit = Image::Fit::Cover;
    animation.splashscreens.push_back(picture.node.Add<CanvasGroup>());
    animation.splashscreens.back()->alpha = 0;
  }

  // The loader puts the logo over the footer when there is no tip to read, and under it otherwise.
  const Box front = panel.Group("front");
  const auto shade = front.Shape("shade", Colors::White).Fill();
  shade->gradient = Image::Gradient{Colors::Black.WithAlpha(0), Colors::Black.WithAlpha(0.85f)};
  const Stack logo = front.Row("Logo", 12).At(TopLeft, {40, 32}).Unmirrored();
  logo.Shape("mark", Theme::Accent, 2).Size(8, 40)->slant = 0.25f;
  logo.Label("name", Words::Plain("TAVIX"), Heading)->style.letterSpacing = 6;
  overlay.Logo = logo.node;

  const Stack footer = front.Column("footer", 16).At(Bottom, {0, 40}).Width(880).Aligned(Align::Center);
  const auto tip = footer.Paragraph("tip", {}, Body).Aligned(Align::Center);
  tip->style.lineSpacing = 1.15f;
  // The overlay and the animation share one widget, so a text set through either replaces the
  // other's.
  overlay.tipsText = animation.tipsText = tip.widget;
  const auto bar = footer.Bar("progress").Width(0);
  overlay.loadingFill = bar.widget;
  footer.Label("loading", Words::Key("Loading"), Small).Aligned(Align::Center).Width(0);
}

}  // namespace tavix::content
