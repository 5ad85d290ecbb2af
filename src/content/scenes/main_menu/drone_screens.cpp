/*
 * Builds the drone garage: showroom controls, paint card and bill under one root that starts
 * inactive, and three pop-ups placed directly on the screen. BuildDronePanel creates the DroneTab
 * first and passes it to each part, which stores its widgets there and subscribes its buttons. The
 * pop-ups must come after BuildBill, because two of them are also stored in the bill that it puts
 * in the tab. Buttons call the component that owns the action: the tab, the part indicator, the
 * colour component, the bill or one of its lines.
 */
#include "content/scenes/main_menu/drone_screens.h"

#include <fmt/format.h>

#include "game/drone/drone_tab.h"
#include "game/shell/back_manager.h"
#include "platform/particles.h"
#include "platform/resources.h"
#include "platform/texture.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr float BarHeight = 88;
constexpr float SideWidth = 400;
/// Sticker choices after "none".
constexpr int StickerChoices = 11;

template <class Action>
void OnClick(tavix::Button& button, Component& owner, Action action) {
  button.onClick.Subscribe(owner, std::move(action));
}

// What a caller still needs from a finished pop-up: the root, to store where it will be shown
// from, and the row that AddChoice fills with buttons.
struct Popup {
  Ref<Node> root;
  Stack choices;
};

// `text` is optional. When it is given, it receives the message label so that the words can be
// replaced later, as the purchase pop-up does for its price. The root is already inactive when the
// choices are added.
Popup MakePopup(const Parent& screen, std::string name, const Words& title, const Words& message,
                Ref<Text>* text = nullptr) {
  const DialogCard popup = Dialog(screen, std::move(name), title);
  const Piece<Text> said = popup.Paragraph("message", message, Body).Aligned(Align::Center);
  if (text) *text = said.widget;
  const Stack choices = popup.Row("choices", 12);
  popup.root.SetActive(false);
  return {popup.root, choices};
}

// The look also decides the key: a Primary choice answers to Enter. Each pop-up here has exactly
// one, and a second would bind Enter twice.
void AddChoice(const Stack& row, Component& owner, std::string name, const Words& words, Look look,
               std::function<void()> action) {
  const Piece<tavix::Button> button = row.Button(std::move(name), words, look).Width(0).Grow();
  if (look == Primary) button.WithKey(Key::Enter);
  OnClick(button.widget, owner, std::move(action));
}

void BuildShowroomControls(const Box& root, DroneTab& tab) {
  const Stack card = root.Card("dronesTab", {}, 560);
  card.At(Bottom, {0, Theme::Margin});
  tab.dronesTab = card;
  const Stack row = card.Row("droneNav", 10).Mirrored();
  const Piece<tavix::Button> back = row.IconButton("previousDrone", "chevron_left").AlongReading().WithKey(Key::Left);
  // The flag is the direction: false for the previous drone and true, on the button after the
  // price, for the next. The Left and Right keys go with them.
  OnClick(back.widget, tab, [&tab] { tab.NavButtons(false); });
  const Stack middle = row.Row("price", 6).Width(0).Grow();
  middle->align = Align::Center;
  // Icon, price and the two marks share one row and are all left active here. The tab gets a
  // reference to each, so it can show the ones that fit the drone on view.
  tab.priceIcon = middle.Icon("coin", "attach_money", 28, Theme::Coins).node;
  tab.priceText = middle.Label("priceText", Words::Plain("0"), Strong.In(Theme::Coins)).widget;
  tab.inUseMark = middle.Label("inUse", {"IN USE", "قيد الاستخدام"}, Strong.In(Theme::Good)).node;
  tab.ownedMark = middle.Label("owned", {"OWNED", "مملوكة"}, Strong.In(Theme::QuietText)).node;
  const Piece<tavix::Button> next = row.IconButton("nextDrone", "chevron_right").AlongReading().WithKey(Key::Right);
  OnClick(next.widget, tab, [&tab] { tab.NavButtons(true); });

  const Stack actions = card.Row("droneActions", 10).Mirrored();
  tab.buyButton = actions.Button("buyDrone", Words::Key("buy"), Primary, "shopping_cart").Width(0).Grow().widget;
  // Dereferences the field filled just above, so the assignment has to come first. The same holds
  // for the select and modify buttons.
  OnClick(*tab.buyButton, tab, [&tab] { tab.BuySelectButton(); });
  tab.selectButton = actions.Button("selectDrone", {"SELECT", "اختيار"}, Primary, "check").Width(0).Grow().widget;
  OnClick(*tab.selectButton, tab, [&tab] { tab.SelectButton(); });
  tab.modifyButton = actions.Button("modifyDrone", {"PAINT", "تلوين"}, Secondary, "palette").Width(0).Grow().widget;
  OnClick(*tab.modifyButton, tab, [&tab] { tab.ModifyButton(); });
}

void BuildColourTab(const Box& root, DroneTab& tab) {
  const Stack card = root.Card("droneColorTab", {"PAINT", "التلوين"}, SideWidth);
  card.At(TopLeft, {Theme::Margin, BarHeight + Theme::Gap});
  tab.droneColorTab = card;
  DroneColorTab& colours = card.node.Add<DroneColorTab>();

  // The switch between the body and the spokes; the picker paints the one that is lit.
  DronePartIndicator& indicator = card.node.AddChild("DronePartIndicator").Add<DronePartIndicator>();
  colours.dronePartIndicator = indicator;
  const Stack parts = card.Row("parts", 8).Mirrored();
  const Choice body = parts.Tab("bodyPart", {"BODY", "الهيكل"}, "flight");
  body.Width(0).Grow();
  const Choice spokes = parts.Tab("spokesPart", {"ROTORS", "المراوح"}, "cached");
  spokes.Width(0).Grow();
  // The indicator gets the images of the tabs' lit state, not the tabs themselves. Its spokes
  // field takes a list, here with a single image.
  indicator.body = body.on.Get<Image>();
  indicator.spokes = {spokes.on.Get<Image>()};
  // ChangePart takes no argument, so it cannot be told which part to choose. The handler calls it
  // only when the other part is selected, and tapping the tab that is already lit does nothing.
  // selectedPart is static, so it is not tied to this one indicator.
  OnClick(body.widget, indicator, [&indicator] {
    if (DronePartIndicator::selectedPart != DronePartIndicator::Part::Body) indicator.ChangePart();
  });
  OnClick(spokes.widget, indicator, [&indicator] {
    if (DronePartIndicator::selectedPart != DronePartIndicator::Part::Spokes) indicator.ChangePart();
  });
  colours.colorpicker = card.ColourPicker("droneColourPicker", 150).widget;

  card.Label("stickersTitle", {"STICKER", "الملصق"}, Small);
  const Piece<GridLayout> grid = card.Grid("stickers", {50, 50}, 6);
  // Makes twelve buttons, j from 0 to 11. The sticker number is j - 1, so j = 0 gives -1 for
  // "none", j = 1 loads "Stickers/0" and j = 11 loads "Stickers/10".
  for (int j = 0; j <= StickerChoices; ++j) {
    const int sticker = j - 1;
    const SpritePtr picture =
        sticker < 0 ? IconSprite("block") : MakeSprite(Resources::Load<Texture>(fmt::format("Stickers/{}", sticker)));
    const Piece<tavix::Button> choice = grid.IconButton(fmt::format("sticker{}", j), "block", Secondary, 48);
    // The button is made with the "block" icon as a placeholder, and the right picture replaces it
    // here if the button has an image.
    if (choice->image) choice->image->sprite = picture;
    // Added on each pass, even if the image is null, so that entry j keeps belonging to sticker j
    // - 1.
    colours.stickers.push_back(choice->image);
    // The number is captured by value, so each button keeps its own; the component is captured by
    // reference.
    OnClick(choice.widget, colours, [&colours, sticker] { colours.OnStickerChanged(sticker); });
  }
  const Stack size = card.Setting({"Sticker size", "حجم الملصق"});
  colours.stickerSizeSlider = size.Slider("stickerSize", 1, 10).Width(200).widget;
  card.node.SetActive(false);
}

void BuildBill(const Box& root, DroneTab& tab) {
  // The bill component gets a node of its own beside the card. The card can then be hidden without
  // deactivating the component that has to bring it back.
  DronePurchaseBill& bill = root.node.AddChild("DronePurchaseBill").Add<DronePurchaseBill>();
  tab.dronePurchaseBill = bill;
  const Stack card = root.Card("dronePurchaseBill", {"BILL", "الفاتورة"}, 340);
  card.At(BottomRight);
  bill.purchaseBillObject = card;
  const Stack lines = card.Column("lines", 2);
  bill.contentTransform = lines;
  // The order must follow DroneBillChangeItem::ChangeType, because the index is cast to that type
  // below: the line at index 2 is captioned "Sticker" and gets the type whose value is 2.
  const Words names[] = {{"Body colour", "لون الهيكل"},
                         {"Rotor colour", "لون المراوح"},
                         {"Sticker", "ملصق"},
                         {"Sticker size", "حجم الملصق"}};
  // The bound is written out and must equal the number of names. A caption added to the array gets
  // no line until it is raised.
  for (int kind = 0; kind < 4; ++kind) {
    const Stack line = lines.Setting(names[kind]);
    // The row is as high as its 34 by 34 remove button, which keeps the bill compact.
    line.node.Get<UiRect>().size.y = 34;
    DroneBillChangeItem& item = line.node.Add<DroneBillChangeItem>();
    item.type = static_cast<DroneBillChangeItem::ChangeType>(kind);
    item.valueText = line.Label("amount", Words::Plain("0"), Small.In(Theme::Coins)).Width(80).widget;
    const Piece<tavix::Button> remove = line.IconButton("remove", "close", Bare).Size(34, 34);
    OnClick(remove.widget, item, [&item] { item.RemoveChange(); });
    bill.droneBillChangeItems.push_back(item);
    // The four lines start hidden, so the bill lists nothing until a change switches its line on.
    line.node.SetActive(false);
  }
  const Stack total = card.Setting({"Total", "المجموع"});
  bill.totalValueText = total.Label("total", Words::Plain("0"), Strong.In(Theme::Coins)).widget;
  const Piece<tavix::Button> pay = card.Button("payDrone", {"PAY", "ادفع"}, Primary, "payments").Width(0);
  OnClick(pay.widget, bill, [&bill] { bill.BuyChangesButton(); });
  card.node.SetActive(false);
}

}  // namespace

DroneTab& BuildDronePanel(const Parent& screen, const std::array<Ref<Node>, 4>& stands, const Ref<Node>& garagePanel) {
  const Box root = screen.Group("dronePanel");
  DroneTab& tab = root.node.Add<DroneTab>();
  tab.spawnPoints = stands;
  tab.garagePanel = garagePanel;
  // Slot i of droneWind goes with stand i. A stand that is null, or has no "pad/wind" child, is
  // passed over and leaves its slot as it was, so the slots can be empty.
  for (std::size_t i = 0; i < stands.size(); ++i) {
    const Ref<Node> wind = stands[i] ? stands[i]->FindChild("pad/wind") : nullptr;
    if (wind) tab.droneWind[i] = wind->Find<ParticleSystem>();
  }
  BuildShowroomControls(root, tab);
  BuildColourTab(root, tab);
  BuildBill(root, tab);

  // The message is blank at first, and its label goes to tab.buyPopupPriceText, through which the
  // price can be written.
  const Popup buy = MakePopup(screen, "buyDronePopup", {"BUY THIS DRONE?", "شراء هذه الطائرة؟"}, Words::Plain(""),
                              &tab.buyPopupPriceText);
  tab.buyPopup = buy.root;
  AddChoice(buy.choices, tab, "no", {"CANCEL", "إلغاء"}, Secondary, [] { BackManager::Back(); });
  AddChoice(buy.choices, tab, "yes", Words::Key("buy"), Primary, [&tab] { tab.BuyDrone(); });

  const Words shortTitle{"NOT ENOUGH COINS", "لا تكفي العملات"};
  const Words shortText{"Earn more on the road, or visit the store.", "اكسب المزيد في الطريق أو زر المتجر."};
  const Popup funds = MakePopup(screen, "droneInsufficientFunds", shortTitle, shortText);
  tab.insufficientFundsPopup = funds.root;
  // Tab and bill share one pop-up for a lack of coins. Its STORE button therefore goes through the
  // tab in either case.
  tab.dronePurchaseBill->insufficientFundsPopup = funds.root;
  AddChoice(funds.choices, tab, "ok", {"OK", "حسنا"}, Secondary, [] { BackManager::Back(); });
  AddChoice(funds.choices, tab, "store", {"STORE", "المتجر"}, Primary, [&tab] { tab.RegisterBackAndOpenIAP(); });

  const Popup discard = MakePopup(
      screen, "droneDiscardChanges", {"UNPAID CHANGES", "تعديلات غير مدفوعة"},
      {"Pay for your changes, or put the drone back as it was.", "ادفع ثمن التعديلات أو أعد الطائرة كما كانت."});
  tab.dronePurchaseBill->discardChangesPopup = discard.root;
  DronePurchaseBill& bill = *tab.dronePurchaseBill;
  // These two choices belong to the bill and not to the tab: one drops the unpaid changes and the
  // other pays for them. There is no third button that just closes the pop-up.
  AddChoice(discard.choices, bill, "discard", {"DISCARD", "تجاهل"}, Secondary, [&bill] { bill.DiscardChanges(); });
  AddChoice(discard.choices, bill, "payAndGoOn", {"PAY", "ادفع"}, Primary, [&bill] { bill.DiscardPopupBuyButton(); });
  // Hides the three cards together. The pop-ups are not under this root, which is why MakePopup
  // switches each of them off by itself.
  root.node.SetActive(false);
  return tab;
}

}  // namespace tavix::content
