/*
 * Builds the main menu's panels in code, each as a tree of nodes under the parent it is given. A
 * builder adds the component that runs the panel, or takes the menu that does, stores the widgets
 * in its fields and subscribes the buttons. From then on control runs from a click, through
 * OnClick, to a method of that component. Text in two languages travels as a pair, English first,
 * and a LanguageSelector on the label holds it. StartCarCard is the one behaviour defined here: it
 * rewrites what BuildStartPanel wrote whenever its card is enabled.
 */
#include "content/scenes/main_menu/menu_screens.h"

#include "content/cars/car_table.h"
#include "content/scenes/main_menu/store_screens.h"
#include "game/garage/catalogue.h"
#include "game/shell/back_manager.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/motion/processing.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/settings/options.h"
#include "game/shell/settings/options_toggle.h"
#include "game/store/purchaser.h"
#include "platform/audio.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix::content {
namespace {

using namespace ui;

// Both the title bar's height and the offset of the cards below it, so a change moves them
// together. The inbox card writes the same 88 out by itself and has to be changed with it.
constexpr float BarHeight = 88;
// Shared by the four cards of the play panel, which take each other's place. The options card sets
// its own width.
constexpr float SideCardWidth = 520;

/// Below the title bar, at the right edge, where it leaves the car in view.
template <class T>
void HangAtRight(const T& card) {
  // The offset is measured inward from the corner, so the card's top lies Gap below the bar, at 88
  // + Gap. Cards hung here under one parent cover each other, so one at a time should be active.
  card.At(TopRight, {Theme::Margin, BarHeight + Theme::Gap});
}

// The action is taken by value and moved into the subscription, so a lambda written in the call
// outlives it. What the lambda captures by reference is not kept alive that way: the menu or
// component that it names must last as long as the button can be clicked. Capturing a local
// reference such as `options` binds to the component itself, so it stays good after the builder
// returns.
template <class Action>
void OnClick(tavix::Button& button, Component& owner, Action action) {
  button.onClick.Subscribe(owner, std::move(action));
}

/// A car's top speed and torque, each with its unit in the words of each language.
Bilingual<std::string> TopSpeedText(const CarSpec& model) {
  // Rounded to a whole number, so 249.6 reads "250 km/h". The number is formatted once and shared,
  // which keeps both languages at the same figure.
  const std::string number = fmt::format("{:.0f}", model.maxSpeed);
  return BothLanguages(number + " km/h", number + " كم/س");
}
Bilingual<std::string> TorqueText(const CarSpec& model) {
  // Rounded as the speed is: 412.4 gives "412 N·m".
  const std::string number = fmt::format("{:.0f}", model.torque);
  return BothLanguages(number + " N·m", number + " نيوتن·م");
}

/// The start panel's card tells of the car that PLAY takes, as the garage leaves it: bought, chosen or sold.
class StartCarCard : public Component {
 public:
  // Filled in by BuildStartPanel after the component is added. `level`, `speed` and `torque` stay
  // empty when the car had no catalogue entry or no spec at that time, which is why OnEnable tests
  // each one before use.
  Ref<LanguageSelector> owner, level, speed, torque;
  Ref<Text> carName;

 private:
  // Works everything out again from MainMenu::CarToPlay() and keeps no copy of the car, so a
  // change made while the card was off shows at the next enable. A change made while it stays
  // enabled does not show by itself.
  void OnEnable() override {
    const std::shared_ptr<CarSaveData> players = MainMenu::CarToPlay();
    // With no car to play, the first car of the catalogue stands in, so the catalogue must not be
    // empty. The same null test picks the heading below, so heading and car always agree.
    const std::string name = players ? players->name : Catalogue::All().front().name;
    if (owner) {
      // Each new pair of texts is followed by UpdateLanguage, so that the label changes now and
      // does not wait for the player to switch language.
      owner->texts = players ? BothLanguages("YOUR CAR", "سيارتك") : BothLanguages("IN THE SHOWROOM", "في صالة العرض");
      owner->UpdateLanguage();
    }
    const CatalogueCar* listed = Catalogue::Find(name);
    // A car that is not in the catalogue leaves the badge with its earlier text; it is neither
    // cleared nor hidden.
    if (level && listed) {
      const Bilingual<std::string> word = Translation::Row("Level");
      // Categories count from 0 and levels from 1: category 2 is shown as level 3.
      const std::string number = std::to_string(listed->category + 1);
      // The number follows the word in English and comes before it in Arabic, so the two strings
      // are put together separately.
      level->texts = Bilingual<std::string>{word[0] + " " + number, number + " " + word[1]};
      level->UpdateLanguage();
    }
    const CarSpec* model = FindCar(name);
    // `name` is the key for both lookups; ShownName turns it into what the player reads, and its
    // result should not be used to look a car up.
    if (carName) carName->text = Catalogue::ShownName(name);
    if (speed && model) {
      speed->texts = TopSpeedText(*model);
      speed->UpdateLanguage();
    }
    if (torque && model) {
      torque->texts = TorqueText(*model);
      torque->UpdateLanguage();
    }
  }
};

}  // namespace

// The bar's own component handles back, while the social and options buttons go straight to the
// menu, which is why both are needed here.
TitleBar& BuildTitleBar(const Parent& screen, MainMenu& menu) {
  const Box bar = screen.Group("TitleBar");
  // Only the lower anchor is moved, up to the top edge, so the bar spans the full width there. A
  // width of 0 then means nothing beyond that span, and the pivot at the top makes the height hang
  // down from the edge.
  bar.rect.anchorMin = {0, 1};
  bar.rect.pivot = {0.5f, 1};
  bar.rect.size = {0, BarHeight};
  TitleBar& title = bar.node.Add<TitleBar>();
  const Piece<Image> background = bar.Shape("background", Theme::Panel).Fill();
  background->gradient = Image::Gradient{Colors::White, Colors::White.WithAlpha(0.55f)};
  title.TitleBarBackground = background.widget;

  // Back and the heading start where the reading does, and the counters sit across from them.
  const Stack left = bar.Row("heading", 16).At(Left, {Theme::Margin, 0}).Mirrored().SideMirrored();
  const Piece<tavix::Button> back = left.IconButton("BackButton", "arrow_back");
  OnClick(back.widget, title, [&title] { title.BackButton(); });
  title.backButton = back;
  // Back points the way that the language reads from.
  back->image->node.Add<LanguageSelector>().sprites = {IconSprite("arrow_back"), IconSprite("arrow_forward")};
  title.title = left.Label("title", {}, Heading);

  // Unless the layout is mirrored, this row and startPanelButtons below have the same place and
  // offset. The title bar holds each row as a whole, so that one can be switched off while the
  // other shows.
  const Stack right = bar.Row("currencies", 16).At(Right, {Theme::Margin, 0}).SideMirrored();
  title.currenciesHolder = right;
  title.coins = right.Counter("coins", "attach_money", Theme::Coins);
  title.premiumCoins = right.Counter("premiumCoins", "diamond", Theme::BlueCoins);
  title.bailTickets = right.Counter("bailTickets", "confirmation_number", Theme::Good);

  // Not side-mirrored, unlike the counters: these buttons stay at the right in both languages.
  const Stack buttons = bar.Row("startPanelButtons", 16).At(Right, {Theme::Margin, 0});
  title.startPanelButtons = buttons;
  const Piece<tavix::Button> social = buttons.IconButton("SocialMediaButton", "group");
  OnClick(social.widget, menu, [&menu] { menu.OpenSocialMedia(); });
  const Piece<tavix::Button> options = buttons.IconButton("OptionsButton", "settings");
  OnClick(options.widget, menu, [&menu] { menu.OptionsButton(); });
  return title;
}

// `carName` and `owned` settle only the first texts. StartCarCard writes the same labels again on
// enable, so wording or number forms changed here must be changed in OnEnable too.
Node& BuildStartPanel(const Parent& screen, MainMenu& menu, const std::string& carName, bool owned) {
  const Box panel = screen.Group("startPanel");

  const Stack brand = panel.Row("brand", 16).At(TopLeft, {Theme::Margin + 8, 20}).Unmirrored();
  brand.Shape("mark", Theme::Accent, 2).Size(12, 64)->slant = 0.25f;
  const Stack words = brand.Column("words", 0).Width(360);
  const Piece<Text> name = words.Label("name", Words::Plain("TAVIX"), Display).Height(52).Aligned(Align::Left);
  name->style.letterSpacing = 8;
  words.Label("motto", {"DRIFT  ·  RACE  ·  SHOW OFF", "تفحيط  ·  سباق  ·  استعراض"}, Small.In(Theme::Text))
      .Aligned(Align::Start);

  // The card gets no title of its own, because its heading is a row made below that holds both the
  // owner's caption and the level badge.
  const Stack car = panel.Card("car", {}, 360).At(BottomLeft).Padded(Insets::All(20));
  car->spacing = 4;
  const CarSpec* model = FindCar(carName);
  StartCarCard& shown = car.node.Add<StartCarCard>();
  const Stack heading = car.Row("heading", 12);
  // A label made from a pair of words already carries a LanguageSelector, so this one is found.
  // The labels made with Words::Plain below are given theirs with Add. Growing from width 0, the
  // caption takes what the badge leaves of the row.
  shown.owner =
      heading.Label("yourCar", owned ? Words{"YOUR CAR", "سيارتك"} : Words{"IN THE SHOWROOM", "في صالة العرض"}, Small)
          .Width(0)
          .Grow()
          ->node.Find<LanguageSelector>();
  // The badge is made only for a listed car. Without it `shown.level` stays empty, and OnEnable
  // cannot add one later, even if the player's car then changes to a listed one.
  if (const CatalogueCar* listed = Catalogue::Find(carName)) {
    const Bilingual<std::string> level = Translation::Row("Level");
    const std::string number = std::to_string(listed->category + 1);
    const Piece<Text> badge = heading.Badge("level", Words::Plain(level[0] + " " + number), Theme::Accent);
    shown.level = badge->node.Add<LanguageSelector>();
    shown.level->texts = Bilingual<std::string>{level[0] + " " + number, number + " " + level[1]};
  }
  shown.carName = car.Label("carName", Words::Plain(Catalogue::ShownName(carName)), Heading).widget;
  shown.carName->style.minSize = 18;
  if (model) {
    // Makes one row of caption and value and returns the value's selector, through which OnEnable
    // later swaps the figure. The label starts with the English text and UpdateLanguage sets it
    // right at once.
    const auto figure = [&car](const Words& caption, const char* name, const Bilingual<std::string>& texts) {
      const Piece<Text> label = car.Setting(caption).Height(36).Label(name, Words::Plain(texts[0]), Strong);
      LanguageSelector& words = label->node.Add<LanguageSelector>();
      words.texts = texts;
      words.UpdateLanguage();
      return Ref<LanguageSelector>(words);
    };
    // Both rows exist only if the car had a spec when the panel was built; `speed` and `torque`
    // are otherwise left empty.
    shown.speed = figure({"Top speed", "السرعة القصوى"}, "speed", TopSpeedText(*model));
    shown.torque = figure({"Torque", "عزم الدوران"}, "torque", TorqueText(*model));
  }

  const Stack actions = panel.Column("actions", 12).At(BottomRight).Aligned(Align::Right);
  const Piece<tavix::Button> drivers = actions.Button("CharacterButton", Words::Key("characters"), Secondary, "face");
  menu.characterButton = drivers;
  OnClick(drivers.widget, menu, [&menu] { menu.CharacterButton(); });
  const Piece<tavix::Button> garage = actions.Button("GarageButton", Words::Key("garage"), Secondary, "garage");
  OnClick(garage.widget, menu, [&menu] { menu.GarageButton(); });
  // The two share the column's width, so that the column keeps one edge.
  const Stack shop = actions.Row("shop", 12).Width(280);
  // Both buttons start at width 0 and grow alike, so with the gap of 12 each gets (280 - 12) / 2 =
  // 134, whatever the length of its caption.
  const Piece<tavix::Button> gifts =
      shop.Button("DailyGiftsButton", {"GIFTS", "الهدايا"}, Secondary, "redeem").Width(0).Grow();
  OnClick(gifts.widget, menu, [&menu] { menu.DailyGiftsButton(); });
  const Piece<tavix::Button> store =
      shop.Button("StoreButton", {"STORE", "المتجر"}, Secondary, "storefront").Width(0).Grow();
  OnClick(store.widget, menu, [&menu] { menu.OpenIAP(); });
  AddDiscountBadge(store);
  const Piece<tavix::Button> ad =
      actions.Button("WatchAd", {"FREE BLUE COIN", "عملة زرقاء مجانية"}, Secondary, "smart_display");
  OnClick(ad.widget, menu, [&menu] { menu.WatchAd(); });
  // As wide as the shop row above, to keep the column's edge, but taller. Enter works this same
  // button, so key and click both end in PlayButton().
  const Piece<tavix::Button> play =
      actions.Button("PlayButton", Words::Key("play"), Primary, "sports_score").Size(280, 72).WithKey(Key::Enter);
  play->label->style.size = 30;
  menu.playButton = play;
  OnClick(play.widget, menu, [&menu] { menu.PlayButton(); });
  return panel.node;
}

// Lays four cards over the same spot, as steps of one choice, and leaves only the first active.
// Moving between them is up to GameMenus, through the references stored here.
GameMenus& BuildPlayPanel(const Parent& screen) {
  const Box root = screen.Group("playPanel");
  GameMenus& menus = root.node.Add<GameMenus>();

  const Stack way = root.Card("onlineOfflinePanel", {"HOW WILL YOU PLAY?", "كيف تريد أن تلعب؟"}, SideCardWidth);
  HangAtRight(way);
  menus.onlineOfflinePanel = way;
  way.Paragraph("about",
                {"Meet other drivers in a room, or drive on your own.", "قابل سائقين آخرين في غرفة، أو قد وحدك."},
                Body.In(Theme::QuietText));
  const Piece<tavix::Button> online = way.Button("online", Words::Key("play online"), Primary, "public").Width(0);
  // The flag stands for offline: false here, true for the button below.
  OnClick(online.widget, menus, [&menus] { menus.OnlineOfflineButton(false); });
  const Piece<tavix::Button> offline = way.Button("offline", Words::Key("play offline"), Secondary, "person").Width(0);
  OnClick(offline.widget, menus, [&menus] { menus.OnlineOfflineButton(true); });

  const Stack kinds = root.Card("startPanel", {"CHOOSE A GAME", "اختر اللعبة"}, SideCardWidth);
  HangAtRight(kinds);
  // This is the field of GameMenus, the card that chooses a game, and not the menu's start panel,
  // which has the same name.
  menus.startPanel = kinds;
  const Stack tiles = kinds.Row("kinds", 12).Mirrored();
  const Vec2 tile{0, 150};  // Three share the card's width.
  const Choice drag = tiles.Tile("DuvaZudoButton", {"DRAG RACE", "سباق سرعة"}, IconSprite("sports_score"), tile);
  drag.Grow();
  OnClick(drag.widget, menus, [&menus] { menus.DuvaZudoButton(); });
  const Choice city = tiles.Tile("OpenWorldButton", {"CITY", "المدينة"}, IconSprite("location_city"), tile);
  city.Grow();
  OnClick(city.widget, menus, [&menus] { menus.OpenWorldButton(); });
  // The names differ on purpose of lookup: the caption comes from the key "King", while the node
  // and the handler are called ModsButton.
  const Choice king = tiles.Tile("ModsButton", Words::Key("King"), IconSprite("emoji_events"), tile);
  king.Grow();
  OnClick(king.widget, menus, [&menus] { menus.ModsButton(); });

  const Stack difficulty = root.Card("difficultyPanel", {"DIFFICULTY", "الصعوبة"}, SideCardWidth);
  HangAtRight(difficulty);
  menus.difficultyPanel = difficulty;
  const Stack levels = difficulty.Row("levels", 12).Mirrored();
  const Words names[] = {{"EASY", "سهل"}, {"MEDIUM", "متوسط"}, {"HARD", "صعب"}};
  // The index is the difficulty itself: 0 easy, 1 medium, 2 hard. It picks the caption, the place
  // in difficultyMarks and the value sent on click, so the order of `names` matters and a fourth
  // level needs room in all of them.
  for (int level = 0; level < 3; ++level) {
    // Lit is the difficulty that the next race is played at, which the last race leaves chosen.
    const Choice button = levels.Tab(fmt::format("DifficultyButton{}", level), names[level]);
    button.Width(0).Grow();
    menus.difficultyMarks[level] = button.on;
    // `level` is captured by value, since the loop changes it; by reference, the buttons would not
    // keep their own numbers.
    OnClick(button.widget, menus, [&menus, level] { menus.DifficultyButton(level); });
  }

  const Stack connecting = root.Card("connectingPanel", Words::Key("Connecting..."), SideCardWidth);
  HangAtRight(connecting);
  menus.connectingPanel = connecting;
  connecting.Paragraph("wait", {"Looking for drivers to race.", "نبحث عن سائقين للسباق."}, Body.In(Theme::QuietText));
  const Piece<Image> track = connecting.Shape("track", Theme::Sunken, 3).Height(6);
  // Clips the bar to the track, so whatever part of its 160 lies past either end is not drawn.
  track.node.Add<Mask>();
  track.node.Add<Processing>().bar = track.Shape("bar", Theme::Accent, 3).At(Left, {0, 0}).Size(160, 6).rect;

  // Reads the fields set above, so it has to come after all the cards. onlineOfflinePanel is left
  // out because it is the first step, and `root` is left active for the caller to deal with.
  for (const Ref<Node>& panel : {menus.startPanel, menus.difficultyPanel, menus.connectingPanel}) {
    panel->SetActive(false);
  }
  return menus;
}

// Each setting is a row of tabs. A tab's click passes its value to a method of Options, and its
// toggle is stored in the field for that value.
Options& BuildOptionsPanel(const Parent& screen) {
  const Box root = screen.Group("optionsPanel");
  Options& options = root.node.Add<Options>();
  // The bar above says what this is.
  const Stack card = root.Card("options", {}, 600);
  HangAtRight(card);
  card->spacing = 6;

  // Makes the row for one setting and raises it to the touch size, as its tabs are there to be
  // pressed.
  const auto choices = [&card](const Words& caption) {
    const Stack row = card.Setting(caption);
    row.node.Get<UiRect>().size.y = Theme::TouchSize;
    return row;
  };
  // Makes one tab, wires it and returns its toggle for the caller to store. The helper captures by
  // reference but is used only during the build; the action is copied into the subscription and
  // lives on.
  const auto choice = [&options](const Stack& row, std::string name, const Words& words, auto action) {
    const Choice made = row.Tab(std::move(name), words);
    made.rect.size.x = 0;
    OnClick(made.widget, options, action);
    return AddOptionsToggle(made);
  };

  const Stack language = choices({"Language", "اللغة"});
  // Numbered as in the bilingual pairs: 0 is English, 1 is Arabic. Each name reads the same in
  // both languages, so a player can find their own whichever is set.
  options.english = choice(language, "english", Words::Plain("English"), [&options] { options.Language(0); });
  options.arabic = choice(language, "arabic", {"العربية", "العربية"}, [&options] { options.Language(1); });

  const Stack detail = choices({"Detail", "الجودة"});
  // The values rise with the detail, from 0 for low to 2 for high.
  options.lodLow = choice(detail, "lodLow", {"LOW", "منخفضة"}, [&options] { options.LevelOfDetail(0); });
  options.lodMedium = choice(detail, "lodMedium", {"MEDIUM", "متوسطة"}, [&options] { options.LevelOfDetail(1); });
  options.lodHigh = choice(detail, "lodHigh", {"HIGH", "عالية"}, [&options] { options.LevelOfDetail(2); });

  const Stack controls = choices({"Steering", "التوجيه"});
  // The number goes with the caption, not with the place in the row: 0 both, 1 tap, 2 swipe, 3
  // tilt. Moving a tab must not renumber it.
  options.controlTapSwipe =
      choice(controls, "controlTapSwipe", {"BOTH", "الاثنين"}, [&options] { options.Controls(0); });
  options.controlTap = choice(controls, "controlTap", {"TAP", "لمس"}, [&options] { options.Controls(1); });
  options.controlSwipe = choice(controls, "controlSwipe", {"SWIPE", "سحب"}, [&options] { options.Controls(2); });
  options.controlTilt = choice(controls, "controlTilt", {"TILT", "إمالة"}, [&options] { options.Controls(3); });

  const Words on{"ON", "تشغيل"}, off{"OFF", "إيقاف"};
  const Stack gas = choices({"Gas pedal", "دواسة الوقود"});
  options.gasEnable = choice(gas, "gasEnable", on, [&options] { options.Gas(true); });
  options.gasDisable = choice(gas, "gasDisable", off, [&options] { options.Gas(false); });

  // No map is drawn in play, so its switch is left out: the record keeps its value for what may draw one.

  const Stack hints = choices({"Hints", "التلميحات"});
  options.showHints = choice(hints, "showHints", {"SHOW", "إظهار"}, [&options] { options.ShowHideHint(true); });
  options.hideHints = choice(hints, "hideHints", {"HIDE", "إخفاء"}, [&options] { options.ShowHideHint(false); });

  const Stack music = choices({"Music", "الموسيقى"});
  options.soundSettings.MusicOn = choice(music, "MusicOn", on, [&options] { options.SetMusic(true); });
  options.soundSettings.MusicOff = choice(music, "MusicOff", off, [&options] { options.SetMusic(false); });

  const Stack sound = choices({"Sound effects", "المؤثرات الصوتية"});
  options.soundSettings.SFXOn = choice(sound, "SFXOn", on, [&options] { options.SetSFX(true); });
  options.soundSettings.SFXOff = choice(sound, "SFXOff", off, [&options] { options.SetSFX(false); });

  // A plain pointer to the shared mixer, which must outlive this panel.
  options.soundSettings.MasterMixer = &AudioMixer::Main();
  // The root is hidden, not the card, so opening the options means activating the root. The
  // returned component sits on that same node.
  root.node.SetActive(false);
  return options;
}

}  // namespace tavix::content

namespace tavix::content {

void BuildRemoveAdsPopup(const ui::Parent& screen, MainMenu& menu) {
  const ui::DialogCard popup = ui::Dialog(screen, "RemoveAdsPopup", {"NO MORE ADS", "بدون إعلانات"});
  menu.RemoveAdsPopup = popup.root;
  // Starts without words; the menu keeps the label so that the text can be set later.
  menu.Title = popup.Paragraph("Title", {}, ui::Body).Aligned(Align::Center).widget;
  const ui::Stack buttons = popup.Row("buttons", 12).Mirrored();
  const ui::Piece<tavix::Button> close =
      buttons.Button("close", {"NOT NOW", "ليس الآن"}, ui::Secondary).Width(0).Grow();
  // Goes through BackManager and does not hide the root itself. The other ways out of these two
  // pop-ups do the same, so closing follows one path.
  OnClick(close.widget, menu, [] { BackManager::Back(); });
  // The offer is taken at once, through the store's sheet; the pop-up has done its part.
  const ui::Piece<tavix::Button> remove =
      buttons.Button("RemoveAds", {"REMOVE ADS", "إزالة الإعلانات"}, ui::Primary, "block").Width(0).Grow();
  // The pop-up is closed before the purchase starts. The purchaser is looked up at the click, not
  // at the build, and if there is none the click just closes the pop-up.
  OnClick(remove.widget, menu, [] {
    BackManager::Back();
    if (Purchaser::Instance) Purchaser::Instance->BuyProductID(Purchaser::RemoveAdsId);
  });
  popup.root.SetActive(false);
}

void BuildSocialMediaPanel(const ui::Parent& screen, MainMenu& menu) {
  const ui::DialogCard popup = ui::Dialog(screen, "socialMediaPanel", {"FOLLOW TAVIX", "تابع تافكس"}, 560);
  menu.socialMediaPanel = popup.root;
  popup
      .Paragraph("about", {"News, clips and the best drifts of the week.", "الأخبار والمقاطع وأفضل تفحيط في الأسبوع."},
                 ui::Body.In(Theme::QuietText))
      .Aligned(Align::Center);
  // Ties each button to the menu method that it calls, through a pointer to member, so the loop
  // below needs no case for each network.
  const struct {
    const char* name;
    const char* caption;
    const char* icon;
    void (MainMenu::*open)();
  } networks[] = {{"FacebookLink", "Facebook", "thumb_up", &MainMenu::FacebookLink},
                  {"InstagramLink", "Instagram", "photo_camera", &MainMenu::InstagramLink},
                  {"TwitterLink", "Twitter", "chat_bubble", &MainMenu::TwitterLink},
                  {"YouTubeLink", "YouTube", "smart_display", &MainMenu::YouTubeLink}};
  // Two rows of two: row 1, place 0 gives index 1 * 2 + 0 = 2, Twitter. The bounds are fixed, so a
  // fifth network needs them changed as well as the table.
  for (int row = 0; row < 2; ++row) {
    const ui::Stack buttons = popup.Row(fmt::format("networks{}", row), 12).Mirrored();
    for (int i = 0; i < 2; ++i) {
      const auto& network = networks[row * 2 + i];
      const ui::Piece<tavix::Button> button =
          buttons.Button(network.name, Words::Plain(network.caption), ui::Secondary, network.icon).Width(0).Grow();
      // The method pointer is copied into the lambda because the table is local and is gone by the
      // time of a click.
      OnClick(button.widget, menu, [&menu, open = network.open] { (menu.*open)(); });
    }
  }
  const ui::Piece<tavix::Button> close = popup.Button("closeSocialMedia", {"CLOSE", "إغلاق"}, ui::Primary).Width(0);
  OnClick(close.widget, menu, [] { BackManager::Back(); });
  popup.root.SetActive(false);
}

}  // namespace tavix::content
