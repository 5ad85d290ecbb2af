/*
 * Drives the garage's player card through the events it listens to and checks which of its two
 * panels is active. The card decides by the gateway's signed-in user and takes the name from the
 * shared player stats, so each step changes that state first and then raises an event to make the
 * card read it again.
 */
#include "game/online/accounts/player_stats_garage.h"

#include "../online_test.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"

namespace tavix {
namespace {

class GarageCard : public OnlineTest {
 protected:
  // The panels and the name text are wired before the first frames run, since the card shows its
  // first state in them.
  GarageCard() {
    StartGame();
    GameInstance::playerStats = std::make_shared<PlayerStats>();
    GameInstance::playerStats->playerName = "Rami";
    Node& root = Node::Create("PlayerStatsGarage");
    card = root.Add<PlayerStatsGarage>();
    card->statsPanel = &root.AddChild("statsPanel");
    card->Name = root.FindChild("statsPanel")->AddChild("Name").Add<Text>();
    card->loginPanel = &root.AddChild("loginPanel");
    RunFrames();
  }
  // Both helpers look at both panels, so a card showing the two at once, or neither, fails.
  bool ShowsThePlayer() const { return card->statsPanel->IsActive() && !card->loginPanel->IsActive(); }
  bool ShowsThePrompt() const { return !card->statsPanel->IsActive() && card->loginPanel->IsActive(); }

  Ref<PlayerStatsGarage> card;
};

TEST_F(GarageCard, SwitchesBetweenThePromptAndThePlayerOnProfileLoadUploadAndLanguage) {
  EXPECT_TRUE(ShowsThePrompt()) << "signed out";

  online->signedInUser = Account{"uid", "Rami", "rami@example.com"};
  online->onPlayerProfileLoaded.Raise();
  EXPECT_TRUE(ShowsThePlayer());
  EXPECT_EQ(card->Name->text, "Rami");

  GameInstance::playerStats->playerName = "سالم";
  online->onPlayerProfileUpdated.Raise();
  EXPECT_EQ(card->Name->text, StringExtension::FixRtlLetters("سالم")) << "shaped for drawing";

  // Signing out raises nothing by itself here; the language event is what makes the card look at
  // the user again.
  online->signedInUser.reset();
  LanguageSelector::updateLanguage.Raise();
  EXPECT_TRUE(ShowsThePrompt());

  // Gone with its card, it hears no more.
  card->node.DestroyNow();
  // No expectation follows: the test passes by getting through these events, which a handler still
  // subscribed would answer for a destroyed card.
  online->signedInUser = Account{"uid", "Rami", "rami@example.com"};
  online->onPlayerProfileLoaded.Raise();
  LanguageSelector::updateLanguage.Raise();
  RunFrames();
}

}  // namespace
}  // namespace tavix
