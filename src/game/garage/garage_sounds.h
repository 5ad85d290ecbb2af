// The menu's sounds and the top bar's balance, for the garage's dealings; silent where the scene has neither.
#pragma once

namespace tavix {

class MainMenuAudioManager;

void PlayBuySound();
void PlaySellSound();
void PlayErrorSound();
void PlayClickSound();
/// Any other of the menu's sounds, such as `&MainMenuAudioManager::GlassSFX`.
void PlayMenuSound(void (MainMenuAudioManager::*sound)());
/// The top bar counts up or down to the new balance.
void UpdateCoins();

}  // namespace tavix
