/*
 * Builds what a King match needs in the scene and hands the pieces to the scripts that use them.
 * The crown is registered as a template, which has to happen before AddKingMode loads it by the
 * same path. AddKingMode then creates the manager and the stats script, puts the match panels and
 * the crown arrow inside the existing car dashboard, and lays the end screen on a canvas of its
 * own. The two scripts share these nodes through their public fields, so the builders run first
 * and the manager's list of match objects is filled last.
 */
#include "content/scenes/play/king_mode.h"

#include <cmath>

#include "content/kit/kit.h"
#include "content/makers/mesh_builder.h"
#include "game/multiplayer/king/king_mod_manager.h"
#include "game/multiplayer/king/mod_stats_player_list.h"
#include "game/multiplayer/king/mod_stats_ui.h"
#include "game/shell/language/language_selector.h"
#include "platform/collider.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/widgets.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr const char* CrownPath = "King/Crown";
constexpr Color Gold = Color::Hex(0xFFC21A);

void BuildCrown(Node& node) {
  MeshBuilder crown;
  crown.Tint(Gold);
  crown.Cylinder({0, 0, 0}, {0, 0.28f, 0}, 0.42f, 16);
  for (int i = 0; i < 5; ++i) {
    // Five points at equal steps round the band: i = 1 gives 72 degrees, so a foot at about x
    // 0.34, z 0.11. The feet stand at radius 0.36, inside the band's 0.42, and start at 0.26, just
    // below its top at 0.28, so no gap shows.
    const float angle = Radians(72.f * static_cast<float>(i));
    const Vec3 foot{0.36f * std::sin(angle), 0.26f, 0.36f * std::cos(angle)};
    crown.Cone(foot, foot + Vec3(0, 0.34f, 0), 0.12f, 0.02f, 8);
    crown.Tint(Color::Hex(0xE0242B));
    crown.Sphere(foot + Vec3(0, 0.38f, 0), 0.06f, 8);
    // The tint holds for whatever is added next, so gold has to come back before the next point's
    // cone.
    crown.Tint(Gold);
  }
  // Only the model is raised, not the node with the script and the trigger. The jewels' tops end
  // up 0.2 + 0.26 + 0.38 + 0.06 = 0.9 above the node.
  Node& model = node.AddChild("model", {0, 0.2f, 0});
  auto& shine = model.Add<MeshRenderer>(crown.Build(), Material::Chrome(Gold));
  shine.castsShadow = true;
  auto& crownScript = node.Add<CrownScript>();

  // A column of light over the free crown that shows where it lies from afar.
  MeshBuilder beam;
  beam.Tint(Gold.WithAlpha(0.35f));
  beam.Cylinder({0, 0, 0}, {0, 60, 0}, 0.9f, 16);
  Node& pillar = node.AddChild("Pillar");
  auto& glow = pillar.Add<MeshRenderer>(beam.Build(), Material::Glow(Gold.WithAlpha(0.35f)));
  glow.castsShadow = glow.receivesShadow = false;
  crownScript.Pillar = pillar;

  // On the crown's own node, whose script hears who drives into it.
  auto& zone = node.Add<SphereCollider>();
  // A trigger reports the overlap without stopping the car. Its centre is 1 up, so the radius of 3
  // reaches about 2.83 sideways at the node's own height.
  zone.isTrigger = true;
  zone.center = {0, 1, 0};
  zone.radius = 3;
}

/// A row of the ranking: the place, the background, and the name and the score taking turns.
Template Row(const char* name, float width) {
  // The width is captured by value because the template can be built after this call has returned.
  // Both rankings use this one layout and differ only in width.
  return Template(name, [width](Node& node) {
    const Parent row(node);
    row.rect.size = {width, 40};
    auto& listing = node.Add<ModPlayerListing>();
    const Box inner = row.Group("inner");
    inner.rect.Place(Left, {0, 0}, {width, 40});
    inner.rect.pivot = {0, 0.5f};
    const Piece<Image> back = inner.Shape("ColorBackground", Colors::Clear, Theme::Corner).Fill();
    back->blocksPointer = false;
    listing.ColorBackground = back.widget;
    // The place stands where the reading starts, the crown at the other end.
    listing.Place = inner.Label("Place", Words::Plain(""), Strong).At(Left, {8, 0}).Size(32, 36).SideMirrored();
    listing.King = inner.Icon("King", "emoji_events", 22, Gold).At(Right, {8, 0}).SideMirrored().node;
    const Box slide = inner.Group("slide");
    slide.Fill(Insets::Sides(44));
    listing.PlayerName = slide.Label("PlayerName", Words::Plain(""), Strong).Fill().Aligned(Align::Start);
    listing.Score = slide.Label("Score", Words::Plain("00:00"), Strong.In(Gold)).Fill().Aligned(Align::Start);
    // One full row height down, so the score waits just outside the slide while the name is in
    // view.
    listing.Score->node.Get<UiRect>().position.y = -40;
    // Readable on the king's yellow and the own row's cyan as well as on the dark panel.
    for (const Ref<Text>& text : {listing.PlayerName, listing.Score}) {
      text->outline = 2;
      text->outlineColor = Colors::Black.WithAlpha(0.7f);
    }
    // Clips whichever of the two lines is outside the slide; without it the waiting score would be
    // drawn over the row below.
    slide.node.Add<Mask>();
  });
}

void BuildMatchHud(Node& hud, ModStatsUI& stats) {
  const Parent screen(hud);
  const Piece<Image> panel = screen.Panel("ModStats");
  // Under the exit button, clear of the pedals.
  panel.rect.Place(TopRight, {-Theme::Margin, -104}, {280, 250});
  panel.rect.pivot = {1, 1};
  panel->blocksPointer = false;
  const Stack column = panel.Column("column", 6).Fill(Insets::Sides(12, 10));
  const Stack title = column.Row("title", 8);
  stats.Icon = title.Icon("Icon", "emoji_events", 28, Gold);
  stats.ModName = title.Label("ModName", {"KING OF THE CROWN", "ملك التاج"}, Strong.In(Gold));
  stats.Timer = column.Label("Timer", Words::Plain("00:00"), Display).Aligned(Align::Center);
  stats.PlayersListParent = column.Column("PlayersListParent", 4).node;
  // The panel's 280 less the column's 12 on either side.
  stats.ListingObject = Row("ModPlayerListing", 256);

  const Stack waiting =
      screen.Card("WaitingForOtherPlayersUI", {"WAITING FOR THE OTHER PLAYERS", "بانتظار اللاعبين الآخرين"}, 520)
          .At(Middle, {0, 120});
  waiting.Label("hint", {"The match starts when everyone is here", "تبدأ المباراة عند وصول الجميع"}, Body)
      .Aligned(Align::Center);
  stats.WaitingForOtherPlayersUI = waiting.node;

  // Takes the same spot as the waiting card, so the two would overlap if both were shown at once.
  const Piece<Image> countDown = screen.Panel("CountDownUI");
  countDown.rect.Place(Middle, {0, 120}, {360, 220});
  countDown->blocksPointer = false;
  stats.CountDownUI = countDown.node;
  // Unmirrored, so the lights keep their left-to-right order in Arabic too. Three of 56 with two
  // gaps of 18 take 204 of the panel's 360.
  const Stack lights = countDown.Row("TrafficLights", 18).At(Top, {0, 18}).Unmirrored();
  for (int i = 0; i < 3; ++i) {
    const Piece<Image> light = lights.Shape("light", Theme::Sunken, Theme::Round).Size(56, 56);
    light.Shape("lamp", Color::Hex(0x333A46), Theme::Round).Fill(Insets::All(6));
  }
  stats.TrafficLights = lights.node;
  stats.CountDownText = countDown.Label("CountDownText", Words::Plain(""), Display)
                            .At(Bottom, {0, 16})
                            .Size(300, 110)
                            .Aligned(Align::Center);
  stats.CountDownText->style.size = 72;
}

// Order 30 puts this canvas over the dashboard's 10 and under the message box's 200.
void BuildEndScreen(Node& scene, ModStatsUI& stats) {
  const auto screen = ui::Screen(scene, "KingEndScreen", 30);
  const Piece<Image> veil = screen.Veil("EndGameUI");
  auto& end = veil.node.Add<ModStatsPlayerList>();
  stats.EndGameUI = end;
  const Stack card = veil.Card("card", {"MATCH OVER", "انتهت المباراة"}, 620).At(Middle);
  const Stack ranking = card.Column("ListParent", 4);
  end.ListParent = ranking.node;
  end.ListObject = Row("EndRow", 580);
  card.Divider();
  const Stack local = card.Row("local", 14);
  end.LocalPlace = local.Label("LocalPlace", Words::Plain(""), Display.In(Theme::Accent));
  const Stack who = local.Column("who", 2).Grow();
  end.LocalName = who.Label("LocalName", Words::Plain(""), Strong).Aligned(Align::Start);
  end.LocalScore = who.Label("LocalScore", Words::Plain(""), Body.In(Gold)).Aligned(Align::Start);
  const Stack coins = local.Row("coins", 6);
  coins.Icon("coin", "attach_money", 28, Theme::Coins);
  end.LocalCoins = coins.Label("LocalCoins", Words::Plain("0"), Heading.In(Theme::Coins));
  const Stack buttons = card.Row("buttons", 16);
  const Piece<tavix::Button> twice = buttons.Button("DoubleCoinButton", {"DOUBLE", "ضاعف"}, Secondary, "smart_display");
  end.DoubleCoinButton = twice;
  end.DoubleCoinWaitTime = twice.Bar("DoubleCoinWaitTime", Theme::Coins).At(Bottom, {0, 2}).Size(120, 4);
  end.ContinueButton = buttons.Button("ContinueButton", {"CONTINUE", "متابعة"}, Primary, "arrow_forward");
  // Starts hidden; stats.EndGameUI, set above, keeps hold of the script on this veil.
  veil.node.SetActive(false);
}

// The direct children of a named group, in their order in the scene. A missing group and an empty
// one both give an empty list.
std::vector<Ref<Node>> Children(Node& scene, const char* group) {
  std::vector<Ref<Node>> points;
  if (const Ref<Node> holder = scene.FindChild(group)) {
    for (int i = 0; i < holder->ChildCount(); ++i) points.push_back(holder->Child(i));
  }
  return points;
}

}  // namespace

void RegisterKingMode() {
  Resources::RegisterTemplate(CrownPath, [](Node& node) { BuildCrown(node); });
}

void AddKingMode(Node& scene) {
  const Ref<Node> hud = scene.FindChild("CarDashboard");
  // Checked before anything is added, so a scene without the dashboard is left unchanged.
  if (!hud) return;
  auto& manager = scene.AddChild("KingModManager").Add<KingModManager>();
  // The other group, KingSpawnPoints, goes to the GameManager in AddPlayScene, which calls this
  // function only if that group has points. This list may still be empty.
  manager.CrownSpawnPoints = Children(scene, CrownSpawnPointsGroup);
  manager.CrownTemplate = Resources::LoadTemplate(CrownPath);
  const Parent screen(*hud);
  // Under the counters and under the band where the ad banner shows, so that the banner never hides it.
  const Piece<Image> arrow = screen.Icon("ArrowGO", "navigation", 48, Gold).At(Top, {0, 156});
  arrow.node.Add<CrownArrow>();
  manager.ArrowGO = arrow.node;

  auto& stats = scene.AddChild("ModStatsUI").Add<ModStatsUI>();
  BuildMatchHud(*hud, stats);
  // The match panel holds the corner under the way out, so the speakers move across, beside the left menu's column.
  if (const Ref<Node> speakers = hud->FindChild("PlayerList")) {
    UiRect& rect = speakers->Get<UiRect>();
    // Passing the current size back in moves the list without resizing it.
    rect.Place(TopLeft, {Theme::Margin + Theme::RowStep + 8, -150}, rect.size);
  }
  BuildEndScreen(scene, stats);
  // Needs BuildMatchHud to have run: it creates the "ModStats" panel looked up here and sets the
  // other two fields. The end screen is not in this list.
  manager.KingModObjects = {hud->FindChild("ModStats"), stats.CountDownUI, stats.WaitingForOtherPlayersUI};
}

}  // namespace tavix::content
