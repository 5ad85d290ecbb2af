/*
 * Builds the node trees of the menu's store and payment dialogs, the daily gifts, the offers
 * popup, the test purchase sheet, the video prompt and the tracking prompt. The builders share a
 * pattern: create a node, add the component that runs it, create the widgets, and store references
 * to them in the component's fields, through which the component later reaches them. Builders that
 * take the MainMenu also leave it a reference to what they built. Order matters in two places: the
 * payment chooser has to exist before the carrier dialogs, which fill in some of its fields, and
 * the offers popup looks for the start panel's button row, so that panel must be built first. The
 * test purchase sheet and the operators' list are registered by name rather than built on the
 * spot.
 */
#include "content/scenes/main_menu/store_screens.h"

#include <fmt/core.h>

#include "content/kit/finish.h"
#include "game/shell/back_manager.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/menus/main_menu.h"
#include "game/store/carrier/operator_toggle.h"
#include "game/store/carrier/payment_method.h"
#include "game/store/carrier/tpay_handler.h"
#include "game/store/country_list.h"
#include "game/store/daily_gifts.h"
#include "game/store/offers.h"
#include "game/store/purchaser.h"
#include "game/store/store_canvas.h"
#include "game/store/test_purchase_sheet.h"
#include "game/store/tracking_consent.h"
#include "game/store/watch_ad_animation.h"
#include "platform/lettering.h"
#include "platform/records.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect.h"

namespace tavix::content {
namespace {

using namespace ui;
using Id = Purchaser::ConsumableProductID;

// The store card and the daily gifts card both hang this far, plus one Theme::Gap, below the top
// of their sheets, so a change here moves both.
constexpr float BarHeight = 88;
// The product strip takes its height from this: 232 + 4 = 236.
constexpr Vec2 TileSize{176, 232};
/// Above the ad sheet's banner, below nothing: a purchase covers the game.
constexpr int SheetOrder = 1100;

// One row of the store's table of coin packs. The amount and the price have no field here because
// the tile's StoreValuesPrices is given the labels for them.
struct Pack {
  Id id;
  const char* icon;
  Color color;
  Words kind;
};

/// One product: what it gives, over a button with its price, named after the product.
Ref<Node> ProductTile(const Stack& strip, IAPCanvas& store, std::string_view productId, std::string_view icon,
                      Color color, const Words& kind, const Words& value, std::optional<Id> labelled) {
  // The tile takes a suffix because the buy button inside it carries the bare product id as its
  // name.
  const Box tile = strip.Group(fmt::format("{}Tile", productId));
  tile.rect.size = TileSize;
  tile.Panel("face");
  const Stack column = tile.Column("column", 6).Fill(Insets::All(12)).Aligned(Align::Center);
  column.Row("iconRow").Aligned(Align::Center).Icon("icon", icon, 56, color);
  const Piece<Text> amount = column.Label("value", value, Heading.In(color)).Aligned(Align::Center).Width(0);
  column.Label("kind", kind, Small).Aligned(Align::Center).Width(0);
  column.Spacer();
  const Piece<tavix::Button> buy = column.Button(std::string(productId), Words::Plain(""), Primary).Width(0);
  // The id is copied into a string of its own, since the view passed in may not outlive this call.
  // The store is held by reference and has to be alive whenever the button is clicked.
  buy->onClick.Subscribe(store, [&store, id = std::string(productId)] { store.BuyProduct(id); });
  // Coin packs pass their id, and the component gets it together with the two labels. Without an
  // id, as for ad removal, the tile keeps whatever texts its caller gives it.
  if (labelled) {
    StoreValuesPrices& labels = tile.node.Add<StoreValuesPrices>();
    labels.ProductID = *labelled;
    labels.valueText = amount.widget;
    labels.priceText = buy->label;
  }
  return tile.node;
}

// Builds the choice between the store and the phone bill, and returns it unfinished:
// BuildCarrierDialogs sets TPayDialogs and AreYouSure, and BuildStore sets notSupportedByTPay.
// `options` is the store's card, the view that the player comes from.
PaymentMethod& BuildChooser(const Parent& root, const Ref<Node>& options) {
  const Stack card = root.Card("PaymentMethod", {"HOW WILL YOU PAY?", "كيف تريد أن تدفع؟"}, 520).At(Middle);
  PaymentMethod& chooser = card.node.Add<PaymentMethod>();
  chooser.options = options;
  chooser.CreditCard =
      card.Button("CreditCard", {"STORE (TEST PURCHASE)", "المتجر (شراء تجريبي)"}, Primary, "credit_card")
          .Width(0)
          .widget;
  chooser.TPAY = card.Button("TPAY", {"PHONE BILL", "فاتورة الهاتف"}, Secondary, "smartphone").Width(0).widget;
  card.Paragraph("chooserNote", {"Either way, no real money moves in this game.", "في الحالتين لا تنتقل أموال حقيقية."},
                 Small)
      .Aligned(Align::Center);
  card.node.SetActive(false);
  return chooser;
}

/// The carrier dialogs' lists stay open until a row is chosen, and show the chosen row with its check mark.
Piece<tavix::Dropdown> CarrierList(const Piece<tavix::Dropdown>& dropdown) {
  // The dropdown is changed in place; the same piece is handed back so that callers can read its
  // widget in the same expression.
  dropdown->closesOnOutsideTap = false;
  // Room for three rows; more scroll.
  dropdown->list->Get<UiRect>().SetOffsets({0, -186}, {0, -4});
  // The row builder captures a copy of the list's reference, so it does not depend on this
  // function's parameter or frame when it runs.
  dropdown->row = Template("option", [list = dropdown->list](Node& node) {
    const Parent option(node);
    option.rect.size.y = Theme::TouchSize;
    OperatorToggle& toggle = node.Add<OperatorToggle>();
    toggle.parent = list;
    // A chosen row turns to the accent colour, with its text in Theme::Raised. The check mark
    // below is drawn in that same colour, so the two have to change together to stay readable on
    // the accent.
    toggle.selectedBackColor = Theme::Accent;
    toggle.selectedForeColor = Theme::Raised;
    toggle.background = AddFace(node);
    auto& button = node.Add<tavix::Button>();
    button.feedback = ButtonFeedback;
    const Stack line = option.Row("line", 8).Fill(Insets::Sides(10)).Mirrored();
    // The button and the toggle share one text, so a caption or colour set through either shows in
    // the row.
    button.label = toggle.label = line.Label("label").Width(0).Grow().widget;
    toggle.checkMarkDis = line.Icon("checkMark", "check", 24, Theme::Raised).widget;
  });
  return dropdown;
}

// Builds the phone bill's steps under one group: country, phone number, PIN, confirmation and a
// loading veil. The handler on the group gets nearly all the widgets, but the chooser gets the
// group itself and the confirmation panel, so it must have been built already.
void BuildCarrierDialogs(const Parent& root, PaymentMethod& chooser) {
  const Box dialogs = root.Group("TPayDialogs");
  TPayHandler& handler = dialogs.node.Add<TPayHandler>();
  chooser.TPayDialogs = dialogs.node;

  const DialogCard country = Dialog(dialogs, "SelectCountryPanel", {"YOUR COUNTRY", "بلدك"});
  handler.SelectCountryPanel = country.root;
  handler.CountryDropDown = CarrierList(country.Dropdown("CountryDropDown").Width(0)).widget;
  handler.CountryNext = country.Button("CountryNext", {"NEXT", "التالي"}, Primary, "arrow_forward").Width(0).widget;

  const DialogCard number = Dialog(dialogs, "MakePaymentPanel", {"YOUR PHONE", "هاتفك"});
  handler.MakePaymentPanel = number.root;
  handler.OperatorDropDown =
      CarrierList(number.Setting({"Operator", "المشغل"}).Dropdown("OperatorDropDown").Width(260)).widget;
  // A phone number reads from left to right in Arabic too, so this row opts out of mirroring and
  // the prefix stays to the left of the digits.
  const Stack phone = number.Row("phone", 12).Unmirrored();
  // The country codes in the operators' list have no plus sign, for example 962 for Jordan; the
  // label starts with the sign alone.
  handler.PhonePrefix = phone.Label("PhonePrefix", Words::Plain("+"), Strong).widget;
  handler.PhoneNumber = phone.Field("PhoneNumber", {"Phone number", "رقم الهاتف"}, 15).Width(0).Grow().widget;
  handler.Send = number.Button("Send", {"SEND", "إرسال"}, Primary, "send").Width(0).widget;

  const DialogCard pin = Dialog(dialogs, "VerifyPaymentPanel", {"THE PIN", "رمز التأكيد"});
  handler.VerifyPaymentPanel = pin.root;
  pin.Paragraph("pinAbout", {"Type the PIN that your operator texted to you.", "اكتب الرمز الذي أرسله مشغلك إليك."},
                Body.In(Theme::QuietText));
  handler.PinCode = pin.Field("PinCode", {"PIN", "الرمز"}, 8).Width(0).widget;
  const Stack pinButtons = pin.Row("pinButtons", 12);
  handler.Resend = pinButtons.Button("Resend", {"SEND AGAIN", "أعد الإرسال"}, Secondary).Grow().widget;
  handler.Confirm = pinButtons.Button("Confirm", {"CONFIRM", "تأكيد"}, Primary, "check").Grow().widget;

  const DialogCard sure = Dialog(dialogs, "AreYouSure", {"IS THIS RIGHT?", "هل هذا صحيح؟"});
  // This dialog is split between two components: the chooser holds the panel, while the handler
  // holds the texts and buttons inside it. Renaming or replacing the dialog touches both.
  chooser.AreYouSure = sure.root;
  handler.areYouSurePhoneNumber =
      sure.Label("areYouSurePhoneNumber", {}, Strong).Aligned(Align::Center).Width(0).widget;
  handler.countryCurrencyPrice =
      sure.Label("countryCurrencyPrice", {}, Heading.In(Theme::Coins)).Aligned(Align::Center).Width(0).widget;
  const Stack sureButtons = sure.Row("sureButtons", 12);
  handler.editButton = sureButtons.Button("editButton", {"EDIT", "تعديل"}, Secondary).Grow().widget;
  handler.sureButton = sureButtons.Button("sureButton", {"PAY", "ادفع"}, Primary).Grow().widget;

  const Piece<Image> loading = dialogs.Veil("LoadingScreen");
  handler.LoadingScreen = loading.node;
  handler.LoadingText = loading.Label("LoadingText", {}, Heading).At(Middle, {0, 0}).widget;
  for (const Ref<Node>& panel :
       {handler.MakePaymentPanel, handler.VerifyPaymentPanel, chooser.AreYouSure, handler.LoadingScreen}) {
    // These panels are switched off one by one, besides the whole group below, so that switching
    // the group on does not bring them all up at once. The country panel is left out of the list
    // because it is the first step.
    panel->SetActive(false);
  }
  dialogs.node.SetActive(false);
}

}  // namespace

// Builds the store sheet from top to bottom: the test notice, the strip of products, then the row
// of extras. The payment chooser and the carrier dialogs follow, as they need the finished card
// and each other. The sheet is hidden last and stays so until something activates menu.storePanel.
void BuildStore(const Parent& screen, MainMenu& menu) {
  const Box root = screen.Sheet("storePanel");
  IAPCanvas& store = root.node.Add<IAPCanvas>();
  menu.storePanel = root.node;

  const Stack card = root.Card("store", {}, 1232).At(Top, {0, BarHeight + Theme::Gap});
  // From edge to edge of any window, however wide: the strip of products shows as many as there is room for.
  card.rect.anchorMin.x = 0;
  card.rect.anchorMax.x = 1;
  // With the anchors on both edges, the size is added to the parent's width, so this leaves one
  // margin on either side. It replaces the width of 1232 given to the card above.
  card.rect.size.x = -2 * Theme::Margin;
  const Stack notice = card.Row("testNotice", 12).Mirrored();
  notice.Badge("testBadge", {"TEST STORE", "متجر تجريبي"}, Theme::Accent);
  notice
      .Label("testText",
             {"No real money moves here: every purchase is a test purchase.",
              "لا تنتقل هنا أموال حقيقية: كل عملية شراء تجريبية."},
             Small.In(Theme::Text))
      .Width(0)
      .Grow();

  const Scroller strip = card.Strip("products");
  strip.Height(TileSize.y + 4);
  strip.content.Mirrored();
  store.products = strip.widget;
  // The tiles stand in the order of this table. The slots named in the captions of the two largest
  // gold packs are words only and have to agree with what those purchases really give.
  const Pack packs[] = {
      {Id::tavix_gold_coins_2, "attach_money", Theme::Coins, {"COINS", "ذهب"}},
      {Id::tavix_gold_coins_5, "attach_money", Theme::Coins, {"COINS", "ذهب"}},
      {Id::tavix_gold_coins_10, "savings", Theme::Coins, {"COINS", "ذهب"}},
      {Id::tavix_gold_coins_20, "savings", Theme::Coins, {"COINS", "ذهب"}},
      {Id::tavix_gold_coins_50, "account_balance", Theme::Coins, {"COINS + 1 SLOT", "ذهب + موقع"}},
      {Id::tavix_gold_coins_100, "account_balance", Theme::Coins, {"COINS + 2 SLOTS", "ذهب + موقعان"}},
      {Id::tavix_premium_coins_2, "diamond", Theme::BlueCoins, {"BLUE COINS", "ذهب مميز"}},
      {Id::tavix_premium_coins_5, "diamond", Theme::BlueCoins, {"BLUE COINS", "ذهب مميز"}},
      {Id::tavix_premium_coins_10, "diamond", Theme::BlueCoins, {"BLUE COINS", "ذهب مميز"}},
      {Id::tavix_premium_coins_20, "diamond", Theme::BlueCoins, {"BLUE COINS", "ذهب مميز"}},
      {Id::tavix_premium_coins_50, "diamond", Theme::BlueCoins, {"BLUE COINS", "ذهب مميز"}},
      {Id::tavix_premium_coins_100, "diamond", Theme::BlueCoins, {"BLUE COINS", "ذهب مميز"}},
  };
  // Gathers what the phone bill cannot sell. It is handed to the chooser further down, so anything
  // to be listed must be added before that.
  std::vector<Ref<Node>> notSupported;
  // Ad removal has no consumable id here, so it goes without one and its texts are fixed: the
  // value in this call, the price just below.
  const Ref<Node> removeAds = ProductTile(strip.content, store, Purchaser::RemoveAdsId, "block", Theme::Good,
                                          {"FOR GOOD", "للأبد"}, {"NO ADS", "بلا إعلانات"}, std::nullopt);
  store.tiles.push_back(removeAds);
  // The price of ad removal is the store's; the tile shows what the test store charges.
  removeAds->FindInChildren<tavix::Button>()->label->text = "$2.99";
  // The twelve packs follow ad removal, which makes 13 tiles in store.tiles with ad removal at
  // index 0. The value is left blank, and the id makes ProductTile attach the component that holds
  // the amount and price labels.
  for (const Pack& pack : packs) {
    store.tiles.push_back(ProductTile(strip.content, store, Purchaser::IdOf(pack.id), pack.icon, pack.color, pack.kind,
                                      Words::Plain(""), pack.id));
  }

  const Stack extras = card.Row("extras", 12).Mirrored();
  const Stack offer = extras.Row("offer", 12).Width(0).Grow();
  // Despite the name, this is the whole row, so hiding it takes the countdown away with the
  // button.
  store.OffersButton = offer.node;
  const Piece<tavix::Button> offersButton =
      offer.Button("OffersButton", {"TODAY'S OFFER", "عرض اليوم"}, Secondary, "local_offer");
  offersButton->onClick.Subscribe(store, [] {
    // The panel is looked up at the click and not while building, since the popup comes from
    // another builder. If there is none, the click does nothing.
    if (OffersPanel::Instance) OffersPanel::Instance->Show();
  });
  store.Timer = offer.Label("Timer", {}, Strong.In(Theme::Coins)).widget;
  notSupported.push_back(offer.node);
  // This text and the offer row both grow, so whichever of them is shown alone takes the free
  // width and the buttons after it stay in place.
  store.NoOffers = extras.Label("NoOffers", {"No offer right now", "لا يوجد عرض الآن"}, Small).Width(0).Grow().node;
  // The price is in blue coins, drawn as the title bar and the tiles draw them.
  const std::string blueCoins = " " + IconText("diamond");
  const Piece<tavix::Button> bail =
      extras.Button("BuyBailTickets", {"3 BAIL TICKETS FOR 2" + blueCoins, "٣ تذاكر تكفيل مقابل ٢" + blueCoins},
                    Secondary, "confirmation_number");
  bail->onClick.Subscribe(store, [&store] { store.BuyBailTickets(); });
  const Piece<tavix::Button> video =
      extras.Button("StoreWatchAd", {"WATCH: +1 BLUE COIN", "شاهد: +١ ذهب مميز"}, Secondary, "smart_display");
  video->onClick.Subscribe(store, [&store] { store.WatchAd(); });

  // The chooser hangs from the sheet and not from the card, so hiding the card, which it receives
  // as its options, does not hide the chooser as well.
  PaymentMethod& chooser = BuildChooser(root, card.node);
  store.paymentMethod = chooser;
  // The list is moved, not copied, and must not be used after this line.
  chooser.notSupportedByTPay = std::move(notSupported);
  BuildCarrierDialogs(root, chooser);
  root.node.SetActive(false);
}

// Builds a row of gift tiles, the first free and the rest opened by a video. The tile at position
// i becomes entry i of GiftObjects, so the order of the loop is the order of the gifts.
void BuildDailyGifts(const Parent& screen, MainMenu& menu) {
  constexpr int Rows = 4;
  // Four tiles with gaps of 16 take 4 x 248 + 3 x 16 = 1040 of the card's width of 1120. A fifth
  // tile, or a wider one, needs a wider card.
  constexpr Vec2 GiftSize{248, 300};
  const Box root = screen.Sheet("dailyGiftsPanel");
  DailyGifts& gifts = root.node.Add<DailyGifts>();
  menu.dailyGiftsPanel = root.node;
  const Stack card =
      root.Card("DailyGifts", {"DAILY GIFTS", "الهدايا اليومية"}, 1120).At(Top, {0, BarHeight + Theme::Gap});
  card.Paragraph("giftsAbout",
                 {"The first gift is free. Then each video opens the next one, until the free gift comes back.",
                  "الهدية الأولى مجانية. ثم يفتح كل فيديو الهدية التالية، حتى تعود الهدية المجانية."},
                 Body.In(Theme::QuietText));
  const Stack row = card.Row("gifts", 16).Aligned(Align::Center).Mirrored();
  for (int i = 0; i < Rows; ++i) {
    const Box tile = row.Group(fmt::format("Gift{}", i));
    tile.rect.size = GiftSize;
    DailyGifts::GiftObject gift;
    gift.Rect = tile.node;
    const Piece<Image> face = tile.Panel("face");
    // The list ends up with six graphics: the face, the icon, the caption and the three amounts. A
    // new graphic in the tile has to be added too if it should change colour with the rest; the
    // button is not among them.
    gift.TintedGraphics.push_back(face.widget);
    const Stack column = tile.Column("column", 10).Fill(Insets::All(14)).Aligned(Align::Center);
    const Piece<Image> icon =
        column.Row("iconRow")
            .Aligned(Align::Center)
            .Icon("icon", i == 0 ? "redeem" : "card_giftcard", 48, i == 0 ? Theme::Good : Theme::Accent);
    gift.TintedGraphics.push_back(icon.widget);
    const Words kind = i == 0 ? Words{"FREE", "مجانية"} : Words{"FOR A VIDEO", "مقابل فيديو"};
    gift.TintedGraphics.push_back(column.Label("kind", kind, Small).Aligned(Align::Center).Width(0).widget);
    // Creates one counter, enters its text in the tile's list of tinted graphics, and returns its
    // node together with the text. It refers to this round's column and gift, so it must not
    // outlive the round.
    const auto amount = [&column, &gift](std::string name, std::string_view symbol, Color color) {
      const Piece<Text> counter = column.Counter(std::move(name), symbol, color);
      gift.TintedGraphics.push_back(counter.widget);
      return DailyGifts::Amount{counter.node, counter.widget};
    };
    gift.GoldValue = amount("GoldValue", "attach_money", Theme::Coins);
    gift.BlueValue = amount("BlueValue", "diamond", Theme::BlueCoins);
    gift.BailValue = amount("BailValue", "confirmation_number", Theme::Good);
    column.Spacer();
    // The free gift's button starts without a caption and the others say WATCH. The label is
    // handed over in both cases, so the component can rewrite either.
    const Piece<tavix::Button> button =
        i == 0 ? column.Button(fmt::format("Collect{}", i), Words::Plain(""), Primary).Width(0)
               : column.Button(fmt::format("Collect{}", i), {"WATCH", "شاهد"}, Secondary, "smart_display").Width(0);
    gift.Button = button.widget;
    gift.ButtonText = button->label;
    gift.ButtonText->style.markup = true;  // The Arabic caption is bold.
    // The gift is moved out here, so all its fields must be filled before this line.
    gifts.GiftObjects.push_back(std::move(gift));
  }
  const Piece<Image> glow = root.Shape("Glow", Theme::Accent.WithAlpha(0.16f), Theme::Corner).Fill();
  // The glow is built to fill the whole sheet, over the tiles' area. If it took the pointer, it
  // could swallow the taps meant for the gift buttons.
  glow->blocksPointer = false;
  gifts.Glow = glow.node;
  root.node.SetActive(false);
}

// Builds the popup and, if the start panel has a row for them, the buttons that lead to it. The
// OffersPanel sits on the outer group and not on the dialog, so hiding the dialog leaves the
// component's own node active.
void BuildOffersPopup(const Parent& screen, MainMenu& menu) {
  const Box root = screen.Group("offersPopup");
  OffersPanel& panel = root.node.Add<OffersPanel>();
  menu.offersPanel = panel;
  // Titled by the offer itself.
  const DialogCard popup = Dialog(root, "OffersDialog", {}, 760);
  panel.popup = popup.root;
  panel.Title = popup.title;
  const Stack time = popup.Row("time", 12).Mirrored();
  time.Label("endsIn", {"Ends in", "ينتهي خلال"}, Small).Width(0).Grow();
  panel.Timer = time.Label("Timer", {}, Strong.In(Theme::Coins)).widget;
  // The row is left empty: the cards are made from the template below, as many as there are
  // offers.
  panel.cardsParent = popup.Row("cards", 12).Aligned(Align::Center).node;
  // Describes a single offer card. Its counts and price start blank and are reached through the
  // Offer's fields, so a new text in the card needs a field there as well.
  panel.OfferTemplate = Template("Offer", [](Node& node) {
    const Parent tile(node);
    tile.rect.size = {220, 248};
    Offer& offer = node.Add<Offer>();
    const Piece<Image> face = tile.Panel("face");
    offer.ColoredGraphics.push_back(face.widget);
    offer.NormalColor = Theme::Raised;
    offer.BestDealColor = Theme::Accent.WithAlpha(0.35f);
    const Stack column = tile.Column("column", 6).Fill(Insets::All(12)).Aligned(Align::Center);
    // The badge's node is kept, not its text, so that the whole badge can be shown or hidden for a
    // card.
    offer.BestDeal = column.Badge("BestDeal", {"BEST DEAL", "أفضل صفقة"}, Theme::Accent).node;
    const Stack gold = column.Row("gold", 8).Aligned(Align::Center);
    gold.Icon("goldIcon", "attach_money", 28, Theme::Coins);
    offer.GoldCoinsCount = gold.Label("GoldCoinsCount", {}, Heading.In(Theme::Coins)).widget;
    const Stack blue = column.Row("blue", 8).Aligned(Align::Center);
    blue.Icon("blueIcon", "diamond", 28, Theme::BlueCoins);
    offer.BlueCoinsCount = blue.Label("BlueCoinsCount", {}, Heading.In(Theme::BlueCoins)).widget;
    column.Spacer();
    const Piece<tavix::Button> buy = column.Button("BuyButton", Words::Plain(""), Primary).Width(0);
    offer.BuyButton = buy.widget;
    offer.Price = buy->label;
  });
  panel.NotNowButton = popup.Button("NotNowButton", {"NOT NOW", "ليس الآن"}, Secondary).Width(0).widget;

  // The way in from the start panel, beside the hall of fame; the menu shows it while an offer runs.
  if (const Ref<Node> row = menu.startPanel ? menu.startPanel->FindChild("plateButtons") : nullptr) {
    // The row is found by its name. Without a start panel or a child called plateButtons, neither
    // button is made and the menu's fields for them stay as they were, while the popup itself is
    // complete.
    const Piece<tavix::Button> open =
        Parent(*row).Button("MenuOffersButton", {"OFFER", "العرض"}, Secondary, "local_offer").Hidden();
    open->onClick.Subscribe(menu, [&menu] { menu.OffersButton(); });
    menu.offersButton = open.node;
    // The countdown is a child of the button, so it appears and disappears with it.
    menu.OffersTimer = Parent(open.node).Label("OffersTimer", {}, Small.In(Theme::Coins)).widget;
    // For the testers of a build in test-offer mode, whose purchases are not charged.
    const Piece<tavix::Button> test =
        Parent(*row).Button("OffersTestButton", {"TEST OFFERS", "عروض تجريبية"}, Secondary, "local_offer").Hidden();
    test->onClick.Subscribe(menu, [&menu] { menu.OffersButton(); });
    menu.OffersTestButton = test.node;
  }
}

namespace {

/// Where phone bills can pay until the server says otherwise: invented operators, with a local price for each pack.
CountryList OperatorsList() {
  struct Place {
    const char *name, *arName, *code, *currency;
    // Units of the local currency for one dollar.
    float rate;
    std::vector<std::pair<const char*, const char*>> operators;  // Name and code.
  };
  const Place places[] = {
      {"Jordan", "الأردن", "962", "JOD", 0.71f, {{"Sahra Mobile", "SAHRA-JO"}, {"Qamar Telecom", "QAMAR-JO"}}},
      {"Saudi Arabia", "السعودية", "966", "SAR", 3.75f, {{"Nakheel Mobile", "NAKHEEL-SA"}}},
      {"Egypt", "مصر", "20", "EGP", 48.f, {{"Nile Wave", "NILEWAVE-EG"}}},
  };
  CountryList list;
  for (const Place& place : places) {
    CountryList::Country country{.name = place.name, .arName = place.arName, .code = place.code};
    for (const auto& [name, code] : place.operators) {
      CountryList::Operator op{.name = name, .code = code, .catalogName = fmt::format("tavix-{}", code)};
      // Turns a dollar price into the operator's text, rounded to two decimals and followed by the
      // currency. For ad removal in Saudi Arabia, 2.99 x 3.75 = 11.2125 gives "11.21 SAR"; in
      // Egypt, 2.99 x 48 gives "143.52 EGP".
      const auto price = [&](std::string_view id, float dollars) {
        op.operatorPrices.push_back({std::string(id), fmt::format("{:.2f} {}", dollars * place.rate, place.currency)});
      };
      // Counts through the ids from 0 up to the first offer, so the packs must stay numbered
      // without gaps and ahead of the offers. Offers get no operator price, which is why the store
      // lists its offer row among the things a phone bill cannot buy.
      for (int pack = 0; pack < Purchaser::FirstOffer; ++pack) {
        const auto id = static_cast<Id>(pack);
        price(Purchaser::IdOf(id), Purchaser::GetConsumablePrice(id));
      }
      // These dollars are the same as the "$2.99" written on the store's tile. They are separate
      // literals, so a new price has to be entered in both places.
      price(Purchaser::RemoveAdsId, 2.99f);
      country.operators.push_back(std::move(op));
    }
    list.oprtList.push_back(std::move(country));
  }
  return list;
}

// Builds the sheet on a screen of its own under the given root, with SheetOrder deciding what it
// covers. The product and the price start blank, to be set for the purchase at hand.
void BuildTestPurchaseSheet(Node& root) {
  TestPurchaseSheet& sheet = root.Add<TestPurchaseSheet>();
  const auto screen = ui::Screen(root, "testPurchases", SheetOrder);
  const DialogCard card = Dialog(screen, "purchaseSheet", {"TEST PURCHASE", "شراء تجريبي"}, 560);
  card.Paragraph("sheetNote",
                 {"This is a test purchase: nothing is charged, and no real money moves.",
                  "هذه عملية شراء تجريبية: لا يُدفع شيء ولا تنتقل أموال حقيقية."},
                 Body.In(Theme::QuietText))
      .Aligned(Align::Center);
  const Stack line = card.Setting({"Product", "المنتج"});
  sheet.product = line.Label("sheetProduct", {}, Strong).widget;
  sheet.price = card.Setting({"Price", "السعر"}).Label("sheetPrice", {}, Strong.In(Theme::Coins)).widget;
  const Stack buttons = card.Row("sheetButtons", 12);
  sheet.cancel = buttons.Button("CancelPurchase", {"CANCEL", "إلغاء"}, Secondary).Grow().widget;
  // Enter presses this button; the cancel button is given no key here.
  sheet.buy = buttons.Button("ConfirmPurchase", {"BUY (TEST)", "شراء (تجريبي)"}, Primary, "check")
                  .Grow()
                  .WithKey(Key::Enter)
                  .widget;
  sheet.sheet = card.root;
}

}  // namespace

// Has to run before anything asks for the sheet's template or the default operators' list. The
// list is registered as a function that produces its JSON text, so whoever loads it parses it just
// like a list that came as text.
void RegisterTestPurchaseSheet() {
  Resources::RegisterTemplate(TestPurchaseSheet::TemplateName, BuildTestPurchaseSheet);
  Resources::Register<std::string>(CountryList::DefaultResource,
                                   [] { return std::make_shared<std::string>(ToJson(OperatorsList())); });
}

void BuildWatchAdPrompt(Node& startPanel) {
  constexpr float Width = 320, Left = Theme::Margin, Top = 200;
  const Box holder = Parent(startPanel).Group("WatchAdAnimation");
  // The holder has no size and sits in the top left corner, so the strips' places are measured
  // from that corner.
  holder.rect.Place(TopLeft, {0, 0}, {0, 0});
  WatchAdAnimation& prompt = holder.node.Add<WatchAdAnimation>();
  const Box shown = holder.Group("prompt");
  prompt.prompt = shown.node;

  // A strip is a mask that clips what slides into it from the left; hidden, the whole strip waits off the screen.
  float y = Top;
  // Makes one strip and moves y down by its height and a gap of 8, so the order of the calls is
  // the order on the screen. Heights of 48, 64 and 56 put the strips at 200, 256 and 328.
  const auto strip = [&](const char* name, float height, Color color) {
    const Piece<Image> mask = shown.Shape(name, color, Theme::Corner);
    mask.rect.Place(TopLeft, {Left, -y}, {Width, height});
    mask.node.Add<Mask>();
    const Box content = mask.Group("content");
    content.rect.Place(TopLeft, {0, 0}, {Width, height});
    y += height + 8;
    return std::pair<Ref<UiRect>, Box>{mask.rect, content};
  };
  const auto [top, heading] = strip("topMask", 48, Theme::Accent);
  const Stack title = heading.Row("title", 10).Fill(Insets::Sides(16, 0)).Mirrored();
  title.Icon("icon", "smart_display", 28, Colors::White);
  title.Label("caption", {"WATCH & EARN", "شاهد واربح"}, Strong.In(Colors::White)).Grow();
  const auto [middle, about] = strip("middleMask", 64, Theme::Panel);
  const Stack line = about.Row("about", 12).Fill(Insets::Sides(16, 0)).Mirrored();
  line.Icon("diamond", "diamond", 32, Theme::BlueCoins);
  line.Paragraph("offer", {"A short video gives you a blue coin.", "فيديو قصير يمنحك عملة زرقاء."}, Small)
      .Width(0)
      .Grow();
  const auto [bottom, action] = strip("bottomMask", 56, Theme::Panel);
  prompt.watchButton = action.Button("watchVideo", {"WATCH", "شاهد"}, Secondary, "play_arrow").Fill().widget;

  prompt.topMask = top;
  prompt.middleMask = middle;
  prompt.bottomMask = bottom;
  // Called while the strips stand where they should end up, and after the three masks are set.
  // SetStartValues follows once they have been moved away; the two calls cannot trade places.
  prompt.SetEndValues();
  // Out of sight until it slides in: each strip a screen's share to the left, its content a strip's width further.
  for (const Ref<UiRect>& mask : {prompt.topMask, prompt.middleMask, prompt.bottomMask}) {
    // With a width of 320, the strip's right edge lands one margin beyond the screen's left edge.
    mask->position.x = -Width - Left;
    // Relies on the content being the mask's first child. Moved by a full width, it lies entirely
    // outside the mask and is clipped even when the mask itself is in view.
    mask->node.Child(0).Get<UiRect>().position.x = -Width;
  }
  prompt.SetStartValues();
}

// Builds the dialog with blank texts and hands the title, the message, both buttons and their
// captions to the component, which is then given to the menu.
void BuildTrackingPrompt(const Parent& screen, MainMenu& menu) {
  // The explanation waits for the menu on a node that stays up while the dialog is hidden.
  ATTransperancyPopUp& prompt = screen.Group("TrackingConsent").node.Add<ATTransperancyPopUp>();
  const DialogCard card = Dialog(screen, "ATTransperancyPopUp", Words::Plain(""), 520);
  prompt.panel = card.root;
  prompt.Title = card.title;
  prompt.Title->style.markup = true;
  card.Row("picture").Aligned(Align::Center).Icon("icon", "ads_click", 64, Theme::Accent);
  prompt.Message = card.Paragraph("Message", Words::Plain(""), Body.In(Theme::QuietText)).Aligned(Align::Center);
  const Stack buttons = card.Row("buttons", 16).Mirrored();
  // Both buttons start from no width and grow, so they share the row evenly however long their
  // captions turn out.
  const Piece<tavix::Button> later = buttons.Button("LaterButton", Words::Plain(""), Secondary).Width(0).Grow();
  prompt.LaterButton = later.widget;
  prompt.LaterButtonText = later->label;
  const Piece<tavix::Button> allow = buttons.Button("AllowButton", Words::Plain(""), Primary).Width(0).Grow();
  prompt.AllowButton = allow.widget;
  prompt.AllowButtonText = allow->label;
  menu.ATTransperancyPopUp = prompt;
}

void AddDiscountBadge(const Piece<tavix::Button>& storeButton) {
  // The badge starts blank and sits 10 units left of and below the button's top right corner.
  // Being a child of the button, it moves and hides with it.
  const Piece<Text> badge = storeButton.Badge("DiscountText", Words::Plain(""), Theme::Bad).At(TopRight, {-10, -10});
  DiscountIcon& icon = badge.node.Add<DiscountIcon>();
  icon.DiscountText = badge.widget;
  icon.TextPercentage = true;
}

}  // namespace tavix::content
