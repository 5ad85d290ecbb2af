/*
 * Shows the panel in place of the node it covers, and registers Close as the back action, which
 * brings that node back.
 */
#include "game/plates/plate_panel.h"

#include "game/shell/back_manager.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/title_bar.h"
#include "platform/scene.h"

namespace tavix {

void PlatePanel::Open() {
  // An open panel is left alone, so a repeated call registers no second back action.
  if (node.IsActiveSelf()) return;
  if (covered) covered->SetActive(false);
  node.SetActive(true);
  if (inMainMenu && TitleBar::Instance) TitleBar::Instance->ShowTitleBar("", false, false);
  if (const Ref<MainMenuAudioManager> audio = Scene::Find<MainMenuAudioManager>()) audio->OpenMenuSFX();
  BackManager::RegisterBack({this, [this] { Close(); }});
}

void PlatePanel::Close() {
  node.SetActive(false);
  if (covered) covered->SetActive(true);
  if (inMainMenu && TitleBar::Instance) TitleBar::Instance->ShowTitleBar("", false, true);
}

}  // namespace tavix
