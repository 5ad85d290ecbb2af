// From the logos to the main menu: the first run's language, the server's verdicts, and the saves that survive it all.
#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "game/shell/game_instance.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/scene.h"
#include "platform/ui/controls.h"
#include "script/screen.h"
#include "support/journey.h"
#include "support/recorded_events.h"
#include "support/test_server.h"

namespace tavix {
namespace {

using testing::HasSubstr;

/// Where the saving child keeps its record, when this program is that child.
constexpr const char* SavingFolderVariable = "TAVIX_SAVING_FOLDER";

// The games of a test run one after another on the same dataFolder, so each finds what the one
// before it stored. The game begun by Start() is inspected directly through its statics, an
// OtherGame through the lines it prints.
class Startup : public Journey {
 protected:
  /// Runs to the main menu, and says whether the language menu showed on the way.
  bool ToTheMainMenu() {
    // Kept across calls of the condition below: the question is gone by the time MainMenu is up,
    // so a look at the end would miss it.
    bool asked = false;
    game->Until("the main menu", [&] {
      asked = asked || script::IsShown("Choose your language");
      return Scene::Name() == "MainMenu";
    });
    return asked;
  }

  // Throws on a line that does not parse, so a test stops with the line itself instead of failing
  // on a missing member. The text "null" does parse, which the check for settings not yet stored
  // relies on.
  static Json Parsed(const std::string& line) {
    Json json = ParseJson(line);
    if (json.is_discarded()) throw std::runtime_error("Not JSON: " + line);
    return json;
  }
};

TEST_F(Startup, AFirstRunShowsTheLogosAndAsksForTheLanguageAndASecondGoesStraightToTheMenu) {
  OtherGame first(dataFolder.Path());
  first.Play("wait 2.5\nexpect \"SAHRA WORKS\"\nwait 2\nexpect TAVIX\nuntil scene SplashScreen\nuntil text English");
  EXPECT_EQ(Parsed(first.Print("settings")), nullptr);  // Nothing is stored before the player chooses.
  first.Play("tap English\nuntil scene MainMenu");
  EXPECT_EQ(Parsed(first.Print("settings"))["language"], 0);
  first.Finish();

  // The first game has finished by now, so this one reads a folder nobody is writing to.
  Start();
  // Still on the logos at 5.5 s and on the splash within another 0.5 s: together the two checks
  // pin the change of scene to a narrow window.
  game->Wait(5.5f);
  EXPECT_EQ(Scene::Name(), "Logos");
  game->Until("the splash", [] { return Scene::Name() == "SplashScreen"; }, 0.5f);
  EXPECT_FALSE(ToTheMainMenu());
  EXPECT_LT(Time::Now(), 12) << "The menu should be up some 10 s after launch";
  EXPECT_EQ(GameInstance::playerSettings.language, PlayerSettings::Language::English);
  EXPECT_TRUE(Preferences::Has("firstTime"));
  // The first car comes from the garage, which walks a new player to it: until then the menu offers nothing to play.
  game->Play("wait 1\nexpect \"WELCOME TO YOUR GARAGE\"\nexpect-no \"YOUR CAR\"");
  EXPECT_FALSE(MainMenu::Instance->playButton->interactable);
  // The language chosen on the first run is reported once, as chosen; the second run reports none.
  EXPECT_THAT(RecordedValues(dataFolder.Path(), "TavixEvents_Language_Selected", "Language"),
              testing::ElementsAre("English"));
}

TEST_F(Startup, ArabicChosenOnTheFirstRunStays) {
  PlayEarlier("until text English\ntap العربية\nuntil scene MainMenu");
  Start();
  EXPECT_FALSE(ToTheMainMenu());
  EXPECT_EQ(GameInstance::playerSettings.language, PlayerSettings::Language::Arabic);
  EXPECT_THAT(RecordedValues(dataFolder.Path(), "TavixEvents_Language_Selected", "Language"),
              testing::ElementsAre("Arabic"));
}

TEST_F(Startup, TheMusicCanBePutOutWhileTheLanguageIsAsked) {
  OtherGame first(dataFolder.Path());
  first.Play("until text English\ntap music\ntap English\nuntil scene MainMenu");
  // Music put out is stored as 0.1, not 0. The tolerance leaves room for a value that has passed
  // through a float, where 0.1 becomes about 0.1000000015.
  EXPECT_NEAR(Parsed(first.Print("settings"))["music"].get<double>(), 0.1, 1e-6);
  first.Finish();
}

TEST_F(Startup, WithTheServerUnreachableTheMenuComesWithoutAnErrorBox) {
  // Options count from Start() on, so the address is set before it. Nothing normally listens on
  // port 1, and loopback refuses such a connection at once instead of letting it time out.
  options.server = "127.0.0.1:1";
  Start();
  game->Play("until text English\ntap English");
  ToTheMainMenu();
  game->Wait(1);
  EXPECT_FALSE(NoteMessage::IsShowing());
  EXPECT_NE(GameInstance::playerStats, nullptr);
}

TEST_F(Startup, AForcedUpdateStopsAtTheSplashWithItsMessage) {
  TestServer server;
  server.Set("RemoteConfig/ForceUpdate", "true");
  // The raw string keeps the inner quotes, so the server holds a JSON string and not the number 9.
  server.Set("RemoteConfig/CurrentVersion", R"("9.0")");
  options.server = server.Address();
  Start();
  game->Play("until text English\ntap English\nuntil text \"OUTDATED VERSION\"");
  // The three extra seconds would let a game that merely shows the message move on to the menu;
  // the scene check after them proves that it stays.
  game->Play("expect \"Please update the game\"\nwait 3");
  EXPECT_EQ(Scene::Name(), "SplashScreen");
  game->Play("tap OK");
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(Startup, CoinsSurviveARestartAndOpensslReadsTheStoredRecord) {
  Start();
  game->Play("until text English\ntap English");
  ToTheMainMenu();
  Wallet::Add(Currency::Coins, 1500);
  GameInstance::SaveStats();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the shell reads it.
  std::ofstream(dataFolder.Path() / "record") << Preferences::GetText("player stats");
  game.reset();

  // Decodes the record with a tool that shares no code with the game, so a change of format fails
  // here even if the game can still read its own saves. The key is 32 bytes for AES-256, with the
  // colons of its printed form stripped; the vector is 16 characters, one AES block. Padding is
  // left alone by -nopad, and the zero bytes are removed afterwards.
  const std::string command = "cd '" + dataFolder.Path().string() + R"(' &&
      key=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt 'pass:Turnip garden in winter' \
            -kdfopt 'salt:Blue kettles sing loud' -kdfopt iter:1000 PBKDF2 | tr -d ':\n') &&
      vector=$(printf '**Mind the gap**' | od -An -tx1 | tr -d ' \n') &&
      openssl enc -d -aes-256-cbc -nopad -a -A -K "$key" -iv "$vector" -in record | tr -d '\0' > clear)";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string clear;
  std::getline(std::ifstream(dataFolder.Path() / "clear"), clear);
  EXPECT_EQ(Parsed(clear)["coins"], 1500);

  OtherGame again(dataFolder.Path());
  again.Play("until scene MainMenu");
  EXPECT_EQ(Parsed(again.Print("player"))["coins"], 1500);
  again.Finish();
}

TEST_F(Startup, GarbageInTheSaveIsKeptAndTheGameStartsFresh) {
  PlayEarlier("until text English\ntap English\nuntil scene MainMenu");
  Start();
  const std::string garbage = "not a record, and not Base64 either";
  // Planted after Start() but before the menu, since the record is read on the way there. The
  // earlier run has already answered the language question, so nothing needs tapping.
  Preferences::SetText("player stats", garbage);
  ToTheMainMenu();
  ASSERT_NE(GameInstance::playerStats, nullptr);
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 0);
  EXPECT_EQ(GameInstance::playerStats->licenseCapacity, 3);
  EXPECT_EQ(Preferences::GetText("player stats unreadable"), garbage);
  EXPECT_EQ(PlayerStats::StoredAccount(), "");
}

/// As the child of the test below: saves a growing balance until it is killed, saying after each save.
[[noreturn]] void SaveUntilKilled(const char* folder) {
  app::Options options;
  options.dataFolder = folder;
  script::Driver game(options, {.seed = 1});
  game.Play("until scene SplashScreen");
  // The second round reuses the folder of the first, where the language is already chosen and
  // waiting for the question would never end well.
  if (!Preferences::Has("firstTime")) game.Play("until text English\ntap English");
  game.Play("until scene MainMenu");
  // Counts on from the stored balance, so the number printed equals the balance just saved in
  // later rounds too.
  for (int coins = Wallet::Balance(Currency::Coins) + 1;; ++coins) {
    Wallet::Add(Currency::Coins, 1);
    GameInstance::SaveStats();
    // Printed after SaveStats returns, so a line stands for a finished save. The flush of endl
    // hands it to the parent at once; a buffered line would die with the process.
    std::cout << "saved " << coins << std::endl;
  }
}

TEST_F(Startup, AfterSigkillDuringASaveTheOldOrTheNewRecordLoads) {
  // Has to come first: the child is this same program running this same test, and it must turn
  // into the saver before it starts children of its own.
  if (const char* folder = std::getenv(SavingFolderVariable)) SaveUntilKilled(folder);
  for (const int kills : {40, 140}) {  // Saves in a row before the kill.
    // Set just for the launch, so the child inherits it and nothing started later does. The filter
    // below repeats this test's name and must change with it.
    setenv(SavingFolderVariable, dataFolder.Path().c_str(), 1);
    Program child({"/proc/self/exe", "--gtest_filter=Startup.AfterSigkillDuringASaveTheOldOrTheNewRecordLoads"});
    unsetenv(SavingFolderVariable);
    // Turns "saved 41" into 41 by skipping the six characters of the prefix, and gives nullopt
    // when no further line comes.
    const auto saved = [&child]() -> std::optional<int> {
      const auto line = child.ReadLine("saved ");
      return line ? std::optional(std::stoi(line->substr(6))) : std::nullopt;
    };
    int lastSaved = 0;
    for (int lines = 0; lines < kills; ++lines) {
      const auto next = saved();
      ASSERT_TRUE(next) << child.Errors();
      lastSaved = *next;
    }
    // Lines written before the kill may still wait in the pipe. They are drained next, or
    // lastSaved would lag behind the record.
    child.Signal(SIGKILL);
    while (const auto more = saved()) lastSaved = *more;
    // 137, the usual code for death by this signal: the child was killed in its loop and did not
    // fail by itself.
    EXPECT_EQ(child.Finish(), 128 + SIGKILL);

    OtherGame again(dataFolder.Path());
    again.Play("until scene MainMenu");
    const int coins = Parsed(again.Print("player"))["coins"];
    // If the last line says 52, the record holds 52, or 53 when the kill fell after the save and
    // before its line.
    EXPECT_THAT(coins, testing::AnyOf(lastSaved, lastSaved + 1));
    again.Finish();
  }
  Start();
  ToTheMainMenu();
  // An unreadable record would have been set aside under this key, so its absence after both
  // rounds shows that no half-written save was met.
  EXPECT_FALSE(Preferences::Has("player stats unreadable"));
}

}  // namespace
}  // namespace tavix
