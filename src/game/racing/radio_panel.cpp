#include "game/racing/radio_panel.h"

#include "game/racing/drag_audio_manager.h"
#include "platform/widgets.h"

namespace tavix {

void RadioPanel::OnStart() {
  if (next) {
    next->onClick.Subscribe(this, [] {
      if (DragAudioManager::instance) DragAudioManager::instance->ChangeRadioButton();
    });
  }
  if (pause) {
    pause->onClick.Subscribe(this, [] {
      if (DragAudioManager::instance) DragAudioManager::instance->PausePlay();
    });
  }
}

/// The radio may start after the HUD does: it is taken on the first frame that has it.
void RadioPanel::OnUpdate() {
  if (subscribed_ || !DragAudioManager::instance) return;
  subscribed_ = true;
  DragAudioManager::instance->onSongTitleChanged.Subscribe(this, [this] { ShowTitle(); });
  ShowTitle();
}

void RadioPanel::ShowTitle() {
  if (!SongName || !DragAudioManager::instance) return;
  SongName->text = DragAudioManager::instance->SongTitle()[LanguageIndex()];
}

}  // namespace tavix
