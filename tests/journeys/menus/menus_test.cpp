// The main menu, played through its pointer and keys.
#include <gmock/gmock.h>

#include "engine/core/settings.h"
#include "engine/window/window.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage_panel.h"
#include "game/online/news/remote_news.h"
#include "game/online/online_manager.h"
#include "game/online/remote_config.h"
#include "game/online/remote_config_client.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/menus/game_menus.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/store/offers.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "services/device/device_state.h"
#include "support/journey.h"

namespace tavix {
namespace {

using Language = PlayerSettings::Language;

class Menus : public Journey {
 protected:
  /// In the main menu with a car of its own, as after the garage's first visit.
  void StartWithACar() {
    GameInstance::playerStats =
        PlayerStats::FromJson(fmt::format(R"({{"purchasedCars":[{{"name":"{}"}}]}})", Catalogue::All().front().name));
    Start("MainMenu");
    Play("wait 0.5");
  }

  /// The menu once more, as on coming back from a drive, with the first start stored as `firstStart`.
  void ReopenTheMenu(const std::string& firstStart) {
    Preferences::SetText(MainMenu::FirstTimeKey, firstStart);
    LoadingOverlay::LoadScene("MainMenu");
    Play("until scene MainMenu\nwait 0.5");
  }

  static RemoteOffers AStarterPack() {
    return {.OfferId = "starter",
            .EN_Title = "Starter Pack",
            .Offers = {{.Price = 5, .BlueAmount = 40, .GoldAmount = 30000, .ProductId = "tavix_offer_4"}}};
  }
};

TEST_F(Menus, OptionsSwitchTheLanguageAtOnceAndKeepItAcrossARestart) {
  const std::vector<std::string> inTheMenu{"--scene", "MainMenu"};
  PlayEarlier("tap OptionsButton\ntap english\nexpect OPTIONS\nkey Escape\nwait 0.5", inTheMenu);

  Start("MainMenu");
  EXPECT_EQ(GameInstance::playerSettings.language, Language::English);
  Play("expect PLAY\ntap OptionsButton\nexpect OPTIONS\ntap arabic\nexpect اعدادات\nexpect-no OPTIONS");
  EXPECT_EQ(GameInstance::playerSettings.language, Language::Arabic);
  Play("key Escape\nwait 0.5\nexpect العب");
  // The car card's figures take the language's units too.
  Play("expect \"كم/س\"\nexpect-no km/h\nexpect-no N·m");
  game.reset();

  OtherGame later(dataFolder.Path(), inTheMenu);
  later.Play("expect العب\nexpect-no PLAY");
  later.Finish();
}

TEST_F(Menus, EscapeWalksBackOnePanelAtATime) {
  StartWithACar();
  MainMenu& menu = *MainMenu::Instance;
  GameMenus& play = *GameMenus::Instance;
  EXPECT_TRUE(menu.playButton->interactable);
  Play("expect \"YOUR CAR\"");
  // A difficulty would start the race at once: the walk back begins at the difficulty panel.
  Play("tap PlayButton\ntap offline\ntap DuvaZudoButton");
  EXPECT_TRUE(GameInstance::Instance->Offline);
  EXPECT_EQ(BackManager::Count(), 3);

  const auto shown = [](const Ref<Node>& panel) { return panel->IsActive(); };
  Play("key Escape\nwait 0.2");
  EXPECT_TRUE(shown(play.startPanel));
  EXPECT_FALSE(shown(play.difficultyPanel));
  Play("key Escape\nwait 0.2");
  EXPECT_TRUE(shown(play.onlineOfflinePanel));
  EXPECT_FALSE(shown(play.startPanel));
  Play("key Escape\nwait 0.2");
  EXPECT_TRUE(shown(menu.startPanel));
  EXPECT_FALSE(shown(menu.playPanel));
  EXPECT_EQ(BackManager::Count(), 0);

  // The options come and go the same way, and the back button in the bar does what Escape does.
  Play("tap OptionsButton\ntap BackButton\nwait 0.2");
  EXPECT_TRUE(shown(menu.startPanel));
  EXPECT_FALSE(shown(menu.optionsPanel));
}

TEST_F(Menus, TheDifficultyPanelLightsTheDifficultyThatTheRaceIsPlayedAt) {
  StartWithACar();
  const auto lit = [] {
    std::vector<int> levels;
    for (int level = 0; level < 3; ++level) {
      const Ref<Node> button = Scene::FindNode(fmt::format("DifficultyButton{}", level));
      const Ref<Node> mark = button ? button->FindChild("on") : nullptr;
      if (mark && mark->IsActiveSelf()) levels.push_back(level);
    }
    return levels;
  };
  Play("tap PlayButton\ntap offline\ntap DuvaZudoButton");
  EXPECT_THAT(lit(), testing::ElementsAre(2)) << "a new player races at HARD";
  // The menu stays in view under the ad and the loading: it shows what was chosen.
  Play("tap DifficultyButton0");
  EXPECT_EQ(GameInstance::Instance->gameDifficulty, GameInstance::GameDifficulty::Easy);
  EXPECT_THAT(lit(), testing::ElementsAre(0));
}

TEST_F(Menus, EveryScreenOfTheStartPanelIsLeftByTheBackButtonAndByEscape) {
  StartWithACar();
  MainMenu& menu = *MainMenu::Instance;
  // A screen is left by the bar's back button; a box, which covers the bar, by its own.
  const std::pair<std::string, std::string> ways[] = {
      {"HallOfFameButton", "BackButton"}, {"StoreButton", "BackButton"},
      {"DailyGiftsButton", "BackButton"}, {"InboxButton", "BackButton"},
      {"OptionsButton", "BackButton"},    {"ProfileButton", "BackButton"},
      {"CharacterButton", "BackButton"},  {"SocialMediaButton", "closeSocialMedia"}};
  for (const auto& [button, back] : ways) {
    SCOPED_TRACE(button);
    for (const std::string leave : {"tap " + back, std::string("key Escape")}) {
      Play("tap " + button + "\nwait 0.5");
      EXPECT_EQ(BackManager::Count(), 1);
      // A tap fails on a hidden or covered button.
      Play(leave + "\nwait 0.5\nexpect PLAY");
      EXPECT_TRUE(menu.startPanel->IsActive());
      EXPECT_EQ(BackManager::Count(), 0);
    }
  }
}

TEST_F(Menus, EscapeWithNothingLeftToCloseQuitsFromTheMenuOnly) {
  StartWithACar();
  // A box takes the first Escape; with nothing left, the next one ends the game, but only in the menu.
  NoteMessage::ShowMessage("Hello", "A message", "");
  Play("wait 0.3\nkey Escape\nwait 0.3\nexpect-no \"A message\"\nexpect PLAY");
  EXPECT_FALSE(Application::IsQuitting());
  EXPECT_EQ(BackManager::Count(), 0);
  EXPECT_THROW(Play("key Escape\nwait 0.3"), std::exception) << "the game has quit";
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_EQ(Scene::Name(), "MainMenu");
}

TEST_F(Menus, LeavingTheGarageMayBringAnAdvertOverTheStartPanel) {
  // From the logos, where the services that live for the whole run wake; the walk to the first car brings none.
  Start();
  Play("until text English\ntap English\nuntil scene MainMenu");
  PastTheGreetings();
  ASSERT_TRUE(GameInstance::playerStats->HasFlag("SeenGarageTutorial"));
  Play("tap GarageButton\nwait 1\nkey Escape\nwait 0.5\nexpect \"Closes by itself\"");
  EXPECT_TRUE(MainMenu::Instance->startPanel->IsActive()) << "the advert comes over the menu, not before it";
  EXPECT_FALSE(MainMenu::Instance->garagePanel->IsActive());
  // Another visit within the quarter of a minute leaves without one.
  Play("tap close\nwait 0.5\ntap GarageButton\nwait 1\nkey Escape\nwait 0.5\nexpect-no \"Closes by itself\"");
  EXPECT_TRUE(MainMenu::Instance->startPanel->IsActive());
}

TEST_F(Menus, TheGarageTakesItsBackActionOnlyOnceTheWalkThroughItIsSeen) {
  StartWithACar();
  ASSERT_FALSE(GameInstance::playerStats->HasFlag("SeenGarageTutorial"));
  Play("tap GarageButton\nwait 1");
  EXPECT_TRUE(MainMenu::Instance->garagePanel->IsActive());
  EXPECT_EQ(BackManager::Count(), 0);
  GameInstance::playerStats->AddFlag("SeenGarageTutorial");
  ReopenTheMenu(fmt::format("{}", Clock::NowMs()));
  Play("tap GarageButton\nwait 1");
  EXPECT_EQ(BackManager::Count(), 1);
  Play("key Escape\nwait 0.5");
  EXPECT_FALSE(MainMenu::Instance->garagePanel->IsActive());
}

TEST_F(Menus, PlayWithNoCarDoesNothing) {
  // Past the garage's walk, yet without a car.
  GameInstance::playerStats = PlayerStats::FromJson(R"({"playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  GameInstance::carSaveData = nullptr;  // Not even the one that a game starting here is handed.
  Play("wait 0.5");
  EXPECT_FALSE(MainMenu::Instance->playButton->interactable) << "Play should look as dead as it is";
  Play("tap PlayButton\nwait 0.2");
  EXPECT_TRUE(MainMenu::Instance->startPanel->IsActive());
  EXPECT_FALSE(MainMenu::Instance->playPanel->IsActive());
  EXPECT_EQ(BackManager::Count(), 0);
}

TEST_F(Menus, AGameStartedInTheMenuChangesSceneWithoutTheOverlay) {
  StartWithACar();
  ASSERT_FALSE(LoadingOverlay::Instance);
  const int serial = Scene::Serial();
  LoadingOverlay::LoadScene("MainMenu");  // As after a lost connection's message.
  Play("until scene MainMenu\nwait 0.5\nexpect PLAY");
  EXPECT_GT(Scene::Serial(), serial);
}

TEST_F(Menus, AMenuReachedFromAStraightStartShowsNoEmptyOffer) {
  // Started straight into a map, the game has not read the operator's offers when it comes to the menu; on several
  // draws of the one-in-three chance, the offer's box never shows without its packs.
  for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    run.seed = seed;
    Start("OpenWorld");
    Play("wait 2\nkey Escape\nwait 0.3\ntap leave\nuntil scene MainMenu\nwait 8\nexpect PLAY\nexpect-no \"Ends in\"");
  }
}

TEST_F(Menus, TheOfferButtonCountsDownTheStarterPackAndGoesWhenItEnds) {
  StartWithACar();
  RemoteConfigClient::RemoteConfigValues::StarterPack = AStarterPack();
  // The starter pack has a minute and a half left of its three days.
  ReopenTheMenu(fmt::format("{}.5", Clock::NowMs() - StarterPackMs + 90'000));
  MainMenu& menu = *MainMenu::Instance;
  ASSERT_TRUE(menu.offersButton->IsActive());
  EXPECT_THAT(menu.OffersTimer->text, testing::StartsWith("00h 01m 2"));
  Play("expect OFFER");
  // It is written once a minute.
  Play("wait 61");
  EXPECT_THAT(menu.OffersTimer->text, testing::StartsWith("00h 00m 2"));
  Play("wait 40");
  EXPECT_FALSE(menu.offersButton->IsActive()) << "the offer is over";

  // Days ahead, the button shows days.
  ReopenTheMenu(fmt::format("{}", Clock::NowMs() - 59 * 60'000));
  EXPECT_EQ(MainMenu::Instance->OffersTimer->text, "2d 23h 00m");
  EXPECT_TRUE(MainMenu::Instance->offersButton->IsActive());
  // A new language shows in the countdown at once, not a minute later.
  Play("tap OptionsButton\ntap arabic\nkey Escape\nwait 0.5");
  EXPECT_THAT(MainMenu::Instance->OffersTimer->text, testing::Not(testing::ContainsRegex("[dhm]")));
}

TEST_F(Menus, TheTestOffersButtonShowsOnlyInTheBuildThatTheServerTestsOffersIn) {
  StartWithACar();
  RemoteConfigClient::RemoteConfigValues::StarterPack = AStarterPack();
  ASSERT_TRUE(MainMenu::Instance->OffersTestButton);
  EXPECT_FALSE(MainMenu::Instance->OffersTestButton->IsActive());
  for (const auto& [version, shown] :
       {std::pair<std::string, bool>("0.0.1", false), {OnlineManager::CurrentVersion(), true}}) {
    SCOPED_TRACE(version);
    RemoteConfig::remoteConfig.FakeOffersStoreVersion = version;
    ReopenTheMenu(fmt::format("{}", Clock::NowMs()));
    EXPECT_EQ(MainMenu::Instance->OffersTestButton->IsActive(), shown);
  }
  Play("tap OffersTestButton\nwait 0.5\nexpect \"Starter Pack\"");
}

TEST_F(Menus, AFirstStartThatCannotBeReadGivesNoFreshStarterPack) {
  StartWithACar();
  RemoteConfigClient::RemoteConfigValues::StarterPack = AStarterPack();
  for (const char* unreadable : {"", "yesterday", "12abc.5"}) {
    SCOPED_TRACE(unreadable);
    ReopenTheMenu(unreadable);
    EXPECT_FALSE(MainMenu::Instance->offersButton->IsActive());
    EXPECT_EQ(MainMenu::Instance->OffersTimer->text, "");
  }
}

TEST_F(Menus, TheMenuTakesTheCustomHandlingAndKeepsTheMusicOpenUnderTheStoreGiftsAndInbox) {
  StartWithACar();
  VKT_Settings::Instance()->behaviorType = VKT_Settings::BehaviorType::Drift;  // As a drive leaves it.
  ReopenTheMenu(fmt::format("{}", Clock::NowMs()));
  PastTheOffer();
  EXPECT_EQ(VKT_Settings::Instance()->behaviorType, VKT_Settings::BehaviorType::Custom);

  const auto cutoff = [] { return AudioMixer::Main().Get("musicCutoff"); };
  for (const char* button : {"StoreButton", "DailyGiftsButton", "InboxButton"}) {
    SCOPED_TRACE(button);
    Play(fmt::format("tap {}\nwait 1", button));
    EXPECT_EQ(BackManager::Count(), 1);
    EXPECT_FLOAT_EQ(cutoff(), 22000) << "it opens over the start panel";
    Play("key Escape\nwait 0.5");
  }
  Play("tap GarageButton\nwait 1");
  EXPECT_FLOAT_EQ(cutoff(), 2000) << "the garage takes the start panel's place";
}

TEST_F(Menus, TheSocialPanelOpensTheGamesPagesAndClosesWithBack) {
  StartWithACar();
  services::TheDevice().opened.clear();
  Play("tap SocialMediaButton\nwait 0.3\nexpect \"FOLLOW TAVIX\"");
  Play("tap FacebookLink\ntap InstagramLink\ntap TwitterLink\ntap YouTubeLink");
  EXPECT_THAT(services::TheDevice().opened,
              testing::ElementsAre(Settings::Text("social.facebook"), Settings::Text("social.instagram"),
                                   Settings::Text("social.twitter"), Settings::Text("social.youtube")));
  EXPECT_FLOAT_EQ(AudioMixer::Main().Get("musicCutoff"), 22000);
  Play("key Escape\nwait 0.3\nexpect-no \"FOLLOW TAVIX\"\nexpect PLAY");
  EXPECT_EQ(BackManager::Count(), 0);
}

TEST_F(Menus, CharactersOpenTheWardrobeWithTheMusicMuffledAndBackLeavesItForTheStartPanel) {
  StartWithACar();
  const auto cutoff = [] { return AudioMixer::Main().Get("musicCutoff"); };
  Play("tap CharacterButton\nwait 1\nexpect CHARACTERS");
  EXPECT_EQ(GaragePanel::Instance->currentTab, GaragePanel::Drivers);
  EXPECT_FALSE(MainMenu::Instance->startPanel->IsActive());
  EXPECT_FLOAT_EQ(cutoff(), 2000);
  EXPECT_EQ(BackManager::Count(), 1);
  Play("key Escape\nwait 1\nexpect PLAY");
  EXPECT_FALSE(MainMenu::Instance->garagePanel->IsActive());
  EXPECT_FLOAT_EQ(cutoff(), 22000);
  EXPECT_EQ(BackManager::Count(), 0);
}

TEST_F(Menus, TheNewsComesBackOnceAfterTheDailyReward) {
  StartWithACar();
  MainMenu& menu = *MainMenu::Instance;
  menu.remoteNewsPanel->Close();
  menu.GetRemoteMessagesAfterDailyReward();
  EXPECT_TRUE(menu.remoteNewsPanel->node.IsActive());
  EXPECT_EQ(BackManager::Count(), 1);
  Play("key Escape\nwait 0.3");
  EXPECT_FALSE(menu.remoteNewsPanel->node.IsActive());
  menu.GetRemoteMessagesAfterDailyReward();
  EXPECT_FALSE(menu.remoteNewsPanel->node.IsActive()) << "once a menu";
  EXPECT_EQ(BackManager::Count(), 0);
}

TEST_F(Menus, ThePanelsKeepClearOfTheScreensCutOuts) {
  engine::ApplySettings("[screen]\ninset_left = 90\ninset_right = 40");
  StartWithACar();
  Play("wait 0.5");
  const Rect play = Scene::FindNode("PlayButton")->Get<UiRect>().WindowRect();
  const Rect fame = Scene::FindNode("HallOfFameButton")->Get<UiRect>().WindowRect();
  EXPECT_LE(play.max.x, Screen::Size().x - 40);
  EXPECT_GE(fame.min.x, 90);
  // Turned round, the cut-out is on the other side, and the panels follow it.
  engine::ApplySettings("[screen]\ninset_left = 40\ninset_right = 90");
  engine::SetScreenOrientation(Screen::Orientation::LandscapeRight);
  Play("wait 0.5");
  EXPECT_LE(Scene::FindNode("PlayButton")->Get<UiRect>().WindowRect().max.x, Screen::Size().x - 90);
  EXPECT_LT(Scene::FindNode("HallOfFameButton")->Get<UiRect>().WindowRect().min.x, 90);
  engine::ApplySettings("[screen]\ninset_left = 0\ninset_right = 0");
}

TEST_F(Menus, ThreeMessagesShowInOrder) {
  StartWithACar();
  std::string answered;
  const Node& owner = Node::Create("owner");
  for (const std::string title : {"First", "Second", "Third"}) {
    NoteMessage::ShowMessage(title, "A message called " + title, "",
                             {owner, [&answered, title] { answered += title; }});
  }
  Play("expect First\nexpect-no Second\ntap button");
  EXPECT_EQ(answered, "First");
  Play("expect Second\nexpect-no First\ntap button\nexpect Third\ntap button\nexpect-no Third");
  EXPECT_EQ(answered, "FirstSecondThird");
}

TEST_F(Menus, AMessageOverAPanelTakesReturnAndEscapeForItsOwnButton) {
  StartWithACar();
  MainMenu& menu = *MainMenu::Instance;
  Play("tap OptionsButton\nwait 0.3");
  ASSERT_TRUE(menu.optionsPanel->IsActive());
  std::string answered;
  const Node& owner = Node::Create("owner");
  for (const std::string title : {"First", "Second"}) {
    NoteMessage::ShowMessage(title, "A message called " + title, "",
                             {owner, [&answered, title] { answered += title; }});
  }
  Play("expect First\nkey Return\nwait 0.3");
  EXPECT_EQ(answered, "First");
  Play("expect Second\nkey Escape\nwait 0.3\nexpect-no Second");
  EXPECT_EQ(answered, "FirstSecond") << "Escape is the box's OK";
  EXPECT_TRUE(menu.optionsPanel->IsActive()) << "the panel beneath stays";
  Play("key Escape\nwait 0.3");
  EXPECT_FALSE(menu.optionsPanel->IsActive());
}

}  // namespace
}  // namespace tavix
