/*
 * Compares the current scene's name with the menu's, and clicks only where the scene holds an
 * audio manager.
 */
#include "game/shell/in_main_menu.h"

#include "game/shell/main_menu_audio_manager.h"
#include "platform/scene.h"

namespace tavix {

bool InMainMenu() { return Scene::Name() == MainMenuScene; }

void ClickInMainMenu() {
  if (!InMainMenu()) return;
  if (const auto audio = Scene::Find<MainMenuAudioManager>()) audio->ClickSFX();
}

}  // namespace tavix
