/*
 * Builds the menu's account dialogs, profile page, sign-in banner, garage player card and
 * title-bar button from UI kit pieces, and stores references to their widgets in the components
 * that run them. Each account dialog follows one path: make the card, add the panel component to
 * its root, hand that component to MainMenu, then fill the component's fields as the widgets are
 * made. The account dialogs and the profile page are left inactive, so they stay hidden until
 * something activates them. A click handler is attached here only for the profile button; for the
 * other buttons just the reference is stored.
 */
#include "content/scenes/main_menu/account_screens.h"

#include "game/online/accounts/account_panels.h"
#include "game/online/accounts/login_notification.h"
#include "game/online/accounts/player_stats_garage.h"
#include "game/online/accounts/profile_panel.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text_field.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr float CardWidth = 520;
constexpr float BarHeight = 88;
// Also sets the height of a strip: Strip takes y and adds 4, so 88 gives a row 92 high.
constexpr Vec2 TileSize{150, 88};

/// In the middle, below the title bar, on a veil whose colour the sign-in panel fades in.
DialogCard AccountCard(const Parent& screen, std::string name, const Words& title) {
  DialogCard card = Dialog(screen, std::move(name), title, CardWidth);
  // Switched off before the caller adds its panel component, so the component and its widgets are
  // put together on an inactive node.
  card.root.SetActive(false);
  return card;
}

// Password fields pass through here and email fields through Plain. Both helpers turn the Arabic
// conversion off, while the two name fields skip them and keep the field's default.
Ref<TextField> Masked(const Piece<TextField>& field) {
  field->masked = true;
  field->convertsArabic = false;
  return field.widget;
}

// Differs from Masked only in leaving the masking alone, so an email address can be read while it
// is typed.
Ref<TextField> Plain(const Piece<TextField>& field) {
  field->convertsArabic = false;
  return field.widget;
}

void BuildLogin(const Parent& screen, MainMenu& menu) {
  const DialogCard card = AccountCard(screen, "LoginPanel", {"SIGN IN", "تسجيل الدخول"});
  LoginPanel& panel = card.root.Add<LoginPanel>();
  // The menu gets the component, not the card's root. The component sits on that root, so its node
  // is the one to activate in order to show the dialog.
  menu.LoginPanel = panel;
  card.Paragraph("about",
                 {"Sign in and your progress follows you to any device.", "سجّل دخولك ليتبعك تقدمك على أي جهاز."},
                 Body.In(Theme::QuietText));
  panel.Email = Plain(card.Field("Email", {"Email", "البريد الإلكتروني"}).Width(0));
  panel.Password = Masked(card.Field("Password", {"Password", "كلمة المرور"}).Width(0));
  panel.LoginButton = card.Button("LoginButton", {"SIGN IN", "دخول"}, Primary, "login").Width(0);
  // One under the other: side by side, "FORGOT PASSWORD" had to shrink.
  panel.NewAccountButton =
      card.Button("NewAccountButton", {"NEW ACCOUNT", "حساب جديد"}, Secondary, "person_add").Width(0);
  panel.ForgotPssswordButton =
      card.Button("ForgotPssswordButton", {"FORGOT PASSWORD", "نسيت كلمة المرور"}, Secondary, "key").Width(0);
}

// Follows the same path as BuildLogin. The username comes straight from the field without Plain,
// because a name may be written in Arabic and keeps the default conversion.
void BuildRegistration(const Parent& screen, MainMenu& menu) {
  const DialogCard card = AccountCard(screen, "RegistrationPanel", {"NEW ACCOUNT", "حساب جديد"});
  RegistrationPanel& panel = card.root.Add<RegistrationPanel>();
  menu.RegisterationPanel = panel;
  panel.Username = card.Field("Username", {"Username", "اسم المستخدم"}).Width(0).widget;
  // Made with no words, so it shows nothing until a text is written through
  // panel.UsernameDisplayText.
  panel.UsernameDisplayText = card.Label("UsernameDisplayText", {}, Strong).widget;
  panel.Email = Plain(card.Field("Email", {"Email", "البريد الإلكتروني"}).Width(0));
  panel.Password = Masked(card.Field("Password", {"Password", "كلمة المرور"}).Width(0));
  panel.RegisterButton =
      card.Button("RegisterButton", {"CREATE ACCOUNT", "إنشاء الحساب"}, Primary, "how_to_reg").Width(0);
}

// Asks for the email alone, since the new password is chosen through the mailed link and not in
// this dialog.
void BuildReset(const Parent& screen, MainMenu& menu) {
  const DialogCard card = AccountCard(screen, "ResetPasswordPanel", {"RESET PASSWORD", "إعادة تعيين كلمة المرور"});
  ResetPasswordPanel& panel = card.root.Add<ResetPasswordPanel>();
  menu.ResetPasswordPanel = panel;
  card.Paragraph("about",
                 {"We will mail you a link to choose a new password.", "سنرسل إليك رابطاً لاختيار كلمة مرور جديدة."},
                 Body.In(Theme::QuietText));
  panel.Email = Plain(card.Field("Email", {"Email", "البريد الإلكتروني"}).Width(0));
  panel.ResetButton = card.Button("ResetButton", {"SEND THE LINK", "أرسل الرابط"}, Primary, "mail").Width(0);
}

/// A scrolling row of tiles; returns where they go.
Ref<Node> Strip(const Stack& card, std::string name) {
  const Scroller strip = card.Strip(std::move(name));
  strip.Height(TileSize.y + 4);
  strip.content.Mirrored();
  // The content node is returned, not the scroller, so that tiles added to it become children of
  // the mirrored row that scrolls.
  return strip.content.node;
}

/// A tile with a caption, and a mark for the chosen one. Without an icon, its picture is given when it is shown.
std::function<Node&(Node&)> Tiles(std::string_view icon) {
  // The icon name is copied into an owned string because the returned function is stored in a
  // collection and runs after this call has ended. A captured string_view would depend on the
  // caller's characters still being there.
  return [icon = std::string(icon)](Node& parent) -> Node& {
    const Parent row(parent);
    const Choice tile = row.Tile("tile", {}, icon.empty() ? nullptr : IconSprite(icon), TileSize);
    // The mark gets the same fixed name in each tile, so code that looks for it by name relies on
    // "selected".
    tile.on.name = "selected";
    return tile.node;
  };
}

// The page is a plain group that holds its own card, unlike the dialogs from AccountCard. The
// rename dialog is built under the same root, so it belongs to the page and goes away with it.
void BuildProfile(const Parent& screen, MainMenu& menu) {
  const Box root = screen.Group("profilePanel");
  root.node.SetActive(false);
  ProfilePanel& panel = root.node.Add<ProfilePanel>();
  menu.profilePanel = panel;

  // The title bar's height plus one gap is the offset from the top, which keeps the card clear of
  // the bar.
  const Stack card = root.Card("profile", {}, 760).At(Top, {0, BarHeight + Theme::Gap});
  const Stack heading = card.Row("heading", 16).Mirrored();
  panel.Avatar = heading.Icon("Avatar", "account_circle", 64, Theme::Accent).widget;
  panel.PlayerName = heading.Label("PlayerName", {}, Heading).Width(0).Grow().widget;
  panel.EditNameButton = heading.IconButton("EditNameButton", "edit").widget;
  panel.LogoutButton = heading.Button("LogoutButton", {"SIGN OUT", "تسجيل الخروج"}, Secondary, "logout").widget;

  const Stack counters = card.Row("counters", 24).Mirrored();
  // Setting makes the captioned row and the chained Label makes the value inside it. The panel
  // keeps only the value, so the caption is never rewritten through it.
  panel.DriftPoints =
      counters.Setting({"Drift points", "نقاط التفحيط"}).Width(0).Grow().Label("DriftPoints", {}, Strong).widget;
  panel.CarFlips = counters.Setting({"Car flips", "انقلابات"}).Width(0).Grow().Label("CarFlips", {}, Strong).widget;

  card.Label("carsTitle", {"YOUR CARS", "سياراتك"}, Small);
  // No tile is made while the page is built. Each collection gets the node its tiles go into and
  // the function that makes one, and needs both before it can show anything.
  panel.carsCollection.ContentParent = Strip(card, "cars");
  panel.carsCollection.MakeTile = Tiles("");
  card.Label("charactersTitle", {"YOUR CHARACTERS", "شخصياتك"}, Small);
  panel.charactersCollection.ContentParent = Strip(card, "characters");
  panel.charactersCollection.MakeTile = Tiles("person");
  card.Label("achievementsTitle", {"ACHIEVEMENTS", "الإنجازات"}, Small);
  panel.achievements.ContentParent = Strip(card, "achievements");
  panel.achievements.MakeTile = Tiles("emoji_events");

  const DialogCard rename = Dialog(root, "ChangeUserNamePanel", {"CHANGE NAME", "تغيير الاسم"}, CardWidth);
  panel.ChangeUserNamePanel = rename.root;
  panel.NewUserName = rename.Field("NewUserName", {"New name", "الاسم الجديد"}).Width(0).widget;
  panel.ChangeUsernameDisplayText = rename.Label("ChangeUsernameDisplayText", {}, Strong).widget;
  panel.ChangeUserNameButton = rename.Button("ChangeUserNameButton", {"SAVE", "حفظ"}, Primary, "check").Width(0).widget;
}

}  // namespace

// Each of the four builders fills a different field of menu and reads none that another has set,
// so no data passes between them.
void BuildAccountPanels(const Parent& screen, MainMenu& menu) {
  BuildProfile(screen, menu);
  BuildLogin(screen, menu);
  BuildRegistration(screen, menu);
  BuildReset(screen, menu);
}

/// Starts above the screen, with nothing drawn, and slides down below the title bar.
void BuildLoginNotification(const Parent& screen) {
  const Stack banner = screen.Card("LoginNotification", {}, CardWidth).Padded(Insets::All(16));
  // The anchor is the middle of the parent's top edge and the pivot is the middle of the banner's
  // bottom edge, so y is the distance between those two edges. At 0 the banner would stand just
  // above the screen, and lower values bring it in. Changing the pivot alone would shift both the
  // hidden and the shown place.
  banner.rect.anchorMin = banner.rect.anchorMax = {0.5f, 1};
  banner.rect.pivot = {0.5f, 0};
  banner.rect.position = {0, LoginNotification::HiddenY};
  banner
      .Label("reminder", {"Sign in to keep your progress on every device", "سجّل دخولك لتحفظ تقدمك على كل جهاز"}, Strong)
      .Width(0);
  // What the reminder switches: its own face and each direct child's.
  for (const Ref<Widget>& own : banner.node.FindAll<Widget>()) own->SetEnabled(false);
  // Goes one level down and no further. The nodes stay active and only their widgets are disabled,
  // so a widget nested deeper would still be drawn while the banner waits.
  for (const Ref<Node>& child : banner.node.Children()) {
    for (const Ref<Widget>& graphic : child->FindAll<Widget>()) graphic->SetEnabled(false);
  }
  // It passes by over the panels in use, such as the garage's tabs: what lies under it still takes the taps, and does
  // not show through its words.
  banner.node.Get<Image>().color.a = 0.97f;
  banner.node.Add<CanvasGroup>().blocksPointer = false;
  // Added last, when the position, the disabled widgets and the canvas group it works with are
  // already in place.
  banner.node.Add<LoginNotification>();
}

// The component sits on the holder and the visible card is a child, so the card can be switched
// off while the component's own node stays active. The card holds two parts, the player's row and
// the sign-in prompt; both are left active here and both are handed to the component.
void BuildPlayerCard(const Parent& garage, Node& shownWith) {
  const Box holder = garage.Group("PlayerStatsGarage");
  PlayerStatsGarage& stats = holder.node.Add<PlayerStatsGarage>();
  const Stack card = holder.Card("card", {}, 320).At(BottomRight).Padded(Insets::All(12));
  stats.card = card.node;
  stats.shownWith = shownWith;
  const Stack player = card.Row("statsPanel", 12).Mirrored();
  stats.statsPanel = player.node;
  stats.Avatar = player.Icon("Avatar", "account_circle", 48, Theme::Accent).widget;
  const Stack lines = player.Column("lines", 0).Width(0).Grow();
  stats.Name = lines.Label("Name", {}, Strong).Width(0).widget;
  stats.Stats = lines.Label("Stats", {}, Small.In(Theme::QuietText)).Width(0).widget;
  // Nothing writes it, and empty it would hold the name above the avatar's middle.
  stats.Stats->node.SetActive(false);
  const Stack prompt = card.Column("loginPanel", 8);
  stats.loginPanel = prompt.node;
  prompt
      .Paragraph("signInPrompt",
                 {"Sign in to keep your cars on every device", "سجّل دخولك لتبقى سياراتك معك على كل جهاز"},
                 Small.In(Theme::QuietText))
      .Width(0);
  stats.signInButton = prompt.Button("signInButton", {"SIGN IN", "تسجيل الدخول"}, Secondary, "login").Width(0).widget;
}

void AddProfileButton(TitleBar& bar, MainMenu& menu) {
  // Without a start panel there is nowhere to put the button, so the menu simply goes without it.
  if (!bar.startPanelButtons) return;
  const Parent buttons(*bar.startPanelButtons);
  const Piece<tavix::Button> profile = buttons.IconButton("ProfileButton", "account_circle");
  // The handler holds menu by reference, so it must not run after menu is gone; menu is also given
  // as the subscription's owner.
  profile->onClick.Subscribe(menu, [&menu] { menu.ProfileButton(); });
  // A new button joins after those already in the panel; index 0 moves it to the front.
  profile.node.SetSiblingIndex(0);
}

}  // namespace tavix::content
