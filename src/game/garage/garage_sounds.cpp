/*
 * Forwards the garage's sounds to the main menu's audio manager and its balance refresh to the
 * title bar. Both are looked up afresh on each call, so no pointer outlives a menu that goes away.
 */
#include "game/garage/garage_sounds.h"

#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"

namespace tavix {
namespace {

// Null unless the menu, its audio manager and that manager's SFX all exist, so callers test one
// pointer.
MainMenuAudioManager* Audio() {
  if (!MainMenu::Instance || !MainMenu::Instance->mainMenuAudioManager) return nullptr;
  MainMenuAudioManager* audio = MainMenu::Instance->mainMenuAudioManager.Get();
  return audio && audio->SFX ? audio : nullptr;
}

}  // namespace

void PlayBuySound() {
  if (MainMenuAudioManager* audio = Audio()) audio->BuySFX();
}
void PlaySellSound() {
  if (MainMenuAudioManager* audio = Audio()) audio->SellSFX();
}
void PlayErrorSound() {
  if (MainMenuAudioManager* audio = Audio()) audio->ErrorSFX();
}
void PlayClickSound() {
  if (MainMenuAudioManager* audio = Audio()) audio->ClickSFX();
}
void PlayMenuSound(void (MainMenuAudioManager::*sound)()) {
  if (MainMenuAudioManager* audio = Audio()) (audio->*sound)();
}
void UpdateCoins() {
  if (TitleBar::Instance) TitleBar::Instance->UpdateCoins();
}

}  // namespace tavix
