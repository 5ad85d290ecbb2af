/*
 * Builds the interface of the plate tab, the plate shop, the hall of fame and the plate wall, and
 * wires it to the components that run it. The builders create nodes and store widgets, templates
 * and parents in the fields of LicenseTab, LicensesStore and HallOfFame; clicks call methods of
 * those components, and the close buttons go through BackManager. One builder makes the shop for
 * two uses: linked to the tab that opens it, or standing alone with a PlatePanel. Screens and
 * pop-ups are set inactive once built, so opening one means activating a finished tree. Loops over
 * the plates count Country from 0, which keeps children, boards and country codes in the same
 * order.
 */
#include "content/plates/plate_screens.h"

#include <algorithm>

#include "content/plates/plate_looks.h"
#include "game/garage/catalogue.h"
#include "game/plates/hall_of_fame.h"
#include "game/plates/license_tab.h"
#include "game/plates/licenses_store.h"
#include "game/plates/plate_panel.h"
#include "game/shell/back_manager.h"
#include "game/shell/language/language_selector.h"
#include "platform/arabic.h"
#include "platform/ui/scroll_view.h"

namespace tavix::content {
namespace {

using namespace ui;
using plates::Country;

constexpr float ShopScale = 0.9f;

// The callbacks here mostly capture their component by reference, and that same component is
// passed as the owner. Keep the two the same: a callback that captures one component but is
// subscribed for another could outlive what it refers to.
template <class Action>
void OnClick(tavix::Button& button, Component& owner, Action action) {
  button.onClick.Subscribe(owner, std::move(action));
}

/// A dialog with a line of text and a close button; the back action that opened it closes it.
Node& Notice(const Parent& parent, std::string name, const Words& title, const Words& text, Component& owner) {
  const DialogCard card = Dialog(parent, std::move(name), title, 480);
  card.Paragraph("text", text).Aligned(Align::Center);
  OnClick(card.Button("close", {"OK", "حسنا"}, Primary).Width(0).WithKey(Key::Enter).widget, owner,
          [] { BackManager::Back(); });
  // The caller gets the node already hidden and stores it in a component's field, through which it
  // is shown later.
  card.root.SetActive(false);
  return card.root;
}

// Builds the shop hidden and returns its component, whose node is the root of the whole shop.
// Neither the link to a LicenseTab nor a PlatePanel is set here; the caller adds the one it needs.
LicensesStore& BuildShop(const Parent& screen) {
  const Box root = screen.Group("LicenseStore");
  LicensesStore& store = root.node.Add<LicensesStore>();
  root.Veil("veil");
  const Stack card = root.Card("shop", {"PLATE SHOP", "متجر اللوحات"}, 640).At(Middle, {0, 0});
  const Stack pager = card.Row("pager", 12).Aligned(Align::Center);
  const Piece<tavix::Button> previous = pager.IconButton("PreviousCountry", "chevron_left").AlongReading();
  store.countryName =
      pager.Label("countryName", Words::Plain("SAUDI ARABIA"), Heading).Width(360).Aligned(Align::Center);
  const Piece<tavix::Button> next = pager.IconButton("NextCountry", "chevron_right").AlongReading();
  OnClick(previous.widget, store, [&store] { store.PreviousCountry(); });
  OnClick(next.widget, store, [&store] { store.NextCountry(); });

  const Box stage = card.Group("plates").Size(0, 150);
  // The store reaches the plates through this parent. They are added in Country order, so the
  // plate of country i is child i; anything else added to the stage would shift that.
  store.licenseScriptsParent = stage.node;
  for (int i = 0; i < plates::NUMBER_OF_COUNTRIES; ++i) {
    const Country country = static_cast<Country>(i);
    Node& plate = stage.node.AddChild(plates::Spec(country).name);
    BuildPlate(plate, country, true);
    const Parent placed(plate);
    // Both anchors on one point keep the plate centred at its own size; apart, they would tie its
    // size to the stage. The scale below then shrinks it, so a plate 100 units high shows as 90.
    placed.rect.anchorMin = placed.rect.anchorMax = {0.5f, 0.5f};
    plate.SetLocalScale(Vec3(ShopScale));
  }

  card.Paragraph("hint", {"Type a plate, then check whether it is free.", "اكتب رقم اللوحة ثم تحقق من توفرها"},
                 Small.In(Theme::QuietText))
      .Aligned(Align::Center);
  const Stack price = card.Row("price", 8).Aligned(Align::Center).Height(40);
  store.priceIcon = price.Icon("priceIcon", "paid", 28, Theme::Coins).Hidden();
  // One icon and one label serve both currencies, so the store is given the sprite and colour of
  // each to switch between. The widgets start out with the look of ordinary coins.
  store.coinSprite = IconSprite("paid");
  store.premiumCoinSprite = IconSprite("diamond");
  store.coinColor = Theme::Coins;
  store.premiumCoinColor = Theme::BlueCoins;
  store.priceText = price.Label("priceText", Words::Plain(""), Heading.In(Theme::Coins));
  const Stack actions = card.Row("actions", 12).Mirrored();
  store.searchButton = actions.Button("SearchButton", {"CHECK", "تحقق"}, Secondary, "search").Width(0).Grow();
  store.buyButton = actions.Button("BuyButton", {"BUY", "شراء"}, Primary, "shopping_cart").Width(0).Grow();
  OnClick(*store.searchButton, store, [&store] { store.Search(); });
  OnClick(*store.buyButton, store, [&store] { store.BuyLicense(); });
  OnClick(card.Button("CloseShop", {"CLOSE", "إغلاق"}, Bare).Width(0).widget, store, [] { BackManager::Back(); });
  // Placed on the shop's root and after the card, so it lies over the card and disappears with the
  // shop.
  store.insufficientFundsPopup =
      Notice(root, "insufficientFunds", {"NOT ENOUGH", "الرصيد غير كاف"},
             {"You do not have enough for this plate.", "ليس لديك ما يكفي لشراء هذه اللوحة"}, store);
  root.node.SetActive(false);
  return store;
}

}  // namespace

// Sets up the tab on the card itself, then puts the purchase box, its notice and the shop on the
// overlay. The shop comes last because the links between the two components need both to exist.
void BuildPlateTab(const Stack& card, const Parent& overlay, Node& tabBar) {
  LicenseTab& tab = card.node.Add<LicenseTab>();
  tab.tabManagerObject = tabBar;
  const Scroller scroll = card.List("licensesScroll");
  scroll.Height(380);
  const Piece<GridLayout> cells = scroll.content.Grid("licensesScrollViewContent", {340, 128}, 1).Width(0);
  tab.licensesScrollViewContent = cells.node;
  // The button is a child of the same grid as the slots, so it takes up a cell like them. The size
  // 340 by 128 is repeated in the grid, here and in the empty slot's template; change all three
  // together.
  const Piece<tavix::Button> add =
      cells.Button("addCapacityButton", {"MORE SLOTS", "خانات إضافية"}, Secondary, "add").Size(340, 128);
  tab.addCapacityButton = add.node;
  OnClick(add.widget, tab, [&tab] { tab.BuyCapacityButton(); });
  tab.emptyLicenseTemplate = Template("emptyLicense", [](Node& node) {
    const Parent slot(node);
    slot.rect.size = {340, 128};
    slot.Shape("frame", Theme::Raised, Theme::Corner);
    slot.Icon("free", "add_card", 40, Theme::QuietText);
  });
  card.Paragraph("hint", {"Touch a plate to put it on your car.", "المس لوحة لتركيبها على سيارتك"},
                 Small.In(Theme::QuietText));
  OnClick(card.Button("ShowStore", {"PLATE SHOP", "متجر اللوحات"}, Primary, "storefront").Width(0).widget, tab,
          [&tab] { tab.ShowStore(); });

  const DialogCard buy = Dialog(overlay, "buyPopup", {"ONE MORE SLOT", "خانة إضافية"}, 480);
  const Stack price = buy.Row("price", 8).Aligned(Align::Center);
  price.Icon("icon", "diamond", 28, Theme::BlueCoins);
  // The notice below spells out the same price in English and Arabic as fixed text, so a new price
  // has to be changed there too.
  tab.priceText = price.Label("priceText", Words::Plain("10"), Heading.In(Theme::BlueCoins));
  const Stack buttons = buy.Row("buttons", 12).Mirrored();
  OnClick(buttons.Button("keepSlots", {"NOT NOW", "ليس الآن"}, Secondary).Width(0).Grow().widget, tab,
          [] { BackManager::Back(); });
  // The grid's button calls BuyCapacityButton, while BuyCapacity is called from here, after the
  // player has seen the price.
  OnClick(buttons.Button("BuyCapacity", {"BUY", "شراء"}, Primary, "add").Width(0).Grow().WithKey(Key::Enter).widget,
          tab, [&tab] { tab.BuyCapacity(); });
  buy.root.SetActive(false);
  tab.buyPopup = buy.root;
  tab.insufficientFundsPopup = Notice(overlay, "insufficientBlueCoins", {"NOT ENOUGH", "الرصيد غير كاف"},
                                      {"You need 10 blue coins.", "تحتاج إلى ١٠ عملات زرقاء"}, tab);

  LicensesStore& store = BuildShop(overlay);
  // Tab and shop point at each other: the tab holds the shop's root node to open it, and the shop
  // holds the tab's component.
  store.licenseTabScript = tab;
  tab.licenseStorePopup = store.node;
}

namespace {

// Makes the template of one hall row for a country. Each country needs its own, since the plate
// inside is built for that country and its size sets the scale.
Template HallRow(Country country) {
  // The country is captured by value, so the builder does not depend on the parameter after this
  // function returns.
  return Template(std::string("row") + plates::Spec(country).name, [country](Node& node) {
    const Parent row(node);
    row.rect.size = {0, 76};
    row.Shape("background", Theme::Raised, Theme::Corner);
    HallOfFameLicenseObject& listed = node.Add<HallOfFameLicenseObject>();
    const Stack line = row.Row("line", 16).Fill(Insets::Sides(12, 6)).Mirrored();
    const Vec2 size = PlateSize(country);
    // Every plate is brought to a height of 64, which is the row's 76 less 6 above and below. A
    // plate of 320 by 80 gets scale 0.8 and a holder 256 wide, so the owner's name starts after
    // the width actually shown.
    const float scale = 64 / size.y;
    const Box holder = line.Group("plateHolder").Size(size.x * scale, 64);
    Node& plate = holder.node.AddChild("plate");
    BuildPlate(plate, country, false);
    const Parent placed(plate);
    placed.rect.anchorMin = placed.rect.anchorMax = {0.5f, 0.5f};
    plate.SetLocalScale(Vec3(scale));
    // The component is looked up in what BuildPlate made, so this has to come after that call.
    listed.LicenseScript = plate.Find<LicenseBase>();
    listed.OwnerName = line.Label("OwnerName", Words::Plain(""), Strong).Width(0).Grow();
  });
}

// Builds the hall hidden, with limited cars and their owners on one side and the plate boards on
// the other. The node's name matters: BuildHallOfFameScreen finds the hall by it.
void BuildHallOfFame(const Parent& screen, Node& covered) {
  const Box root = screen.Sheet("HallOfFame");
  PlatePanel& panel = root.node.Add<PlatePanel>();
  panel.covered = covered;
  panel.inMainMenu = true;
  HallOfFame& hall = root.node.Add<HallOfFame>();
  const Stack columns = root.Row("columns", 24).Fill({24, 96, 24, 24}).Mirrored();

  const Stack cars = columns.Card("limitedCars", {"LIMITED CARS", "السيارات المحدودة"}, 360);
  // The cars one above the other, the names whole; a part of the fourth shows that the list goes on.
  const Scroller carList = cars.List("carButtons");
  carList.Height(216);
  const Stack carColumn = carList.content.Column("cars", 8);
  for (const CatalogueCar& car : Catalogue::Category(Catalogue::LimitedCategory)) {
    // Under "LIMITED CARS" the word is said: "Premium_Corvette_Police" reads "Corvette Police".
    std::string_view name = car.name;
    // The 8 is the length of "Premium_" and must change with it. A name without the prefix is
    // shown whole.
    if (name.starts_with("Premium_")) name.remove_prefix(8);
    const std::string shown = Catalogue::ShownName(name);
    const Choice choice = carColumn.Tab(car.name, Words::Plain(shown));
    choice.Width(0);
    // The entry keeps the full catalogue name, prefix included; the shortened one is only for
    // display.
    hall.PremiumCars.push_back({car.name, choice.widget, choice.on});
  }
  const Scroller owners = cars.List("owners");
  owners.Height(268);
  hall.PremiumCarOwnersListParent = owners.content.node;
  hall.NoOwners = owners.content
                      .Paragraph("NoOwners", {"Nobody owns this car yet.", "لا يملك أحد هذه السيارة بعد."},
                                 Small.In(Theme::QuietText))
                      .Hidden()
                      .node;
  hall.PremiumCarOwnerTemplate = Template("owner", [](Node& node) {
    const Parent row(node);
    row.rect.size = {0, 44};
    row.node.Add<Image>().color = Theme::Raised;
    row.Label("name", Words::Plain(""), Body).Fill(Insets::Sides(12));
  });

  const Stack board = columns.Card("plates", {"BLUE-COIN PLATES", "لوحات العملات الزرقاء"}, 720);
  const Stack pager = board.Row("pager", 12).Aligned(Align::Center);
  hall.PreviousButton = pager.IconButton("PreviousCountry", "chevron_left").AlongReading();
  hall.CountryName = pager.Label("CountryName", Words::Plain(""), Heading).Width(360).Aligned(Align::Center);
  hall.NextButton = pager.IconButton("NextCountry", "chevron_right").AlongReading();
  const Scroller list = board.List("boards");
  list.Height(400);
  hall.ScrollView = list.widget;
  hall.NoPlates = list.content
                      .Paragraph("NoPlates",
                                 {"Nobody owns a blue-coin plate of this country yet.",
                                  "لا يملك أحد لوحة بعملات زرقاء من هذا البلد بعد."},
                                 Small.In(Theme::QuietText))
                      .Aligned(Align::Center)
                      .Hidden()
                      .node;
  // Each country gets its own column in the one scrolling list, with its own row template. Boards
  // are pushed in Country order, so CountryCode equals the board's index in LicensePlates.
  for (int i = 0; i < plates::NUMBER_OF_COUNTRIES; ++i) {
    const Country country = static_cast<Country>(i);
    const Stack rows = list.content.Column(std::string("board") + plates::Spec(country).name, 8);
    LicensePlateListingSettings settings;
    settings.name = plates::CountryName(country, false);
    settings.nameAr = plates::CountryName(country, true);  // Already shaped for display.
    settings.CountryCode = i;
    settings.LicenseTemplate = HallRow(country);
    settings.ListParent = rows.node;
    hall.LicensePlates.push_back(std::move(settings));
  }
  const Stack pages = board.Row("pages", 12).Aligned(Align::Center);
  hall.PreviousPage = pages.Button("PreviousPage", {"PREVIOUS", "السابق"}, Secondary, "chevron_left");
  hall.NextPage = pages.Button("NextPage", {"NEXT", "التالي"}, Secondary, "chevron_right");
  root.node.SetActive(false);
}

}  // namespace

void BuildPlateWall(const Parent& screen) {
  const Box root = screen.Group("PlateWall");
  root.node.Add<PlatePanel>();
  root.Veil("veil");
  const Stack card = root.Card("wall", {"NUMBER PLATES", "لوحات الأرقام"}, 1160).At(Middle, {0, -16});
  // Three columns of 368 take 1104 of the card's 1160, leaving 56 for gaps and padding; wider
  // cells need a wider card.
  const Piece<GridLayout> grid = card.Grid("plates", {368, 104}, 3).Width(0).Mirrored();
  for (int i = 0; i < plates::NUMBER_OF_COUNTRIES; ++i) {
    const Country country = static_cast<Country>(i);
    const Box cell = grid.Group(plates::Spec(country).name).Size(368, 104);
    Node& plate = cell.node.AddChild("plate");
    BuildPlate(plate, country, false);
    const Parent placed(plate);
    placed.rect.anchorMin = placed.rect.anchorMax = {0.5f, 0.5f};
    // The smaller ratio wins, so the plate fits both ways and keeps its proportions, with a margin
    // inside the 368 by 104 cell. For 320 by 80 the ratios are 1.1 and 1.2, giving 352 by 88.
    plate.SetLocalScale(Vec3(std::min(352 / PlateSize(country).x, 96 / PlateSize(country).y)));
  }
  root.node.SetActive(false);
}

// Here the shop is opened by its own PlatePanel and licenseTabScript is left as it was, since
// there is no tab to link.
void BuildShopAlone(const Parent& screen) {
  LicensesStore& store = BuildShop(screen);
  store.node.Add<PlatePanel>();
}

void BuildHallOfFameScreen(const Parent& screen, Node& covered) {
  BuildHallOfFame(screen, covered);
  // Found by name, so the hall must be built first and the name must match the one given there.
  // The callback below copies this reference, as the local is gone by the time of a click.
  const Ref<Node> hall = screen.node.FindChild("HallOfFame");
  // The button sits on the covered node, so it hides along with it while the hall is open.
  const Stack buttons = Parent(covered).Row("plateButtons", 12).At(TopLeft, {24, 112}).Mirrored();
  OnClick(buttons.Button("HallOfFameButton", {"HALL OF FAME", "قاعة المشاهير"}, Secondary, "emoji_events").widget,
          *hall->Find<PlatePanel>(), [hall] { hall->Find<PlatePanel>()->Open(); });
}

}  // namespace tavix::content
