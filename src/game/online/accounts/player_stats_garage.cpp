#include "game/online/accounts/player_stats_garage.h"

#include "game/online/accounts/profile_panel.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/main_thread_dispatcher.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/records/player_stats.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

void PlayerStatsGarage::OnStart() {
  // The subscriptions are this component's, and end with it.
  if (OnlineManager::Instance) {
    OnlineManager::Instance->onPlayerProfileLoaded.Subscribe(this, [this] { UpdateStats(); });
    OnlineManager::Instance->onPlayerProfileUpdated.Subscribe(this, [this] { UpdateStats(); });
  }
  LanguageSelector::updateLanguage.Subscribe(this, [this] { UpdateStats(); });
  if (signInButton) {
    // The account screens open over the start panel and come back to it: the garage is left first, the way its
    // back button leaves it (unpaid changes ask first, and then the player taps again).
    signInButton->onClick.Subscribe(this, [] {
      const Ref<MainMenu> menu = MainMenu::Instance;
      if (!menu) return;
      BackManager::Back();
      // After the back action, which runs in its turn.
      MainThreadDispatcher::Enqueue({menu.Get(), [] {
                                       const Ref<MainMenu> shown = MainMenu::Instance;
                                       if (shown && shown->garagePanel && !shown->garagePanel->IsActive())
                                         shown->ProfileButton();
                                     }});
    });
  }
  UpdateStats();
}

void PlayerStatsGarage::OnUpdate() {
  if (card && shownWith) card->SetActive(shownWith->IsActive());
}

void PlayerStatsGarage::UpdateStats() {
  const bool signedIn = OnlineManager::Instance && OnlineManager::Instance->IsAuthenticated();
  if (statsPanel) statsPanel->SetActive(signedIn);
  if (loginPanel) loginPanel->SetActive(!signedIn);
  if (!signedIn) return;
  const std::shared_ptr<PlayerStats> stats = GameInstance::playerStats;
  ShowAvatar(Avatar.Get());
  if (Name && stats) Name->text = StringExtension::FixRtlLetters(stats->playerName);
}

}  // namespace tavix
