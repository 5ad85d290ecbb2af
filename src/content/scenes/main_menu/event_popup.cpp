/*
 * Builds the sheep event's pop-up on a canvas of its own, with one slide of rules and one of
 * totals, and binds its parts to an EventCanvas component. The component also receives the menu's
 * canvases. The corner buttons get no handler here, only a reference in the component, while the
 * button that opens the pop-up is made and wired at the end if the title bar has a place for it.
 */
#include "content/scenes/main_menu/event_popup.h"

#include "game/shell/menus/event_canvas.h"
#include "game/shell/menus/title_bar.h"
#include "platform/widgets.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr int PopupOrder = 40;

/// One of the second slide's totals: an icon, its caption and the amount.
Ref<Text> Total(const Stack& column, const char* name, std::string_view icon, Color color, const Words& caption) {
  // The row takes the name with "Row" added, and the amount's label takes the bare name, so the
  // two can be told apart in the tree.
  const Stack row = column.Row(std::string(name) + "Row", 16);
  row.Icon("icon", icon, 40, color);
  row.Label("caption", caption, Body);
  row.Spacer();
  // Shows "x0" until the component writes a real amount through the returned reference.
  return row.Label(name, Words::Plain("x0"), Heading.In(color));
}

}  // namespace

void BuildEventPopup(Node& scene, TitleBar& bar, const std::vector<Ref<Canvas>>& menuCanvases) {
  const Piece<Canvas> screen = ui::Screen(scene, "EventCanvas", PopupOrder);
  auto& popup = screen.node.Add<EventCanvas>();
  popup.canvases = menuCanvases;
  // The paw in the title bar opens it: greeting every return to the menu would stand in the player's way.
  popup.greetsOnStart = false;
  screen.Veil("veil").Fill();
  const Stack card = screen.Card("EventCard", {"SHEEP EVENT", "مهرجان الخراف"}, 560).At(Middle, {0, 0});
  // Both slides lie in this one box of fixed height, one over the other, so the card keeps its
  // size when they change. Each has a CanvasGroup, through which it is handled as a whole.
  const Box slides = card.Group("slides").Size(0, 230);

  const Box first = slides.Group("slide01");
  popup.slide01 = first.node.Add<CanvasGroup>();
  const Stack rules = first.Column("rules", 12).At(Middle, {0, 0}).Width(500);
  rules.Icon("sheep", "pets", 72, Theme::Coins);
  rules
      .Paragraph("rules",
                 {"Sheep roam the open world for a short time. Drive into one to catch it: each is worth coins, "
                  "and every hundred bring blue coins.",
                  "تتجول الخراف في العالم المفتوح لفترة قصيرة. اصطدم بها لتمسكها: كل واحد يساوي عملات، وكل مئة تجلب "
                  "عملات زرقاء."},
                 Body)
      .Aligned(Align::Center);

  const Box second = slides.Group("slide02");
  popup.slide02 = second.node.Add<CanvasGroup>();
  const Stack totals = second.Column("totals", 14).At(Middle, {0, 0}).Width(420);
  totals.Label("totalsTitle", {"Your catch so far", "صيدك حتى الآن"}, Heading).Aligned(Align::Center);
  popup.eventCollectibleCount = Total(totals, "eventCollectibleCount", "pets", Theme::Text, {"Sheep", "الخراف"});
  popup.eventCollectibleCoins = Total(totals, "eventCollectibleCoins", "paid", Theme::Coins, {"Coins", "العملات"});
  popup.eventCollectiblePremiumCoins =
      Total(totals, "eventCollectiblePremiumCoins", "diamond", Theme::BlueCoins, {"Blue coins", "العملات الزرقاء"});

  const Stack corners = card.Row("corners", 16);
  popup.leftCorner = corners.Button("leftCorner", {"BACK", "رجوع"}, Secondary).widget;
  corners.Spacer();
  // The button has no words of its own. NEXT and CLOSE are two labels that both fill it, so the
  // component must show one at a time, or they would overlap.
  const Piece<tavix::Button> right = corners.Button("rightCorner", Words::Plain(""), Primary);
  popup.rightCorner = right.widget;
  popup.nextButton = right.Label("nextButton", {"NEXT", "التالي"}, Strong).Fill().Aligned(Align::Center).node;
  popup.closeButton = right.Label("closeButton", {"CLOSE", "إغلاق"}, Strong).Fill().Aligned(Align::Center).node;

  // Without a start panel no button is made, and eventTitleBarButton keeps its default.
  if (bar.startPanelButtons) {
    const Parent buttons(*bar.startPanelButtons);
    const Piece<tavix::Button> open = buttons.IconButton("EventButton", "pets");
    open->onClick.Subscribe(popup, [&popup] { popup.node.SetActive(true); });
    popup.eventTitleBarButton = open.node;
  }
}

}  // namespace tavix::content
