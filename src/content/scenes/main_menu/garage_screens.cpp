#include "content/scenes/main_menu/garage_screens.h"

#include <fmt/format.h>

#include "content/plates/plate_screens.h"
#include "content/scenes/main_menu/decal_screens.h"
#include "content/scenes/main_menu/wardrobe_screens.h"
#include "game/garage/car_trade.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage.h"
#include "game/garage/garage_panel.h"
#include "game/garage/purchase_bill.h"
#include "game/shell/back_manager.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr float BarHeight = 88;
constexpr float Below = BarHeight + Theme::Gap;
constexpr float TabsHeight = Theme::TouchSize + Theme::Gap;
constexpr float SideWidth = 430;
const Vec2 TileSize{116, 100};

template <class Action>
void OnClick(tavix::Button& button, Component& owner, Action action) {
  button.onClick.Subscribe(owner, std::move(action));
}

/// The base prices of the bill, by kind, in coins: wheels and paint cost the most, small touches the least.
constexpr ChangePrices BasePrices{
    1500,  // rim colour, each side
    2500,  // rims
    1200,  // brake discs
    1000,  // tyres
    1500,  // suspension
    2000,  // rim size
    800,   // tyre height
    1200,  // wheel width
    1500,  // track width
    1000,  // camber
    3000,  // paint
    1500,  // windscreen tint
    4000,  // underlight
    1000,  // writing on glass
    1500,  // smoke colour
    5000,  // rainbow smoke
    2000,  // metallic
    1500,  // anti-roll
    1500,  // mass
    1500,  // stiffness
    1500,  // damping
    2000,  // traction
    2000,  // sideways slip
    5000,  // sticker
    50,    // sticker size
    2500,  // chrome or matte
    2500,  // underlight pulse
    3500,  // underlight police
};

const Words BillNames[ChangeTypeCount] = {
    {"Rim colour", "لون الجنط"},
    {"Rims", "الجنوط"},
    {"Brake discs", "أقراص الفرامل"},
    {"Tyres", "الإطارات"},
    {"Ride height", "ارتفاع التعليق"},
    {"Rim size", "مقاس الجنط"},
    {"Tyre height", "ارتفاع الإطار"},
    {"Wheel width", "عرض العجل"},
    {"Track width", "عرض المحور"},
    {"Camber", "ميلان العجل"},
    {"Paint", "الصبغ"},
    {"Windscreen", "تظليل الزجاج"},
    {"Underlight", "الإضاءة السفلية"},
    {"Writing on glass", "كتابة على الزجاج"},
    {"Smoke colour", "لون الدخان"},
    {"Rainbow smoke", "دخان ملون"},
    {"Metallic", "لمعان"},
    {"Anti-roll", "مانع الميلان"},
    {"Mass", "الوزن"},
    {"Stiffness", "صلابة التعليق"},
    {"Damping", "إخماد التعليق"},
    {"Traction", "التماسك"},
    {"Sideways slip", "الانزلاق الجانبي"},
    {"Sticker", "ملصق"},
    {"Sticker size", "حجم الملصق"},
    {"Chrome or matte", "كروم أو مطفي"},
    {"Underlight pulse", "نبض الإضاءة"},
    {"Police lights", "إضاءة الشرطة"},
};

Template CarTileTemplate() {
  return Template("CarIcon", [](Node& root) {
    const Parent holder(root);
    holder.rect.size = TileSize;
    const Choice tile = holder.Tile("tile", Words::Plain(""), IconSprite("directions_car"), TileSize);
    CarTile& icon = root.Add<CarTile>();
    icon.button = tile.widget;
    icon.picture = tile->image;
    icon.caption = tile->label;
    icon.border = tile.on;
    tile.on.SetActive(false);
  });
}

Ref<Node> Popup(const Parent& screen, std::string name, const Words& title, const Words& message,
                Ref<Text>* text = nullptr) {
  const DialogCard popup = Dialog(screen, std::move(name), title);
  const Piece<Text> said = popup.Paragraph("message", message, Body).Aligned(Align::Center);
  if (text) *text = said.widget;
  popup.root.SetActive(false);
  return popup.root;
}

void AddConfirm(const Ref<Node>& popup, GaragePanel& panel, const Words& yes, void (GaragePanel::*action)()) {
  const Stack row = Parent(*popup->Children().front()).Row("choices", 12);
  const Piece<tavix::Button> no = row.Button("no", {"CANCEL", "إلغاء"}, Secondary).Width(0).Grow();
  OnClick(no.widget, panel, [] { BackManager::Back(); });
  const Piece<tavix::Button> ok = row.Button("yes", yes, Primary).Width(0).Grow();
  OnClick(ok.widget, panel, [&panel, action] { (panel.*action)(); });
}

void BuildCarsTab(const Box& root, GaragePanel& panel) {
  const Stack card = root.Card("carsTab", {}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Cars] = card;
  const Stack switcher = card.Row("carsSwitch", 8).Mirrored();
  const Choice mine = switcher.Tab("myCarsButton", {"MY CARS", "سياراتي"}, "garage");
  mine.rect.size.x = 0;
  mine.Grow();
  panel.myCarsButton = mine.widget;
  const Choice store = switcher.Tab("storeButton", {"STORE", "المتجر"}, "storefront");
  store.rect.size.x = 0;
  store.Grow();
  panel.storeButton = store.widget;
  panel.carName = card.Label("carName", {}, Strong).widget;

  const Stack mineTab = card.Column("myCarsTab", 8);
  panel.myCarsTab = mineTab;
  panel.slotsText = mineTab.Label("slots", {}, Small).widget;
  panel.ownedList = mineTab.Grid("ownedList", TileSize, 3);
  const Stack mineActions = mineTab.Row("myCarsActions", 8).Mirrored();
  panel.addSlotButton = mineActions.Button("addSlot", {"ADD SLOT", "موقف إضافي"}, Secondary, "add").Width(0).Grow();
  panel.sellButton = mineActions.Button("sellCar", {"SELL", "بيع"}, Secondary, "sell").Width(0).Grow();
  panel.testDriveButtons.push_back(
      mineTab.Button("testDriveMine", {"TEST DRIVE", "تجربة القيادة"}, Secondary, "sports_score").Width(0).widget);

  const Stack storeTab = card.Column("storeTab", 8);
  panel.storeTab = storeTab;
  const Stack categories = storeTab.Column("categories", 8);
  panel.categoryList = categories;
  const Words names[Catalogue::CategoryCount] = {{"LEVEL 1", "المستوى 1"}, {"LEVEL 2", "المستوى 2"},
                                                 {"LEVEL 3", "المستوى 3"}, {"LEVEL 4", "المستوى 4"},
                                                 {"BUNDLES", "الحزم"},     {"LIMITED", "محدودة"}};
  for (int category = 0; category < Catalogue::CategoryCount; ++category) {
    const Piece<tavix::Button> button =
        categories.Button(fmt::format("category{}", category), names[category], Secondary).Width(0);
    OnClick(button.widget, panel, [&panel, category] { panel.SelectCategory(category); });
  }
  const Scroller list = storeTab.List("storeScroll");
  list.Height(2 * TileSize.y + 12);
  panel.storeList = list.content.Grid("storeList", TileSize, 3);
  const Stack buyRow = storeTab.Row("buyRow", 8).Mirrored();
  panel.priceText = buyRow.Label("price", {}, Strong.In(Theme::Coins)).Width(0).Grow().widget;
  panel.testDriveButtons.push_back(buyRow.IconButton("testDriveStore", "sports_score", Secondary).widget);
  panel.buyButton = buyRow.Button("BuyButton", Words::Key("buy"), Primary, "shopping_cart").Width(180);
  panel.stockText = storeTab.Label("stock", {}, Small).widget;
  const Piece<tavix::Button> back = storeTab.Button("categoriesBack", {"CATEGORIES", "الفئات"}, Bare).Width(0);
  OnClick(back.widget, panel, [&panel] { panel.ShowStore(); });
  storeTab.node.SetActive(false);
}

void AddSlider(const Stack& card, GaragePanel& panel, const Words& caption, Tuning tuning, Axle axle,
               std::string name) {
  const Stack row = card.Setting(caption);
  row.node.Get<UiRect>().size.y = 44;
  TuningSlider& control = row.node.Add<TuningSlider>();
  control.tuning = tuning;
  control.axle = axle;
  control.slider = row.Slider(name, 0, 1).Width(170).widget;
  control.valueText = row.Label(name + "Value", Words::Plain("0"), Small).Width(64).widget;
  panel.sliders.push_back(control);
}

void BuildAdjustTab(const Box& root, GaragePanel& panel) {
  const Stack card = root.Card("adjustTab", {}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Adjust] = card;
  // More sliders than a short window holds: they scroll, handling first, as it is what drivers change most.
  const Scroller scroll = card.List("adjustScroll");
  scroll.Height(440);
  const Stack list = scroll.content;
  list->spacing = 2;
  list.Label("handling", {"HANDLING", "القيادة"}, Small);
  AddSlider(list, panel, {"Ride height", "ارتفاع التعليق"}, Tuning::Suspension, Axle::Both, "suspension");
  AddSlider(list, panel, {"Stiffness", "صلابة التعليق"}, Tuning::Stiffness, Axle::Both, "stiffness");
  AddSlider(list, panel, {"Damping", "إخماد التعليق"}, Tuning::Damping, Axle::Both, "damping");
  AddSlider(list, panel, {"Anti-roll", "مانع الميلان"}, Tuning::AntiRoll, Axle::Both, "antiRoll");
  AddSlider(list, panel, {"Mass", "الوزن"}, Tuning::Mass, Axle::Both, "mass");
  AddSlider(list, panel, {"Traction", "التماسك"}, Tuning::Traction, Axle::Both, "traction");
  AddSlider(list, panel, {"Sideways slip", "الانزلاق"}, Tuning::SidewaySlip, Axle::Both, "sidewaySlip");
  list.Label("wheels", {"WHEELS", "العجلات"}, Small);
  AddSlider(list, panel, {"Rims", "الجنوط"}, Tuning::Rim, Axle::Both, "rims");
  AddSlider(list, panel, {"Brake discs", "الفرامل"}, Tuning::BrakeDisk, Axle::Both, "brakes");
  AddSlider(list, panel, {"Tyres", "الإطارات"}, Tuning::Tire, Axle::Both, "tyres");
  AddSlider(list, panel, {"Rim size", "مقاس الجنط"}, Tuning::RimSize, Axle::Both, "rimSize");
  AddSlider(list, panel, {"Wheel width", "عرض العجل"}, Tuning::WheelWidth, Axle::Both, "wheelWidth");
  AddSlider(list, panel, {"Tyre height", "ارتفاع الإطار"}, Tuning::Profile, Axle::Both, "profile");
  AddSlider(list, panel, {"Track width", "عرض المحور"}, Tuning::TrackWidth, Axle::Both, "trackWidth");
  AddSlider(list, panel, {"Camber", "الميلان"}, Tuning::Camber, Axle::Both, "camber");
  panel.testDriveButtons.push_back(
      card.Button("testDriveTuned", {"TEST DRIVE", "تجربة القيادة"}, Secondary, "sports_score").Width(0).widget);
  card.node.SetActive(false);
}

void BuildLicensesTab(const Box& root, GaragePanel& panel, Node& tabBar) {
  const Stack card = root.Card("licensesTab", Words::Key("garage licenses"), SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Licenses] = card;
  BuildPlateTab(card, root, tabBar);
  card.node.SetActive(false);
}

void BuildDecalsTab(const Box& root, GaragePanel& panel, Garage& garage, Node& tabBar) {
  const Stack card = root.Card("decalsTab", {}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Decals] = card;
  BuildDecalTab(card, root, garage, tabBar);
  card.node.SetActive(false);
}

void BuildDriversTab(const Box& root, GaragePanel& panel, Garage& garage) {
  const Stack card = root.Card("driversTab", {"DRIVERS", "السائقون"}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Drivers] = card;
  BuildWardrobeTab(card, garage);
  card.node.SetActive(false);
}

void AddToggleSetting(const Stack& parent, const Words& caption, const std::string& name, Ref<Toggle>& toggle) {
  toggle = parent.Setting(caption).Toggle(name).widget;
}

void BuildColourTab(const Box& root, GaragePanel& panel) {
  const Stack card = root.Card("colorTab", {}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Colour] = card;
  const struct {
    Words caption;
    const char* name;
    const char* icon;
  } parts[PaintTargetCount] = {{{"PAINT", "الصبغ"}, "body", "format_paint"},
                               {{"RIMS", "الجنوط"}, "rims", "trip_origin"},
                               {{"GLASS", "الزجاج"}, "glass", "window"},
                               {{"TYRE SMOKE", "دخان الإطارات"}, "smoke", "cloud"},
                               {{"UNDERLIGHT", "الإضاءة السفلية"}, "underlight", "highlight"}};
  const Stack row = card.Row("paintParts", 8).Mirrored();
  for (int part = 0; part < PaintTargetCount; ++part) {
    const Choice button = row.Tab(std::string(parts[part].name) + "Part", {}, parts[part].icon);
    button.Width(0).Grow();
    panel.paintButtons[part] = button.widget;
    panel.paintChosen[part] = button.on;
  }
  // Above the picker: the name of the part and what else it offers.
  std::vector<Stack> options;
  for (int part = 0; part < PaintTargetCount; ++part) {
    const Stack column = card.Column(std::string(parts[part].name) + "Options", 4);
    column.Label(std::string(parts[part].name) + "Title", parts[part].caption, Strong);
    panel.paintOptions[part] = column.node;
    options.push_back(column);
  }
  panel.picker = card.ColourPicker("colourPicker").widget;

  const Stack finish = options[0].Row("finish", 8).Mirrored();
  const Choice chrome = finish.Tab("chrome", {"CHROME", "كروم"});
  const Choice matte = finish.Tab("matte", {"MATTE", "مطفي"});
  chrome.Width(0).Grow();
  matte.Width(0).Grow();
  panel.chromeButton = chrome.widget;
  panel.chromeChosen = chrome.on;
  panel.matteButton = matte.widget;
  panel.matteChosen = matte.on;
  panel.metallicSlider = options[0].Setting({"Metallic", "معدني"}).Slider("metallic").Width(200).widget;

  const Stack words = options[2].Row("glassWords", 8).Mirrored();
  panel.frontGlassField = words.Field("frontGlassText", {"Front glass", "الزجاج الأمامي"}, 24).Width(0).Grow().widget;
  panel.rearGlassField = words.Field("rearGlassText", {"Rear glass", "الزجاج الخلفي"}, 24).Width(0).Grow().widget;
  panel.glassPreview = options[2].Label("glassPreview", {}, Small.In(Theme::QuietText)).widget;
  const Stack inks = options[2].Row("glassInks", 6).Mirrored();
  panel.inks = {Colors::White, Colors::Black, Theme::Accent, Theme::Coins, Theme::BlueCoins, Theme::Good};
  for (std::size_t ink = 0; ink < panel.inks.size(); ++ink) {
    const Piece<tavix::Button> swatch = inks.IconButton(fmt::format("ink{}", ink), "circle", Bare).Size(44, 44);
    if (swatch->image) swatch->image->color = panel.inks[ink];
    panel.inkButtons.push_back(swatch.widget);
  }
  panel.writeButton = inks.Button("writeOnGlass", {"WRITE", "اكتب"}, Primary).Width(0).Grow().widget;
  AddToggleSetting(options[3], {"Rainbow smoke", "دخان قوس قزح"}, "rainbow", panel.rainbowToggle);
  AddToggleSetting(options[4], {"Light on", "تشغيل الإضاءة"}, "underlightOn", panel.underlightToggle);
  AddToggleSetting(options[4], {"Pulse", "نبض"}, "pulse", panel.pulseToggle);
  AddToggleSetting(options[4], {"Police flash", "وميض الشرطة"}, "police", panel.policeToggle);
  card.node.SetActive(false);
}

}  // namespace

PurchaseBill& BuildBillCard(const Box& root,
                            const std::function<void(tavix::Button& discard, tavix::Button& pay)>& bind) {
  PurchaseBill& bill = root.node.AddChild("PurchaseBill").Add<PurchaseBill>();
  bill.changePrices = BasePrices;
  const Stack card = root.Card("purchaseBill", {"BILL", "الفاتورة"}, 360);
  card.At(BottomRight);
  bill.purchaseBillObject = card;
  const Stack lines = card.Column("lines", 2);
  bill.contentTransform = lines;
  for (int kind = 0; kind < ChangeTypeCount; ++kind) {
    const Stack line = lines.Setting(BillNames[kind]);
    line.node.Get<UiRect>().size.y = 34;
    BillChangeItem& item = line.node.Add<BillChangeItem>();
    item.type = static_cast<ChangeType>(kind);
    item.bill = bill;
    item.valueText = line.Label("amount", Words::Plain("0"), Small.In(Theme::Coins)).Width(90).widget;
    const Piece<tavix::Button> remove = line.IconButton("remove", "close", Bare).Size(34, 34);
    OnClick(remove.widget, item, [&item] { item.RemoveChange(); });
    bill.billChangeItems.push_back(item);
    line.node.SetActive(false);
  }
  const Stack total = card.Setting({"Total", "المجموع"});
  bill.totalValueText = total.Label("total", Words::Plain("0"), Strong.In(Theme::Coins)).widget;
  const Stack actions = card.Row("billActions", 8).Mirrored();
  const Piece<tavix::Button> discard = actions.Button("discard", {"DISCARD", "تجاهل"}, Secondary).Width(0).Grow();
  const Piece<tavix::Button> pay = actions.Button("pay", {"PAY", "ادفع"}, Primary, "payments").Width(0).Grow();
  bind(discard.widget, pay.widget);
  card.node.SetActive(false);
  return bill;
}

namespace {

void BuildBill(const Box& root, GaragePanel& panel) {
  panel.bill = BuildBillCard(root, [&panel](tavix::Button& discard, tavix::Button& pay) {
    OnClick(discard, panel, [&panel] { panel.Discard(); });
    OnClick(pay, panel, [&panel] { panel.Pay(); });
  });
}

}  // namespace

GaragePanel& BuildGaragePanel(const Parent& screen, Garage& garage) {
  const Box root = screen.Group("garagePanel");
  GaragePanel& panel = root.node.Add<GaragePanel>();
  panel.garage = garage;
  panel.trade = root.node.AddChild("CarTrade").Add<CarTrade>();
  panel.carTileTemplate = CarTileTemplate();

  const Stack tabs = root.Row("garageTabs", 8).At(TopLeft, {Theme::Margin, Below}).Mirrored();
  const Words names[GaragePanel::TabCount] = {{"CARS", "السيارات"},  {"ADJUST", "التعديل"},  {"COLOUR", "الألوان"},
                                              {"PLATES", "اللوحات"}, {"DECALS", "الملصقات"}, {"DRIVERS", "السائقون"}};
  const char* icons[GaragePanel::TabCount] = {"directions_car", "tune", "palette", "pin", "star", "person"};
  for (int tab = 0; tab < GaragePanel::TabCount; ++tab) {
    const Choice button = tabs.Tab(fmt::format("garageTab{}", tab), names[tab], icons[tab]);
    panel.tabButtons[tab] = button.widget;
  }
  BuildCarsTab(root, panel);
  BuildAdjustTab(root, panel);
  BuildColourTab(root, panel);
  BuildLicensesTab(root, panel, tabs.node);
  BuildDecalsTab(root, panel, garage, tabs.node);
  BuildDriversTab(root, panel, garage);
  BuildBill(root, panel);

  panel.insufficientFundsPopup =
      Popup(screen, "insufficientFunds", {"NOT ENOUGH COINS", "لا تكفي العملات"},
            {"Earn more on the road, or visit the store.", "اكسب المزيد في الطريق أو زر المتجر."});
  AddConfirm(panel.insufficientFundsPopup, panel, {"OK", "حسنا"}, &GaragePanel::ClosePopups);
  panel.capacityPopup = Popup(screen, "capacityOffer", {"GARAGE FULL", "الكراج ممتلئ"}, {}, &panel.capacityText);
  AddConfirm(panel.capacityPopup, panel, {"BUY SLOT", "شراء موقف"}, &GaragePanel::BuyCapacity);
  panel.sellPopup = Popup(screen, "sellPopup", {"SELL THIS CAR?", "بيع هذه السيارة؟"}, {}, &panel.sellText);
  AddConfirm(panel.sellPopup, panel, {"SELL", "بيع"}, &GaragePanel::SellCar);
  const Ref<Node> discard =
      Popup(screen, "discardChanges", {"UNPAID CHANGES", "تعديلات غير مدفوعة"},
            {"Pay for your changes, or put the car back as it was.", "ادفع ثمن التعديلات أو أعد السيارة كما كانت."});
  panel.bill->discardChangesPopup = discard;
  AddConfirm(discard, panel, {"DISCARD", "تجاهل"}, &GaragePanel::DiscardAndGoOn);
  const Piece<tavix::Button> payFirst =
      Parent(*discard->Children().front()).Button("payAndGoOn", {"PAY", "ادفع"}, Primary, "payments").Width(0);
  OnClick(payFirst.widget, panel, [&panel] { panel.PayAndGoOn(); });
  root.node.SetActive(false);
  return panel;
}

}  // namespace tavix::content
