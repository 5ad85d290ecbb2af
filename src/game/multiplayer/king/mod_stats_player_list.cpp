/*
 * Fills the end screen of a King match and pays out its coins. GenerateList ranks the players and
 * sets the reward, so it has to run before anything is banked. Continue and a fully watched video
 * both lead to BackToMainMenu, which banks the coins, leaves the room and loads the menu. The
 * amount already banked is remembered, so the coins can still be doubled after the player has
 * chosen to leave.
 */
#include "game/multiplayer/king/mod_stats_player_list.h"

#include "game/online/online_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/store/ad_service.h"
#include "platform/arabic.h"
#include "platform/marketing.h"
#include "platform/rooms.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace tavix {

void ModStatsPlayerList::GenerateList(ModPlayers& players) {
  RankPlayers(players);
  const std::string& me = Rooms::LocalPlayer().userId;
  for (int i = 0; i < static_cast<int>(players.size()); ++i) {
    const ModPlayerStats& player = *players[i];
    if (player.ID != me) continue;
    const int place = i + 1;
    // From fourth place down Coins keeps its initial 0.
    if (place <= 3 && ModStatsUI::Instance) Coins = KingReward(place, ModStatsUI::Instance->GameTime);
    if (LocalPlace) LocalPlace->text = std::to_string(place);
    if (LocalName) LocalName->text = StringExtension::FixLetters(Arabic::ToDisplay(Rooms::LocalPlayer().nickname));
    if (LocalScore) LocalScore->text = player.GetScore();
    if (LocalCoins) LocalCoins->text = std::to_string(Coins);
  }
  // The local player's figures above are filled in even when there is no list to build.
  if (!ListParent || !ListObject) return;
  for (int i = 0; i < static_cast<int>(players.size()); ++i) {
    const ModPlayerStats& player = *players[i];
    const Ref<Node> made = ListObject.Create(ListParent);
    if (!made) continue;
    made->SetActive(true);
    const Ref<ModPlayerListing> row = made->Find<ModPlayerListing>();
    if (!row) continue;
    // Turned off so that the row's OnStart does not begin the endless swapping of name and score
    // used on the HUD.
    row->Animate = false;
    // The local name is the translated "You" and is ready to show; the other names are raw
    // nicknames that still need shaping.
    const std::string name = player.isLocal ? player.Name : StringExtension::FixLetters(Arabic::ToDisplay(player.Name));
    row->Set(name, player.GetScore(), std::to_string(i + 1), player.ID == me);
    if (row->King) row->King->SetActive(false);
    // Must follow Set, which marks the local row: ResetValues treats that row's place number
    // differently. It hides the row, and Enter then brings it in with a delay that grows with the
    // index.
    row->ResetValues();
    row->Enter(i);
  }
}

void ModStatsPlayerList::OnStart() {
  if (ContinueButton) {
    ContinueButton->interactable = false;
    ContinueButton->onClick.Subscribe(this, [this] { BackToMainMenu(true); });
  }
  if (DoubleCoinButton) {
    DoubleCoinButton->onClick.Subscribe(this, &ModStatsPlayerList::DoubleCoin);
    if (DoubleCoinWaitTime) {
      // The ring empties evenly over WaitTime seconds, and the offer ends with it.
      Animate(DoubleCoinWaitTime->fillAmount).To(0, WaitTime).With(Ease::Linear).Then([this] {
        if (DoubleCoinButton) DoubleCoinButton->interactable = false;
      });
    }
  }
  StartRoutine(UnlockContinue());
}

Routine ModStatsPlayerList::UnlockContinue() {
  // Continue stays locked for 2.5 seconds while there is an offer to show, and opens at once when
  // there is none.
  if (DoubleCoinWaitTime) co_await Seconds(2.5f);
  if (ContinueButton) ContinueButton->interactable = true;
}

void ModStatsPlayerList::DoubleCoin() {
  if (DoubleCoinButton) DoubleCoinButton->interactable = false;
  // Continue opens right away, so a video that never finishes cannot hold the player here.
  if (ContinueButton) ContinueButton->interactable = true;
  if (!MediationAdvertismentsBase::Instance) return;
  MediationAdvertismentsBase::Instance->ShowRewardBasedVideo({this, [this](bool rewarded) {
                                                                if (!rewarded) return;
                                                                OnlineManager::LogEvent("Double_Coins", "GameType",
                                                                                        std::string("MODs"));
                                                                Coins *= 2;
                                                                if (LocalCoins)
                                                                  LocalCoins->text = std::to_string(Coins);
                                                                // The player may have pressed Continue before the
                                                                // reward arrived. With 3000 coins already banked,
                                                                // Coins is now 6000 and Bank adds the missing 3000;
                                                                // the way to the menu is already under way and is
                                                                // not started again.
                                                                if (leaving_) {
                                                                  Bank();
                                                                  return;
                                                                }
                                                                BackToMainMenu(false);
                                                              }});
}

void ModStatsPlayerList::Bank() {
  // With nothing new to pay this does nothing, so repeated calls add no coins twice.
  if (!GameInstance::playerStats || Coins <= banked_) return;
  AddScrambled(GameInstance::playerStats->coins, Coins - banked_);
  banked_ = Coins;
  GameInstance::SaveStats();
}

void ModStatsPlayerList::BackToMainMenu(bool showInterstitial) {
  // Continue and the video's reward can both get here; only the first one leaves.
  if (leaving_) return;
  leaving_ = true;
  // Banked before the room is left and any advert is shown, so the coins do not depend on how
  // those steps end.
  Bank();
  // The master closes and hides the room while still in it, since the disconnection below ends its
  // hold on the room.
  if (Rooms::InRoom() && Rooms::IsMaster()) {
    Rooms::SetOpen(false);
    Rooms::SetVisible(false);
  }
  if (Rooms::IsConnected()) {
    // Raised before disconnecting, so the flag already stands when the disconnection is noticed.
    GameInstance::disconnectedIntentionally = true;
    Rooms::Disconnect();
  }
  if (showInterstitial && MediationAdvertismentsBase::Instance) {
    // The menu loads from the advert's callback here, not straight away.
    MediationAdvertismentsBase::Instance->ShowInterstitial({this, [this] { GoToMenuScene(); }});
  } else {
    GoToMenuScene();
  }
}

void ModStatsPlayerList::GoToMenuScene() {
  Attribution::TrackAction("Finished_Race");
  OnlineManager::LogEvent("Left_Room", {{"GameType", std::string("MODs")}, {"FinishedMatch", std::string("true")}});
  LoadingOverlay::LoadScene("MainMenu");
}

}  // namespace tavix
