#include "game/garage/garage_tutorial.h"

#include <utility>

#include "game/garage/garage_panel.h"
#include "game/garage/garage_sounds.h"
#include "game/online/accounts/account_panels.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/ui/canvas.h"

namespace tavix {
namespace {

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

bool GarageTutorial::IsNewPlayer() {
  const PlayerStats* stats = GameInstance::playerStats.get();
  return stats && !stats->HasFlag(SeenFlag) && stats->purchasedCars.empty();
}

void GarageTutorial::OnWake() { Instance = this; }

void GarageTutorial::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void GarageTutorial::StartTutorial() {
  // Starting again would hand out the slots again.
  if (running_) return;
  running_ = true;
  currentScreen = 0;
  if (TitleBar::Instance) TitleBar::Instance->SetInTutorial(true);
  BackManager::canBack = false;
  if (backMark_ == 0) {
    BackManager::RegisterBack({this, [] {}});
    backMark_ = BackManager::NewestMark();
  }
  node.SetActive(true);
  Show(droneButton, false);
  Show(charactersButton, false);
  UpdateUI();
}

void GarageTutorial::Next() {
  if (!running_ || currentScreen >= LastScreen) return;
  ++currentScreen;
  UpdateUI();
}

void GarageTutorial::SetCoins(int coins) {
  Wallet::Add(Currency::Coins, coins - Wallet::Balance(Currency::Coins));
  UpdateCoins();
}

void GarageTutorial::ShowStoreControls(bool shown) {
  for (const Ref<Node>& control : hiddenInStore) Show(control, shown);
}

void GarageTutorial::UpdateUI() {
  for (int screen = 0; screen < static_cast<int>(screens.size()); ++screen)
    Show(screens[screen], screen == currentScreen);
  switch (currentScreen) {
    case 2:
      SetCoins(GiftCoins);
      PlaySellSound();
      break;
    case 4:
      if (GameInstance::playerStats) GameInstance::playerStats->garageCapacity += TutorialSlots;
      SetCoins(StartCoins);
      if (panel) panel->BuildOwnedTiles();
      PlayBuySound();
      break;
    case 5:
      SetCoins(StoreCoins);
      if (panel) {
        panel->ShowStore();
        panel->SelectCategory(0);
      }
      PlaySellSound();
      break;
    case StoreScreen:
      // The store beneath takes the touches now; nothing but its tiles and buy button is offered.
      Show(blocker, false);
      ShowStoreControls(false);
      break;
    case BoughtScreen:
      Show(blocker, true);
      ShowStoreControls(true);
      break;
    case LastScreen:
      Finish();
      break;
    default:
      break;
  }
}

void GarageTutorial::Leave() {
  running_ = false;
  if (TitleBar::Instance) TitleBar::Instance->SetInTutorial(false);
  node.SetActive(false);
  BackManager::canBack = true;
  Show(blocker, true);
  ShowStoreControls(true);
  Show(droneButton, true);
  Show(charactersButton, true);
  // What the store or a garage without a car leaves out stays out.
  if (panel) panel->UpdateHiddenItem();
}

void GarageTutorial::Finish() {
  SetCoins(KeptCoins);
  Leave();
  GameInstance::SaveStats();
  MainThreadDispatcher::Enqueue({this, [this] {
                                   // The menu closes the garage in the same turn as what follows, so that nothing
                                   // sees a bare menu between; with no flag yet, no advert comes first.
                                   BackManager::ConsumeMarked(std::exchange(backMark_, 0));
                                   if (MainMenu::Instance) MainMenu::Instance->GarageBack();
                                   if (GameInstance::playerStats) GameInstance::playerStats->AddFlag(SeenFlag);
                                   // The offer follows a moment later. Until then a back action of its own keeps the
                                   // menu from looking bare: news that waits for the bare menu would otherwise come in
                                   // between, cover the offer and leave its own close button closing the offer beneath
                                   // it.
                                   BackManager::RegisterBack({this, [] {}});
                                   const std::uint64_t held = BackManager::NewestMark();
                                   // Nor does the menu take a key or a touch: Return pressed on through the walk
                                   // would otherwise start a game under the account's panel.
                                   HoldMenu(true);
                                   Delay(LoginDelay, [this, held] {
                                     BackManager::ConsumeMarked(held);
                                     HoldMenu(false);
                                     ShowLogin();
                                   });
                                 }});
}

void GarageTutorial::HoldMenu(bool held) {
  const MainMenu* menu = MainMenu::Instance.Get();
  if (menu && menu->startPanel) menu->startPanel->FindOrAdd<CanvasGroup>().interactable = !held;
}

void GarageTutorial::ShowLogin() {
  MainMenu* menu = MainMenu::Instance.Get();
  if (!menu || !menu->RegisterationPanel) return;
  // Over the start panel, the bar's back button takes the place of the menu's own buttons, as in Arabic it would
  // lie under them; the last panel to close gives the start panel its bar again.
  const auto overMenu = [menu](bool on) {
    if (menu->mainMenuAudioManager) menu->mainMenuAudioManager->MusicSetLowPass(on);
    if (TitleBar::Instance) TitleBar::Instance->ShowTitleBar("", false, !on);
  };
  menu->RegisterationPanel->node.SetActive(true);
  overMenu(true);
  BackManager::RegisterBack({*menu, [menu, overMenu] {
                               if (menu->RegisterationPanel) menu->RegisterationPanel->node.SetActive(false);
                               const bool signedIn =
                                   OnlineManager::Instance && OnlineManager::Instance->IsAuthenticated();
                               if (signedIn || !menu->LoginPanel) return overMenu(false);
                               menu->LoginPanel->node.SetActive(true);
                               BackManager::RegisterBack({*menu, [menu, overMenu] {
                                                            if (menu->LoginPanel)
                                                              menu->LoginPanel->node.SetActive(false);
                                                            overMenu(false);
                                                          }});
                               menu->LoginPanel->backMark = BackManager::NewestMark();
                             }});
  // A new account closes what was opened here, as from the sign-in panel.
  menu->RegisterationPanel->backMark = BackManager::NewestMark();
}

void GarageTutorial::OnProfileLoaded() {
  if (!running_) return;
  if (!IsNewPlayer()) {
    Leave();
    BackManager::ConsumeMarked(std::exchange(backMark_, 0));
    // The garage stays open for a player who turns out to own cars, and now the back key leaves it.
    if (MainMenu::Instance && MainMenu::Instance->garagePanel && MainMenu::Instance->garagePanel->IsActiveSelf()) {
      MainMenu::Instance->RegisterGarageBack();
    }
    return;
  }
  // The start-up step has put back the first balance and no slots: so do the screens.
  running_ = false;
  ShowStoreControls(true);
  Show(blocker, true);
  if (panel) panel->ShowMyCars();
  StartTutorial();
}

}  // namespace tavix
