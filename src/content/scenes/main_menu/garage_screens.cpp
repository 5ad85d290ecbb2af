/*
 * Builds the garage's interface as a tree of nodes and hands references to its parts to the
 * components that run it, chiefly GaragePanel. BuildGaragePanel sets the order: panel and tab row
 * first, then the tab cards and the bill, then popups, preset windows and the tutorial, since the
 * later steps read fields and look up nodes that the earlier ones made. The builders hold no state
 * of their own; clicks are subscribed here and forwarded to methods of the panel, the bill's lines
 * or the tutorial. The bill, preset and tuning builders take their targets as parameters instead
 * of reaching for GaragePanel, so another panel can use them. The garage panel and the impound
 * panel are both returned switched off.
 */
#include "content/scenes/main_menu/garage_screens.h"

#include <fmt/format.h>

#include <span>

#include "content/cars/liveries.h"
#include "content/plates/plate_screens.h"
#include "content/scenes/main_menu/account_screens.h"
#include "content/scenes/main_menu/decal_screens.h"
#include "content/scenes/main_menu/wardrobe_screens.h"
#include "game/garage/car_impounded_panel.h"
#include "game/garage/car_side_indicator.h"
#include "game/garage/car_trade.h"
#include "game/garage/cards.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage.h"
#include "game/garage/garage_panel.h"
#include "game/garage/garage_tab_button.h"
#include "game/garage/garage_tutorial.h"
#include "game/garage/purchase_bill.h"
#include "game/multiplayer/profanity_filter.h"
#include "game/online/share_screenshot.h"
#include "game/shell/back_manager.h"
#include "game/shell/language/language_selector.h"
#include "platform/resources.h"
#include "platform/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr float BarHeight = 88;
// Top edge of the tab row: the title bar's 88 plus one gap. The tab cards start at Below +
// TabsHeight, so a change here moves the row and the cards together.
constexpr float Below = BarHeight + Theme::Gap;
// Includes the gap under the row, so a card placed at Below + TabsHeight needs no further spacing.
constexpr float TabsHeight = Theme::TouchSize + Theme::Gap;
constexpr float SideWidth = 430;
// Three of these across take 348 of the 430 in SideWidth, which leaves 82 for the gaps and the
// card's padding. A wider tile or a fourth column has to fit in that remainder.
const Vec2 TileSize{116, 100};

// The owner goes into the subscription next to the action. Where an action captures a component by
// reference, the calls here pass that same component as owner; keep the two matched when adding a
// button.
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

// Indexed by the numeric value of ChangeType, so the order has to follow that enum, as BasePrices
// does with its own fields. A row left out shifts the names after it and leaves the last one
// blank, and the compiler accepts that; one row too many does not compile.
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

// The function returns a recipe, not a tile: the lambda fills whatever root it is given and
// captures nothing, so it can run long after this call. CarTile sits on that root and receives
// references to the pieces that change from car to car. Picture and caption start as placeholders,
// and the chosen border and the lock start hidden.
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
    // An impounded car is dimmed under its lock and the time it has left.
    const Piece<Image> lock = holder.Shape("lock", Theme::Panel.WithAlpha(0.7f), Theme::Round).Fill();
    // The shade fills the whole tile and would otherwise take the pointer from the button beneath
    // it. With this off, an impounded car can still be tapped.
    lock->blocksPointer = false;
    lock.Icon("lockIcon", "lock", 26, Theme::Accent).At(Top, {0, 10});
    // The lock icon starts at 10 and is 26 high, so it ends at 36; the time at 40 clears it by 4.
    icon.TimeUntilUnlocked =
        lock.Label("TimeUntilUnlocked", Words::Plain(""), Small.In(Theme::Text)).At(Top, {0, 40}).widget;
    icon.lock = lock.node;
    lock.node.SetActive(false);
  });
}

// Makes a hidden box with a centred message and returns its root. The two optional outputs are for
// boxes whose words are set later: the slot offer asks for message and heading, the buy and sell
// boxes for the message alone, and the fixed warnings for neither. The box has no buttons yet;
// AddConfirm or the caller adds them.
Ref<Node> Popup(const Parent& screen, std::string name, const Words& title, const Words& message,
                Ref<Text>* text = nullptr, Ref<Text>* heading = nullptr) {
  const DialogCard popup = Dialog(screen, std::move(name), title);
  const Piece<Text> said = popup.Paragraph("message", message, Body).Aligned(Align::Center);
  if (text) *text = said.widget;
  if (heading) *heading = popup.title;
  popup.root.SetActive(false);
  return popup.root;
}

// Adds the CANCEL and confirm pair to a box made by Popup. The action is a GaragePanel method
// pointer, kept by value in the click handler, while the panel is kept by reference and so has to
// outlive the button.
void AddConfirm(const Ref<Node>& popup, GaragePanel& panel, const Words& yes, void (GaragePanel::*action)(),
                bool byReturn = true) {
  // Buttons belong on the card, not on the root that Popup returns. This relies on the card being
  // the root's first child, as do the other places that add a button to a popup; putting a node
  // before it would misplace them.
  const Stack row = Parent(*popup->Children().front()).Row("choices", 12);
  // No width of its own plus Grow makes the buttons share the row, instead of being sized by
  // captions that differ in length between the two languages. The same pairing is used for rows
  // throughout.
  const Piece<tavix::Button> no = row.Button("no", {"CANCEL", "إلغاء"}, Secondary).Width(0).Grow();
  // Cancelling does not hide the box here. It asks BackManager to go back, so the button and the
  // back action take one path and the manager's record stays in step with what is on screen.
  OnClick(no.widget, panel, [] { BackManager::Back(); });
  // Return answers yes, as it does in the game's other boxes.
  const Piece<tavix::Button> ok = row.Button("yes", yes, Primary).Width(0).Grow();
  if (byReturn) ok.WithKey(Key::Enter);
  OnClick(ok.widget, panel, [&panel, action] { (panel.*action)(); });
}

// One card holds two pages, the player's cars and the store, under a switch between them. It is
// the one tab card that is not switched off at the end of its builder. The names carsSwitch,
// storeTab, storeActions and categoriesBack are looked up by path in BuildGaragePanel, so renaming
// one here means changing it there too.
void BuildCarsTab(const Box& root, GaragePanel& panel) {
  const Stack card = root.Card("carsTab", {}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Cars] = card;
  const Stack switcher = card.Row("carsSwitch", 8).Mirrored();
  const Choice mine = switcher.Tab("myCarsButton", {"MY CARS", "سياراتي"}, "garage");
  // Clears the width the tab came with so that Grow splits the row between the two halves of the
  // switch.
  mine.rect.size.x = 0;
  mine.Grow();
  panel.myCarsButton = mine.widget;
  panel.myCarsTabButton = AddOptionsToggle(mine);
  const Choice store = switcher.Tab("storeButton", {"STORE", "المتجر"}, "storefront");
  store.rect.size.x = 0;
  store.Grow();
  panel.storeButton = store.widget;
  panel.storeTabButton = AddOptionsToggle(store);
  const Stack named = card.Row("carNameRow", 8).Mirrored();
  panel.carName = named.Label("carName", {}, Strong).Width(0).Grow().widget;
  panel.carCategory = named.Label("carCategory", {}, Small.In(Theme::QuietText)).widget;
  // Three bars between the catalogue's slowest and fastest.
  const Stack performance = card.Row("performance", 12).Mirrored();
  panel.performancePanel = performance;
  // Builds one captioned bar and writes it into the field passed by reference. The name also
  // serves as a prefix: "nitro" gives the nodes nitroColumn, nitroCaption and nitro.
  const auto bar = [&](const char* name, const Words& caption, Ref<Image>& fill) {
    const Stack column = performance.Column(std::string(name) + "Column", 4).Width(0).Grow();
    column.Label(std::string(name) + "Caption", caption, Small.In(Theme::QuietText));
    fill = column.Bar(name).widget;
  };
  bar("acceleration", {"Acceleration", "التسارع"}, panel.accelerationBar);
  bar("topSpeed", {"Top speed", "السرعة القصوى"}, panel.topSpeedBar);
  bar("nitro", {"Nitro", "النيترو"}, panel.nitroBar);

  const Stack mineTab = card.Column("myCarsTab", 8);
  panel.myCarsTab = mineTab;
  panel.slotsText = mineTab.Label("slots", {}, Small).widget;
  panel.ownedList = mineTab.Grid("ownedList", TileSize, 3);
  const Stack mineActions = mineTab.Row("myCarsActions", 8).Mirrored();
  panel.addSlotButton = mineActions.Button("addSlot", {"ADD SLOT", "موقف إضافي"}, Secondary, "add").Width(0).Grow();
  panel.sellButton = mineActions.Button("sellCar", {"SELL", "بيع"}, Secondary, "sell").Width(0).Grow();
  panel.ownedTestDriveButton =
      mineTab.Button("testDriveMine", {"TEST DRIVE", "تجربة القيادة"}, Secondary, "sports_score").Width(0).widget;

  const Stack storeTab = card.Column("storeTab", 8);
  panel.storeTab = storeTab;
  const Stack categories = storeTab.Column("categories", 8);
  panel.categoryList = categories;
  // In order of category number, since the loop below uses the index both for the name and for
  // SelectCategory. The last two take their words by key instead of spelling out both languages.
  const Words names[Catalogue::CategoryCount] = {{"LEVEL 1", "المستوى 1"}, {"LEVEL 2", "المستوى 2"},
                                                 {"LEVEL 3", "المستوى 3"}, {"LEVEL 4", "المستوى 4"},
                                                 Words::Key("Bundles"),    Words::Key("Premium")};
  Cards& cards = categories.node.Add<Cards>();
  for (int category = 0; category < Catalogue::CategoryCount; ++category) {
    const Piece<tavix::Button> button =
        categories.Button(fmt::format("category{}", category), names[category], Secondary).Width(0);
    // The category is captured by value because the loop counter is gone by the time of a click.
    // Captured by reference, it would dangle.
    OnClick(button.widget, panel, [&panel, category] { panel.SelectCategory(category); });
    // Pushed in the same order as the buttons, so an index into cards is also the category number.
    cards.cards.push_back(button.node.Add<CanvasGroup>());
  }
  const Scroller list = storeTab.List("storeScroll");
  // Two rows of tiles at 100 each and 12 more for the space between them, 212 in all. Further rows
  // are reached by scrolling, and the price and buy row below stays in place.
  list.Height(2 * TileSize.y + 12);
  panel.storeList = list.content.Grid("storeList", TileSize, 3);
  const Stack buyRow = storeTab.Row("buyRow", 8).Mirrored();
  panel.priceIcon = buyRow.Icon("priceIcon", "monetization_on", 24, Theme::Coins).widget;
  panel.priceText = buyRow.Label("price", {}, Strong.In(Theme::Coins)).Width(0).Grow().widget;
  panel.buyButton = buyRow.Button("BuyButton", Words::Key("buy"), Primary, "shopping_cart").Width(180);
  panel.stockText = storeTab.Label("stock", {}, Small).widget;
  const Stack actions = storeTab.Row("storeActions", 8).Mirrored();
  const Piece<tavix::Button> back =
      actions.Button("categoriesBack", {"CATEGORIES", "الفئات"}, Bare, "arrow_back").Width(0).Grow();
  panel.storeTestDriveButton =
      actions.Button("storeTestDrive", {"TEST DRIVE", "تجربة القيادة"}, Secondary, "sports_score").Width(190).widget;
  OnClick(back.widget, panel, [&panel] { panel.ShowStore(); });
  // The card opens on the player's own cars; with both pages on, they would stack in the same
  // card.
  storeTab.node.SetActive(false);
}

// The card has a fixed top row, a scroll of sliders and part selectors, and the presets below.
// AddHandlingControls and AddWheelControls append to the same panel.sliders, so the handling
// sliders come first in it and the wheel sliders after; the part selectors go to panel.parts.
void BuildAdjustTab(const Box& root, GaragePanel& panel) {
  const Stack card = root.Card("adjustTab", {}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Adjust] = card;
  // Which axle the edits go to, and the drive that tries them.
  const Stack top = card.Row("adjustTop", 8).Mirrored();
  const Stepper side = top.Steps("side");
  side.Width(0).Grow();
  panel.sideIndicator = AddSideIndicator(side);
  panel.testDriveButton =
      top.Button("TestDriveButton", {"TEST DRIVE", "تجربة القيادة"}, Secondary, "sports_score").Width(190).widget;
  // More controls than a short window holds: they scroll, handling first, as it is what drivers change most.
  const Scroller scroll = card.List("adjustScroll");
  // This height and the 104 given to the preset list are fixed, 366 together. Raising either makes
  // the card taller by as much, which matters in the short windows the scroll is there for.
  scroll.Height(262);
  const Stack list = scroll.content;
  list->spacing = 2;
  list.Label("handling", {"HANDLING", "القيادة"}, Small);
  // Narrow enough to leave the longest caption, "Sideways slip", its full size.
  AddHandlingControls(list, 150, panel.sliders);
  panel.resetButton =
      list.Button("ResetDefaultSetup", {"STOCK HANDLING", "إعدادات المصنع"}, Bare, "restart_alt").Width(0).widget;
  list.Label("wheels", {"WHEELS", "العجلات"}, Small);
  AddWheelControls(list, 150, panel.sliders, panel.parts);
  list.Label("bumpers", {"BUMPERS", "الصدامات"}, Small);
  panel.frontBumperButton =
      list.Button("frontBumperButton", Words::Key("Remove Front Bumper"), Secondary).Width(0).widget;
  panel.rearBumperButton = list.Button("rearBumperButton", Words::Key("Remove Rear Bumper"), Secondary).Width(0).widget;
  card.node.SetActive(false);

  // The presets follow the sliders, outside the scroll, so that saving one is always at hand.
  PresetControls presets = panel.Presets();
  // The builder fills the local PresetControls, not the panel, so what it sets has to be copied
  // back by hand. It sets the three fields copied below; the other five are set by
  // BuildPresetDialogs and copied in BuildPresetWindows. A new field needs its copy in one of the
  // two.
  BuildPresetList(card, presets, 104);
  panel.saveNewPresetButton = presets.saveNewPresetButton;
  panel.presetsParent = presets.presetsParent;
  panel.presetRowTemplate = presets.presetRowTemplate;
}

// Decides the card's frame, its place and its slot in panel.tabs; the contents come from
// BuildPlateTab. That builder also gets the panel's root and the tab row, so the row has to exist
// before this is called.
void BuildLicensesTab(const Box& root, GaragePanel& panel, Node& tabBar) {
  const Stack card = root.Card("licensesTab", {}, SideWidth);  // The title bar names the tab.
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Licenses] = card;
  BuildPlateTab(card, root, tabBar);
  card.node.SetActive(false);
}

// Same arrangement as the plates: frame here, contents from BuildDecalTab, which needs the garage
// as well as the root and the tab row.
void BuildDecalsTab(const Box& root, GaragePanel& panel, Garage& garage, Node& tabBar) {
  const Stack card = root.Card("decalsTab", {}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Decals] = card;
  BuildDecalTab(card, root, garage, tabBar);
  card.node.SetActive(false);
}

void BuildDriversTab(const Box& root, GaragePanel& panel, Garage& garage) {
  const Stack card = root.Card("driversTab", {"DRIVERS", "السائقون"}, SideWidth);
  // Across from the other tabs' cards: the drivers stand to the left of the middle, where those cards would hide them.
  card.At(TopRight, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Drivers] = card;
  BuildWardrobeTab(card, garage);
  card.node.SetActive(false);
}

// The toggle is written straight into the caller's field, so one line of the colour tab both makes
// the row and connects it to the panel.
void AddToggleSetting(const Stack& parent, const Words& caption, const std::string& name, Ref<Toggle>& toggle) {
  toggle = parent.Setting(caption).Toggle(name).widget;
}

// Lays out a row of part buttons, then one column of options per part, then a single colour picker
// shared by them. The button, its chosen mark and the options column of a part are stored under
// the same index. The columns are left switched on here; only the card as a whole is hidden at the
// end.
void BuildColourTab(const Box& root, GaragePanel& panel) {
  const Stack card = root.Card("colorTab", {}, SideWidth);
  card.At(TopLeft, {Theme::Margin, Below + TabsHeight});
  panel.tabs[GaragePanel::Colour] = card;
  // The order is that of the paint targets, and the numbers used on options below depend on it: 0
  // paint, 1 stickers and skin, 2 rims, 3 glass, 4 smoke, 5 underlight. The name is a prefix for
  // nodes: "body" gives bodyPart, bodyOptions and bodyTitle.
  const struct {
    Words caption;
    const char* name;
    const char* icon;
  } parts[PaintTargetCount] = {{{"PAINT", "الصبغ"}, "body", "format_paint"},
                               {{"STICKERS AND SKIN", "الملصقات والغلاف"}, "stickers", "style"},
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
  // Keeps a handle to each column so that the code below can fill it by index. The columns are
  // made before the picker, which places them above it however much is added to them later.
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
  // The stickers, the first of them none, each shown by its own pattern.
  const Scroller stickers = options[1].List("stickers");
  stickers.Height(232);
  const Piece<GridLayout> stickerGrid = stickers.content.Grid("stickerGrid", {86, 64}, 4);
  // Starts at -1 for the tile that means no sticker, so tile names and list positions run one
  // ahead of the pattern number. Pattern 4 is loaded from Stickers/4, its tile is sticker5, and it
  // stands at index 5 of stickerButtons and stickerChosen; index 0 is none.
  for (int sticker = -1; sticker < StickerCount; ++sticker) {
    const std::string name = fmt::format("sticker{}", sticker + 1);
    const TexturePtr pattern = sticker < 0 ? nullptr : Resources::Load<Texture>(fmt::format("Stickers/{}", sticker));
    // A pattern that failed to load falls back to the block icon. Its tile still takes its place
    // in the grid and in both lists, so the numbers of the patterns after it do not shift.
    const Choice tile = stickerGrid.Tile(name, sticker < 0 ? Words{"NONE", "بلا"} : Words::Plain(""),
                                         pattern ? MakeSprite(pattern, name) : IconSprite("block"), {86, 64});
    // A pattern has no caption: it fills its tile.
    if (pattern && tile->image) Piece<Image>(*tile->image).Fill({6, 6, 6, 6});
    panel.stickerButtons.push_back(tile.widget);
    panel.stickerChosen.push_back(tile.on);
    tile.on.SetActive(false);
  }
  const Stack size = options[1].Setting({"Sticker size", "حجم الملصق"});
  // The row is kept apart from its slider because the caption belongs to the row: hiding the
  // slider alone would leave the words behind. The skin row below is kept for the same reason.
  panel.stickerSizeRow = size;
  panel.stickerSizeSlider = size.Slider("stickerSize", 1, 10).Width(200).widget;
  const Stack skin = options[1].Setting({"Skin", "الغلاف"});
  panel.skinRow = skin;
  panel.skinToggle = skin.Toggle("skinToggle").widget;

  // The rims are painted on the axle chosen, as they are tuned.
  const Stepper rimSide = options[2].Steps("rimSide");
  rimSide.Width(0).Grow();
  panel.rimSideIndicator = AddSideIndicator(rimSide);

  const Stack words = options[3].Row("glassWords", 8).Mirrored();
  // Both fields stop at LongestGlassText characters, so the limit is applied while typing and is
  // the same for front and rear.
  panel.frontGlassField =
      words.Field("frontGlassText", {"Front glass", "الزجاج الأمامي"}, LongestGlassText).Width(0).Grow().widget;
  panel.rearGlassField =
      words.Field("rearGlassText", {"Rear glass", "الزجاج الخلفي"}, LongestGlassText).Width(0).Grow().widget;
  panel.glassPreview = options[3].Label("glassPreview", {}, Small.In(Theme::QuietText)).widget;
  const Stack inks = options[3].Row("glassInks", 6).Mirrored();
  // The position in this list is the ink's number: swatches are made in the same order and
  // inkButtons runs parallel to it. Adding a colour here adds its swatch with no other change, but
  // takes width from the WRITE button.
  panel.inks = {Colors::White, Colors::Black, Theme::Accent, Theme::Coins, Theme::BlueCoins, Theme::Good};
  for (std::size_t ink = 0; ink < panel.inks.size(); ++ink) {
    // Small enough to leave the word of the button beside them room to be read.
    const Piece<tavix::Button> swatch = inks.IconButton(fmt::format("ink{}", ink), "circle", Bare).Size(36, 44);
    // The swatch is an ordinary circle icon tinted with the ink, so what is shown and what is
    // chosen come from the same entry.
    if (swatch->image) swatch->image->color = panel.inks[ink];
    panel.inkButtons.push_back(swatch.widget);
  }
  panel.writeButton = inks.Button("writeOnGlass", {"WRITE", "اكتب"}, Primary).Width(0).Grow().widget;
  AddToggleSetting(options[4], {"Rainbow smoke", "دخان قوس قزح"}, "rainbow", panel.rainbowToggle);
  AddToggleSetting(options[5], {"Light on", "تشغيل الإضاءة"}, "underlightOn", panel.underlightToggle);
  AddToggleSetting(options[5], {"Pulse", "نبض"}, "pulse", panel.pulseToggle);
  AddToggleSetting(options[5], {"Police flash", "وميض الشرطة"}, "police", panel.policeToggle);
  card.node.SetActive(false);
}

}  // namespace

// Makes the bill component and its card, and leaves the two buttons to the caller: bind is called
// once, during the build, to subscribe them. It runs before the bill is returned, so a handler may
// use the caller's reference to the bill when clicked, but bind itself must not.
PurchaseBill& BuildBillCard(const Box& root,
                            const std::function<void(tavix::Button& discard, tavix::Button& pay)>& bind) {
  // The component lives on a node of its own beside the card. Switching the card off therefore
  // hides the bill without switching off the component that keeps it.
  PurchaseBill& bill = root.node.AddChild("PurchaseBill").Add<PurchaseBill>();
  bill.changePrices = BasePrices;
  const Stack card = root.Card("purchaseBill", {"BILL", "الفاتورة"}, 360);
  card.At(BottomRight);
  bill.purchaseBillObject = card;
  const Stack lines = card.Column("lines", 2);
  bill.contentTransform = lines;
  // A line for each kind of change is built up front and left hidden, so showing a change means
  // filling and switching on a line that exists. Position in billChangeItems, the item's type and
  // the name from BillNames share the same number.
  for (int kind = 0; kind < ChangeTypeCount; ++kind) {
    const Stack line = lines.Setting(BillNames[kind]);
    line.node.Get<UiRect>().size.y = 34;
    BillChangeItem& item = line.node.Add<BillChangeItem>();
    item.type = static_cast<ChangeType>(kind);
    item.bill = bill;
    item.valueText = line.Label("amount", Words::Plain("0"), Small.In(Theme::Coins)).Width(90).widget;
    const Piece<tavix::Button> remove = line.IconButton("remove", "close", Bare).Size(34, 34);
    // The item belongs to the line's node, not to this pass of the loop, so the reference stays
    // good after the loop moves on.
    OnClick(remove.widget, item, [&item] { item.RemoveChange(); });
    bill.billChangeItems.push_back(item);
    line.node.SetActive(false);
  }
  const Stack total = card.Setting({"Total", "المجموع"});
  bill.totalValueText = total.Label("total", Words::Plain("0"), Strong.In(Theme::Coins)).widget;
  const Stack actions = card.Row("billActions", 8).Mirrored();
  const Piece<tavix::Button> discard = actions.Button("discard", {"DISCARD", "تجاهل"}, Secondary).Width(0).Grow();
  const Piece<tavix::Button> pay = actions.Button("pay", {"PAY", "ادفع"}, Primary, "payments").Width(0).Grow();
  // Called after both buttons exist and before the card is hidden.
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

// The second half of the preset wiring begun in BuildAdjustTab. The windows hang from the screen,
// not from the panel's root, as the popups do, and so are not children of any tab card. Again the
// builder fills a copy, and the five references it sets are carried over to the panel one by one.
void BuildPresetWindows(const Parent& screen, GaragePanel& panel) {
  PresetControls presets = panel.Presets();
  BuildPresetDialogs(screen, panel, presets);
  panel.saveNewPresetWindow = presets.saveNewPresetWindow;
  panel.presetNameInput = presets.presetNameInput;
  panel.savePresetButton = presets.savePresetButton;
  panel.removePresetWindow = presets.removePresetWindow;
  panel.removeButton = presets.removeButton;
}

/// The nine screens of the walk through the garage. The seventh leaves the store beneath it to the player.
void BuildTutorial(const Box& root, GaragePanel& panel, std::vector<Ref<Node>> hiddenInStore) {
  // The walk is an overlay that fills the panel's root. It has to be built after the tabs, because
  // it lies over them and because the nodes in hiddenInStore are found among them.
  const Box overlay = root.Group("garageTutorial");
  overlay.Fill();
  GarageTutorial& tutorial = overlay.node.Add<GarageTutorial>();
  panel.tutorial = tutorial;
  tutorial.panel = panel;
  tutorial.hiddenInStore = std::move(hiddenInStore);
  // Made before the cards so that they lie in front of it and their buttons can be reached. The
  // tutorial keeps a reference to it, apart from the cards, so it can be switched on its own.
  tutorial.blocker = overlay.Veil("blocker").node;
  // Both amounts in the texts come from the tutorial's own constants, so changing a gift changes
  // the words in both languages with it.
  const std::string gift = fmt::format("{}", GarageTutorial::GiftCoins);
  const std::string kept = fmt::format("{}", GarageTutorial::StoreCoins);
  // Indexed by screen number, from 0 to LastScreen. Adding a screen means moving LastScreen, and
  // StoreScreen too if the new one comes before the store.
  const struct {
    Words title, said;
  } screens[GarageTutorial::LastScreen + 1] = {
      {{"WELCOME TO YOUR GARAGE", "أهلا بك في كراجك"},
       {"Here you buy cars, tune them and paint them. Let us get you your first one.",
        "هنا تشتري السيارات وتعدلها وتصبغها. لنحصل على سيارتك الأولى."}},
      {{"EVERY DRIVER NEEDS A CAR", "كل سائق يحتاج سيارة"},
       {"Cars cost coins, and each car you keep needs a slot in your garage.",
        "السيارات تكلف عملات، وكل سيارة تحتاج موقفا في كراجك."}},
      {{"A GIFT TO START", "هدية البداية"},
       {"Here are " + gift + " coins to set you up.", "إليك " + gift + " عملة لتبدأ."}},
      {{"GARAGE SLOTS", "مواقف الكراج"},
       {"The coins buy you three slots: room for three cars.", "بها تشتري ثلاثة مواقف تتسع لثلاث سيارات."}},
      {{"THREE SLOTS ARE YOURS", "ثلاثة مواقف لك"},
       {"Your garage has room for three cars now.", "في كراجك مكان لثلاث سيارات الآن."}},
      {{"THE STORE", "المتجر"},
       {"Level 1 cars cost nothing, and these " + kept + " coins are yours to keep.",
        "سيارات المستوى 1 مجانية، وهذه " + kept + " عملة لك."}},
      {{"PICK A CAR", "اختر سيارة"},
       {"Tap a car to see it, then GET to take it.", "اضغط على سيارة لتراها، ثم احصل عليها."}},
      {{"YOUR FIRST CAR", "سيارتك الأولى"},
       {"It stands in your garage now. Drive it, earn coins, and come back to tune and paint it.",
        "إنها في كراجك الآن. قدها واكسب العملات ثم عد لتعديلها وصبغها."}},
      {{"LET'S DRIVE", "هيا نقود"}, {}},
  };
  for (int screen = 0; screen <= GarageTutorial::LastScreen; ++screen) {
    const bool store = screen == GarageTutorial::StoreScreen;
    const Stack card = overlay.Card(fmt::format("tutorialScreen{}", screen), {}, store ? 420 : 560);
    // While the player picks a car, the word stands aside, over the stand, and leaves the store free.
    if (store) {
      card.At(TopRight, {Theme::Margin, Below});
    } else {
      card.At(Middle);
    }
    card->spacing = 2 * Theme::Gap;
    // As solid as a box: the panel's labels beneath do not read through the words.
    card.node.Get<Image>().color.a = 0.97f;
    card.Label("title", screens[screen].title, Heading).Aligned(Align::Center);
    card.Paragraph("said", screens[screen].said, Body.In(Theme::QuietText)).Aligned(Align::Center);
    // NEXT, with Return as its key, is left off two screens. On the store screen it would let the
    // player pass without a car; the last one has nowhere further to go. Moving on from those two
    // is up to code other than these cards.
    if (!store && screen != GarageTutorial::LastScreen) {
      const Piece<tavix::Button> next =
          card.Button("tutorialNext", {"NEXT", "التالي"}, Primary, "arrow_forward").Width(0).WithKey(Key::Enter);
      OnClick(next.widget, tutorial, [&tutorial] { tutorial.Next(); });
    }
    // Pushed in loop order, so the index in tutorial.screens is the screen number. The cards start
    // hidden, as does the overlay that holds them.
    tutorial.screens.push_back(card.node);
    card.node.SetActive(false);
  }
  overlay.node.SetActive(false);
}

}  // namespace

// Assembles the whole panel under one root and returns it switched off. The order of the steps
// matters: the tab row comes before the cards that are handed it, the bill before the popups it is
// given, and the tutorial last. The garage has to outlive the panel, which keeps a reference to
// it.
GaragePanel& BuildGaragePanel(const Parent& screen, Garage& garage) {
  const Box root = screen.Group("garagePanel");
  GaragePanel& panel = root.node.Add<GaragePanel>();
  panel.garage = garage;
  panel.trade = root.node.AddChild("CarTrade").Add<CarTrade>();
  panel.carTileTemplate = CarTileTemplate();

  // The chosen tab grows out of the top of the bar, over the gap under the title bar; the others keep their line.
  const Stack tabs = root.Row("garageTabs", 8).At(TopLeft, {Theme::Margin, Below}).Height(Theme::TouchSize).Mirrored();
  tabs->verticalAlign = VerticalAlign::Bottom;
  // The presets live on the adjust tab; their own tab's button is never offered. The drivers' button comes after the
  // tabs, and the drones' after it.
  const Words names[GaragePanel::ViewCount] = {{"CARS", "السيارات"},   {"ADJUST", "التعديل"}, {"COLORS", "الألوان"},
                                               {"DECALS", "الملصقات"}, {"PLATES", "اللوحات"}, {"PRESETS", "الإعدادات"},
                                               {"DRIVERS", "السائقون"}};
  const char* icons[GaragePanel::ViewCount] = {"directions_car", "tune",  "palette", "star", "pin",
                                               "bookmarks",      "person"};
  // The view number is the index for names, icons and tabButtons alike, so the tables above follow
  // the order of the panel's views. Node names follow it too, such as garageTab1 for the adjust
  // tab, except for driversButton.
  for (int view = 0; view < GaragePanel::ViewCount; ++view) {
    const std::string name = view == GaragePanel::Drivers ? "driversButton" : fmt::format("garageTab{}", view);
    const Choice button = tabs.Tab(name, names[view], icons[view]);
    panel.tabButtons[view] = button.widget;
    GarageTabButton& look = button.node.Add<GarageTabButton>();
    look.on = button.on;
    // Finds the icon that Tab made inside the button by its node name, so GarageTabButton depends
    // on that child being called "icon".
    look.innerItem = button.node.FindChild("icon");
  }
  // The button is built and then hidden, not skipped, so that tabButtons has an entry for each
  // view and can be indexed without a check for a gap.
  panel.tabButtons[GaragePanel::PresetsTab]->node.SetActive(false);
  // To the drone garage, which the main menu connects.
  const Ref<Node> droneButton = tabs.Button("droneButton", {"DRONES", "الطائرات"}, Secondary, "flight").node;
  // What works on the player's own car, and so is of no use in the store or before the first car.
  panel.tabsToBeHidden = {panel.tabButtons[GaragePanel::Adjust]->node, panel.tabButtons[GaragePanel::Colour]->node,
                          panel.tabButtons[GaragePanel::Decals]->node, panel.tabButtons[GaragePanel::Licenses]->node,
                          panel.tabButtons[GaragePanel::Drivers]->node};
  // Each builder stores its card in panel.tabs. The cars tab has to come before BuildPlayerCard,
  // which dereferences that entry.
  BuildCarsTab(root, panel);
  BuildAdjustTab(root, panel);
  BuildColourTab(root, panel);
  BuildLicensesTab(root, panel, tabs.node);
  BuildDecalsTab(root, panel, garage, tabs.node);
  BuildDriversTab(root, panel, garage);
  BuildBill(root, panel);
  BuildPlayerCard(root, *panel.tabs[GaragePanel::Cars]);

  // The popups are children of the screen, not of the panel's root, so they are not tied to the
  // tab that is open. The panel keeps this one, and the bill is given the same box below, so there
  // is one warning for both.
  panel.insufficientFundsPopup =
      Popup(screen, "insufficientFunds", {"NOT ENOUGH COINS", "لا تكفي العملات"},
            {"Earn more on the road, or visit the store.", "اكسب المزيد في الطريق أو زر المتجر."});
  AddConfirm(panel.insufficientFundsPopup, panel, {"STORE", "المتجر"}, &GaragePanel::RegisterBackAndOpenIAP);
  panel.insufficientBlueCoinsPopup =
      Popup(screen, "insufficientBlueCoins", {"NOT ENOUGH BLUE COINS", "لا تكفي العملات الزرقاء"},
            {"A video on the start screen gives one, and the store has more.",
             "شاهد فيديو في الشاشة الرئيسية لتحصل على واحدة، وفي المتجر المزيد."});
  AddConfirm(panel.insufficientBlueCoinsPopup, panel, {"STORE", "المتجر"}, &GaragePanel::RegisterBackAndOpenIAP);
  // The bill that cannot be paid says so too.
  panel.bill->insufficientFundsPopup = panel.insufficientFundsPopup;
  // Title and message are empty here and both are handed out, so they have to be set before the
  // box is shown. The buy and sell boxes below hand out the message alone, as their titles do not
  // change.
  panel.capacityPopup = Popup(screen, "capacityOffer", {}, {}, &panel.capacityText, &panel.capacityTitle);
  AddConfirm(panel.capacityPopup, panel, {"BUY SLOT", "شراء موقف"}, &GaragePanel::BuyCapacity);
  panel.buyPopup = Popup(screen, "buyPopup", {"BUY THIS CAR?", "شراء هذه السيارة؟"}, {}, &panel.buyPopupText);
  AddConfirm(panel.buyPopup, panel, {"BUY", "شراء"}, &GaragePanel::BuyCar);
  panel.sellPopup = Popup(screen, "sellPopup", {"SELL THIS CAR?", "بيع هذه السيارة؟"}, {}, &panel.sellText);
  AddConfirm(panel.sellPopup, panel, {"SELL", "بيع"}, &GaragePanel::SellCar);
  const Ref<Node> discard =
      Popup(screen, "discardChanges", {"UNPAID CHANGES", "تعديلات غير مدفوعة"},
            {"Pay for your changes, or put the car back as it was.", "ادفع ثمن التعديلات أو أعد السيارة كما كانت."});
  // This box belongs to the bill, not to the panel, though its answers are GaragePanel methods:
  // DiscardAndGoOn and PayAndGoOn. Both settle the bill first and then carry on with what the
  // player was about to do.
  panel.bill->discardChangesPopup = discard;
  // Of its two answers, neither is the obvious one: Return takes none.
  AddConfirm(discard, panel, {"DISCARD", "تجاهل"}, &GaragePanel::DiscardAndGoOn, false);
  // AddConfirm makes a pair, so the third choice is added to the card afterwards and stands under
  // the row of CANCEL and DISCARD.
  const Piece<tavix::Button> payFirst =
      Parent(*discard->Children().front()).Button("payAndGoOn", {"PAY", "ادفع"}, Primary, "payments").Width(0);
  OnClick(payFirst.widget, panel, [&panel] { panel.PayAndGoOn(); });
  // A picture of the car on its stand, without the interface, shared with an invitation to the game. It keeps to the
  // left of the player's card, which takes the corner on the cars tab.
  constexpr float ShareClearance = 320 + 16;
  root.node.Add<ShareScreenshot>();
  // ShareClearance comes to 336, and the margin is added again on top of it, so the button keeps
  // that far from the right edge whether or not the player's card is showing.
  const Piece<tavix::Button> shot = root.IconButton("ScreenshotButton", "photo_camera")
                                        .WithKey(Key::P)
                                        .At(BottomRight, {Theme::Margin + ShareClearance, Theme::Margin});
  // The invitation is asked for at the click, not while building, so it is the text that holds at
  // that moment.
  OnClick(shot.widget, panel, [&panel] { panel.ShareScreenshots(ShareScreenshot::InvitationText()); });
  panel.shareButton = shot.node;
  BuildPresetWindows(screen, panel);
  // Hidden while the player picks a car: the tab row, the switch between own cars and store, and
  // the way back to the categories. The last two are found by the node names given in
  // BuildCarsTab, so this has to come after it.
  BuildTutorial(root, panel,
                {tabs.node, root.node.FindChild("carsTab/carsSwitch"),
                 root.node.FindChild("carsTab/storeTab/storeActions/categoriesBack")});
  // The walk keeps to the cars: the drone garage and the wardrobe wait until it is over.
  panel.tutorial->droneButton = droneButton;
  panel.tutorial->charactersButton = panel.tabButtons[GaragePanel::Drivers]->node;
  root.node.SetActive(false);
  return panel;
}

// The component sits on the card's own node, so showing or hiding the panel is switching that
// node. It offers two ways to free the car, by video and by blue coin, and passes the buttons and
// their labels to CarImpoundedPanel; no click is subscribed to either of them here.
CarImpoundedPanel& BuildImpoundPanel(const Parent& screen) {
  // A little right of the middle: clear of the garage's car list on its left and of the picture button on its right.
  const Stack card = screen.Card("CarImpoundedPanel", {}, 392);
  card.At(Bottom, {16, Theme::Margin});
  card->spacing = Theme::Gap;
  CarImpoundedPanel& panel = card.node.Add<CarImpoundedPanel>();
  // The title leads and the close button follows, whichever way the language reads.
  const Stack head = card.Row("impoundHead", 8).Mirrored();
  head.Label("impoundTitle", {"CAR IMPOUNDED", "السيارة محجوزة"}, Heading).Width(0).Grow();
  const Piece<tavix::Button> close = head.IconButton("closeImpound", "close", Bare).Size(44, 44);
  // Hides the card directly, unlike the boxes in this code whose dismissing button goes through
  // BackManager.
  OnClick(close.widget, panel, [&panel] { panel.node.SetActive(false); });
  card.Paragraph("impoundAbout", {"The police took your car. Free again in", "حجزت الشرطة سيارتك. تعود إليك بعد"},
                 Small.In(Theme::QuietText))
      .Aligned(Align::Center);
  panel.TimeUntilUnlocked =
      card.Label("TimeUntilUnlocked", Words::Plain("00h 00m 00s"), Heading).Aligned(Align::Center).widget;
  const Stack row = card.Column("releases", 8);
  const Piece<tavix::Button> video =
      row.Button("WatchAdButton", Words::Plain("-1h 30m"), Secondary, "smart_display").Width(0);
  // The label is kept next to the button because its words are placeholders until the component
  // writes them, like the zeros of the countdown above.
  panel.WatchAdButton = video.widget;
  panel.WatchAdText = video->label;
  const Piece<tavix::Button> coin =
      row.Button("BlueCoinButton", {"Unlock now", "فك الحجز الآن"}, Primary, "diamond").Width(0);
  panel.BlueCoinButton = coin.widget;
  panel.BlueCoinText = coin->label;
  // Hangs from the screen beside the card, so closing the card does not close it. It has a single
  // answer, and AddConfirm takes a GaragePanel, so its button is added by hand below.
  panel.InsufficientFundsPopup =
      Popup(screen, "noBlueCoin", {"NO BLUE COIN", "لا توجد عملة زرقاء"},
            {"A blue coin frees the car at once. Watch a video on the start screen for one.",
             "العملة الزرقاء تفك الحجز فورا. شاهد فيديو في الشاشة الرئيسية لتحصل على واحدة."});
  const Piece<tavix::Button> ok = Parent(*panel.InsufficientFundsPopup->Children().front())
                                      .Button("noBlueCoinOk", {"OK", "حسنا"}, Primary)
                                      .Width(0);
  OnClick(ok.widget, panel, [] { BackManager::Back(); });
  card.node.SetActive(false);
  return panel;
}

// Sets three fields of presets: the save button, the parent for the rows and the row template. No
// row is made here; the list starts empty. The caller gives the height because the space left for
// the list depends on its card.
void BuildPresetList(const Stack& card, PresetControls& presets, float listHeight) {
  const Stack column = card.Column("presets", 4);
  const Stack head = column.Row("presetsHead", 8).Mirrored();
  head.Label("presetsTitle", {"PRESETS", "الإعدادات المحفوظة"}, Small).Width(0).Grow();
  presets.saveNewPresetButton =
      head.Button("SaveNewPresetButton", {"SAVE", "حفظ"}, Secondary, "bookmark_add").Width(140).widget;
  const Scroller rows = column.List("presetsScroll");
  rows.Height(listHeight);
  presets.presetsParent = rows.content.Column("PresetsParent", 4).Padded({.top = 4});
  // The lambda captures nothing, neither presets nor the column, so rows can be made from the
  // template after this function has returned.
  presets.presetRowTemplate = Template("PresetRow", [](Node& root) {
    // The row takes its height from its holder, which the list lays out: without it, the list gives it none.
    const Parent holder(root);
    holder.rect.size.y = 44;
    const Stack row = holder.Row("row", 8).Mirrored();
    row.node.Get<UiRect>().size.y = 44;
    // One row is two buttons: the wide one loads the preset and its label doubles as the preset's
    // name, the small one removes it. PresetObject gets references to both and to the label, and
    // the rest is done from there.
    PresetObject& preset = root.Add<PresetObject>();
    const Piece<tavix::Button> load = row.Button("loadPreset", Words::Plain(""), Secondary, "tune").Width(0).Grow();
    preset.button = load.widget;
    preset.Name = load->label;
    preset.removeButton = row.IconButton("removePreset", "delete", Bare).Size(44, 44).widget;
  });
}

// Sets the other five fields: two windows, the name field and the two confirming buttons. The
// owner is any component, as it serves only to hold the subscriptions of the cancel buttons. SAVE
// and DELETE are stored and not subscribed here, so the owner of the controls has to do that.
void BuildPresetDialogs(const Parent& screen, Component& owner, PresetControls& presets) {
  const DialogCard save = Dialog(screen, "SaveNewPresetWindow", {"SAVE PRESET", "حفظ الإعداد"}, 460);
  presets.saveNewPresetWindow = save.root;
  // A name is limited to 24 characters as it is typed, which also bounds what a row of the list
  // has to show.
  presets.presetNameInput = save.Field("PresetNameInput", {"Name", "الاسم"}, 24).Width(0).widget;
  const Stack saveRow = save.Row("choices", 12).Mirrored();
  const Piece<tavix::Button> cancel = saveRow.Button("cancelPreset", {"CANCEL", "إلغاء"}, Secondary).Width(0).Grow();
  OnClick(cancel.widget, owner, [] { BackManager::Back(); });
  presets.savePresetButton =
      saveRow.Button("SavePresetButton", {"SAVE", "حفظ"}, Primary).Width(0).Grow().WithKey(Key::Enter).widget;
  save.root.SetActive(false);

  const DialogCard remove = Dialog(screen, "RemovePresetWindow", {"DELETE PRESET?", "حذف الإعداد؟"}, 460);
  presets.removePresetWindow = remove.root;
  const Stack removeRow = remove.Row("choices", 12).Mirrored();
  const Piece<tavix::Button> keep = removeRow.Button("keepPreset", {"CANCEL", "إلغاء"}, Secondary).Width(0).Grow();
  OnClick(keep.widget, owner, [] { BackManager::Back(); });
  // Return confirms here as it does in the save window, so pressing it while this box is up
  // deletes the preset.
  presets.removeButton =
      removeRow.Button("RemoveButton", {"DELETE", "حذف"}, Primary, "delete").Width(0).Grow().WithKey(Key::Enter).widget;
  remove.root.SetActive(false);
}

namespace {

// One row of a tuning list. The name is not shown to the player: it names the control's node and,
// with "Value" added, the label of its number.
struct TuningControl {
  Words caption;
  Tuning tuning;
  const char* name;
};

// Makes one row per control and appends what it made to the caller's vectors, without clearing
// them. A tuning for which IsPart holds becomes a stepper through parts, provided the caller gave
// a vector for them; any other becomes a slider. With null for parts, even such a tuning would get
// a slider.
void AddTuningControls(const Stack& list, std::span<const TuningControl> controls, float sliderWidth,
                       std::vector<Ref<TuningSlider>>& sliders, std::vector<Ref<PartSelector>>* parts) {
  for (const TuningControl& control : controls) {
    const Stack row = list.Setting(control.caption);
    const std::string name = control.name;
    if (parts && IsPart(control.tuning)) {
      // A stepper's row is 56 high and a slider's 44, so a list's length depends on the mix of the
      // two.
      row.node.Get<UiRect>().size.y = 56;
      PartSelector& selector = row.node.Add<PartSelector>();
      selector.part = control.tuning;
      const Stepper steps = row.Steps(name);
      selector.previous = steps.previous;
      selector.next = steps.next;
      selector.title = steps.widget;
      parts->push_back(selector);
      continue;
    }
    row.node.Get<UiRect>().size.y = 44;
    TuningSlider& slider = row.node.Add<TuningSlider>();
    slider.tuning = control.tuning;
    // The slider runs from 0 to 1 whatever it tunes; TuningSlider knows the tuning and has the
    // label for the number. At the 150 used on the adjust tab, slider and label take 230 of the
    // card's 430, which leaves less than 200 for the caption.
    slider.slider = row.Slider(name, 0, 1).Width(sliderWidth).widget;
    slider.valueText = row.Label(name + "Value", Words::Plain("0"), Small).Width(80).widget;
    sliders.push_back(slider);
  }
}

}  // namespace

// Puts the component on the stepper's own node and gives it the label and both arrows, so the
// stepper and its indicator live and hide together. It is used for the axle on the adjust tab and
// for the rims on the colour tab.
CarSideIndicator& AddSideIndicator(const Stepper& side) {
  CarSideIndicator& indicator = side.node.Add<CarSideIndicator>();
  indicator.sideText = side.widget;
  indicator.previous = side.previous;
  indicator.next = side.next;
  return indicator;
}

// Appends seven sliders in the order of the table, which is also their order on screen. The table
// is static, so it is built at the first call and shared by later ones. No vector of parts is
// passed, so no row here can become a part selector.
void AddHandlingControls(const Stack& list, float sliderWidth, std::vector<Ref<TuningSlider>>& sliders) {
  static const TuningControl handling[] = {{{"Ride height", "ارتفاع التعليق"}, Tuning::Suspension, "suspension"},
                                           {{"Stiffness", "صلابة التعليق"}, Tuning::Stiffness, "stiffness"},
                                           {{"Damping", "إخماد التعليق"}, Tuning::Damping, "damping"},
                                           {{"Anti-roll", "مانع الميلان"}, Tuning::AntiRoll, "antiRoll"},
                                           {{"Mass", "الوزن"}, Tuning::Mass, "mass"},
                                           {{"Traction", "التماسك"}, Tuning::Traction, "traction"},
                                           {{"Sideways slip", "الانزلاق"}, Tuning::SidewaySlip, "sidewaySlip"}};
  AddTuningControls(list, handling, sliderWidth, sliders, nullptr);
}

// Passes the parts vector as well, so each of the eight rows goes either to parts or to sliders,
// as IsPart decides. The two vectors together cover the table, but a position in either is not a
// row number in it.
void AddWheelControls(const Stack& list, float sliderWidth, std::vector<Ref<TuningSlider>>& sliders,
                      std::vector<Ref<PartSelector>>& parts) {
  static const TuningControl wheels[] = {{{"Rims", "الجنوط"}, Tuning::Rim, "rims"},
                                         {{"Brake discs", "الفرامل"}, Tuning::BrakeDisk, "brakes"},
                                         {{"Tyres", "الإطارات"}, Tuning::Tire, "tyres"},
                                         {{"Rim size", "مقاس الجنط"}, Tuning::RimSize, "rimSize"},
                                         {{"Wheel width", "عرض العجل"}, Tuning::WheelWidth, "wheelWidth"},
                                         {{"Tyre height", "ارتفاع الإطار"}, Tuning::Profile, "profile"},
                                         {{"Track width", "عرض المحور"}, Tuning::TrackWidth, "trackWidth"},
                                         {{"Camber", "الميلان"}, Tuning::Camber, "camber"}};
  AddTuningControls(list, wheels, sliderWidth, sliders, &parts);
}

}  // namespace tavix::content
