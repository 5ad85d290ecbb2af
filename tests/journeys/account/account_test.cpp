// Accounts through the main menu: progress follows the player from one data folder to another.
#include <csignal>
#include <filesystem>

#include "game/online/accounts/account_panels.h"
#include "game/online/accounts/player_stats_garage.h"
#include "game/online/accounts/profile_panel.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace tavix {
namespace {

// Registers players, signs them out and in, and asks for a password reset, by taps and keys
// against a server in a process of its own. The first test needs no running game, as it asks the
// registration check directly. The others share a fixture that sets the launch options, builds the
// game from them and plays it as far as the main menu. A second launch within one test is
// therefore another data folder on the same server. The checks read both the screen and the live
// objects, and the count on the back stack tells whether closed panels took their actions with
// them.
TEST(AccountChecks, RefusalsComeInTheirOrderAndCountTypedUnits) {
  const struct {
    const char *username, *email, *password, *refusal;
  } cases[] = {
      {"abc", "a@b.c", "123456", ""},
      {"ab", "a@b.c", "123", "username character min"},  // The name is reported before the password.
      {"abc", "a@b.c", "12345", "password character min"},
      {"abc", "", "123456", "empty email address"},
      {"abc", " ", "123456", "empty email address"},
      {"abc", "  ", "123456", ""},  // Left to the accounts service.
      {"سمي", "a@b.c", "123456", ""},
      {"😀", "a@b.c", "123456", "username character min"},  // Two units, though one letter.
  };
  // An empty refusal means the input passes. The emoji takes four bytes in UTF-8 and the Arabic
  // name six, so a count of bytes would wrongly let the emoji through.
  for (const auto& c : cases) {
    EXPECT_EQ(RegistrationPanel::Refusal(c.username, c.email, c.password), c.refusal) << c.username << "/" << c.email;
  }
}

class Accounts : public Journey {
 protected:
  // The options must be complete before the game is built from them. The language choice lists
  // English whichever language is tapped, so that text is the one to wait for.
  void InTheMenu(const std::filesystem::path& folder, const std::string& language = "English") {
    options.dataFolder = folder;
    options.scene.clear();  // From the logos, as the gateway wakes in the splash.
    options.server = server.Address();
    game.emplace(options, run);
    Play("until text English\ntap " + language + "\nuntil scene MainMenu");
    PastTheGreetings();
  }
  /// Registers `name`, and leaves both account panels, then plays `meanwhile`, before the server answers.
  void RegisterWhileTheServerWaits(const std::string& name, const std::string& meanwhile) {
    InTheMenu(dataFolder.Path() / "first");
    Play("tap ProfileButton\nwait 0.3\ntap NewAccountButton\nwait 0.3");
    Play("tap Username\ntype " + name + "\ntap Email\ntype " + name + "@example.com\ntap Password\ntype secret1");
    // The stopped process keeps its socket but answers nothing, so the request stays pending until
    // SIGCONT.
    server.Process().Signal(SIGSTOP);
    // Back is pressed twice, for the registration panel and for the sign-in panel under it. The
    // count of 0 then proves that both are gone before anything else is played.
    Play("tap RegisterButton\nwait 0.2\nkey Escape\nwait 0.2\nkey Escape\nwait 0.2");
    ASSERT_EQ(BackManager::Count(), 0);
    if (!meanwhile.empty()) Play(meanwhile);
    server.Process().Signal(SIGCONT);
    Play("wait 3");
    ASSERT_TRUE(OnlineManager::Instance->IsAuthenticated());
  }
  // Pictures are taken only when TAVIX_SHOTS names a folder; no check depends on them.
  void Shot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play("screenshot " + std::string(folder) + "/" + name);
  }

  // It outlives each game launched within a test, so an account made from the first folder is
  // still there for the second.
  TestServer server;
};

TEST_F(Accounts, ProgressFollowsThePlayerToASecondDataFolder) {
  InTheMenu(dataFolder.Path() / "first");
  Play("tap ProfileButton\nwait 0.5\nexpect \"SIGN IN\"");
  Shot("sign_in.png");
  Play("tap NewAccountButton\nwait 0.3");
  // "ab" is one unit short of the minimum of three, so the panel refuses it with a message.
  Play("tap Username\ntype ab\ntap Email\ntype driver@example.com\ntap Password\ntype secret1\ntap RegisterButton");
  Play("wait 0.3\nexpect \"Username must be at least 3 characters\"\ntap button");
  // The fields keep their text after the refusal: "ab" and the typed "c" make "abc", and the
  // address and password need no retyping.
  Play("tap Username\ntype c\nwait 0.2");
  Shot("register.png");
  Play("tap RegisterButton\nwait 3");
  ASSERT_TRUE(OnlineManager::Instance->IsAuthenticated());
  // This reference serves only until signing out loads the menu scene again; later checks ask for
  // the instance anew.
  MainMenu& menu = *MainMenu::Instance;
  EXPECT_TRUE(menu.profilePanel->node.IsActive());
  EXPECT_FALSE(menu.LoginPanel->node.IsActive());
  EXPECT_FALSE(menu.RegisterationPanel->node.IsActive());
  // The one action left is the profile's; the sign-in and registration panels must have taken
  // theirs away.
  EXPECT_EQ(BackManager::Count(), 1);
  Play("expect abc");
  // The coins have to be saved, and the save given time to reach the server, before signing out.
  // The second folder can get them from nowhere else.
  Wallet::Add(Currency::Coins, 4321);
  GameInstance::SaveStats();
  Play("wait 2");
  Shot("profile.png");
  // The avatar is the selected character's picture, on the profile and on the garage's card.
  ASSERT_TRUE(menu.profilePanel->Avatar && menu.profilePanel->Avatar->sprite);
  EXPECT_EQ(menu.profilePanel->Avatar->sprite->name, "Character_Default");
  const Ref<PlayerStatsGarage> card = Scene::Find<PlayerStatsGarage>(Search::All);
  ASSERT_TRUE(card && card->Avatar && card->Avatar->sprite);
  EXPECT_EQ(card->Avatar->sprite->name, "Character_Default");
  // The balance is read back, not taken as 4321, since the player may have held coins before.
  const int coins = Wallet::Balance(Currency::Coins);

  // Signing out leaves a guest, and the account's record on the server.
  Play("tap LogoutButton\nuntil scene SplashScreen\nuntil scene MainMenu");
  PastTheGreetings();
  EXPECT_FALSE(OnlineManager::Instance->IsAuthenticated());
  game.reset();

  InTheMenu(dataFolder.Path() / "second");
  // A different balance at the start shows that the match after signing in comes from the account,
  // not from what a new folder holds.
  EXPECT_NE(Wallet::Balance(Currency::Coins), coins);
  Play("tap ProfileButton\nwait 0.5\ntap Email\ntype driver@example.com\ntap Password\ntype wrong99\ntap LoginButton");
  Play("wait 2\nexpect \"Incorrect email or password\"");
  Shot("wrong_password.png");
  Play("tap button\ntap Password");
  // The refused password stays in its field: seven Backspaces for the seven characters of
  // "wrong99".
  for (int erase = 0; erase < 7; ++erase) Play("key Backspace");
  Play("type secret1\ntap LoginButton\nwait 3");
  ASSERT_TRUE(OnlineManager::Instance->IsAuthenticated());
  EXPECT_EQ(Wallet::Balance(Currency::Coins), coins);
  EXPECT_TRUE(MainMenu::Instance->profilePanel->node.IsActive());
  Play("expect abc");
  Play("key Escape\nwait 0.3");
  EXPECT_FALSE(MainMenu::Instance->profilePanel->node.IsActive());
  EXPECT_EQ(BackManager::Count(), 0);
}

// The account has to exist and be signed out first, since the reset is reached from the sign-in
// panel.
TEST_F(Accounts, AResetMailLandsInTheOutbox) {
  InTheMenu(dataFolder.Path() / "first");
  Play("tap ProfileButton\nwait 0.3\ntap NewAccountButton\nwait 0.3");
  Play("tap Username\ntype reset\ntap Email\ntype reset@example.com\ntap Password\ntype secret1\ntap RegisterButton");
  // The guest left behind is a new player again.
  Play("wait 3\ntap LogoutButton\nuntil scene SplashScreen\nuntil scene MainMenu");
  PastTheGreetings();
  Play("tap ProfileButton\nwait 0.3\ntap ForgotPssswordButton\nwait 0.3\ntap Email\ntype reset@example.com");
  Shot("reset.png");
  Play("tap ResetButton\nwait 2\nexpect \"Reset password email has been sent\"");
  Shot("reset_sent.png");
  const std::filesystem::path outbox = server.Folder() / "outbox";
  // This check goes first because is_empty throws on a path that does not exist.
  ASSERT_TRUE(std::filesystem::exists(outbox));
  EXPECT_FALSE(std::filesystem::is_empty(outbox));
  // Back closes the message first, then shows the sign-in panel again, and Back once more closes it.
  Play("key Escape\nwait 0.3\nexpect-no \"Reset password email has been sent\"\nkey Escape\nwait 0.3");
  EXPECT_TRUE(MainMenu::Instance->LoginPanel->node.IsActive());
  Play("key Escape\nwait 0.3");
  EXPECT_FALSE(MainMenu::Instance->LoginPanel->node.IsActive());
  EXPECT_EQ(BackManager::Count(), 0);
}

// With nothing opened meanwhile, the late answer finds an empty back stack. It must still show the
// profile, with a single action for it, and not bring back the sign-in panel.
TEST_F(Accounts, BackingOutBeforeTheAnswerKeepsTheMenu) {
  RegisterWhileTheServerWaits("early", "");
  EXPECT_EQ(Scene::Name(), "MainMenu");
  EXPECT_FALSE(MainMenu::Instance->LoginPanel->node.IsActive());
  EXPECT_TRUE(MainMenu::Instance->profilePanel->node.IsActive());
  EXPECT_EQ(BackManager::Count(), 1);
}

TEST_F(Accounts, AnAnswerAfterBackingOutLeavesAPanelOpenedSinceAlone) {
  // The options take the place on the back stack where the sign-in panel's action was.
  RegisterWhileTheServerWaits("later", "tap OptionsButton\nwait 0.3");
  // An answer that removed whatever lay on top of the stack, taking it for the sign-in panel's
  // action, would close the options here.
  EXPECT_TRUE(MainMenu::Instance->optionsPanel->IsActive());
  EXPECT_EQ(BackManager::Count(), 2) << "the options' own action, and the profile's over it";
}

TEST_F(Accounts, SlowTheReminderComesOnceAMinuteOverAPanelWhileSignedOut) {
  InTheMenu(dataFolder.Path() / "first");
  // 61 seconds is just over the reminder's minute, so one would have been due by now.
  Play("wait 61\nexpect-no \"Sign in to keep\"");  // Never over the start panel.
  Play("tap OptionsButton\nuntil text \"Sign in to keep\"\nwait 0.3");
  Shot("reminder.png");
  // With the 0.3 seconds before the picture, the reminder has had 2.5 seconds to go away.
  Play("wait 2.2\nexpect-no \"Sign in to keep\"");
}

TEST_F(Accounts, ThePanelsReadInArabic) {
  InTheMenu(dataFolder.Path() / "first", "العربية");
  Play("tap ProfileButton\nwait 0.5\nexpect \"تسجيل الدخول\"");
  Shot("sign_in_ar.png");
  // The bar's back button stands where the menu's own buttons are in Arabic, and they make way for it.
  Play("tap BackButton\nwait 0.3\nexpect-no \"تسجيل الدخول\"\ntap ProfileButton\nwait 0.5");
  Play("tap ForgotPssswordButton\nwait 0.3\nexpect \"أرسل الرابط\"");
  Shot("reset_ar.png");
  Play(
      "key Escape\nwait 0.3\ntap NewAccountButton\nwait 0.3\ntap Username\ntype سمير\ntap Email\ntype "
      "samir@example.com");
  // Three characters fall short of the six a password needs, so the message must be about the
  // password; the four-letter Arabic name passes.
  Play("tap Password\ntype 123\ntap RegisterButton\nwait 0.3\nexpect \"كلمة المرور\"");
  Shot("register_refused_ar.png");
  // The field still holds "123", so typing "456" completes a password of six.
  Play("tap button\ntap Password\ntype 456\ntap RegisterButton\nwait 3\nexpect سمير\nexpect الإنجازات");
  Shot("profile_ar.png");
  EXPECT_EQ(BackManager::Count(), 1);
  Play("tap BackButton\nwait 0.3\nexpect-no الإنجازات\ntap ProfileButton\nwait 0.5\nexpect الإنجازات");
}

}  // namespace
}  // namespace tavix
