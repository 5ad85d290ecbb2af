/*
 * Turns each button action into two effects: the matching toggle group shows the choice, and
 * GameInstance::playerSettings takes it. Showing the panel runs the same actions with the stored
 * values, so display and settings go through one path. Music and sound are not part of that pass;
 * their actions go on to the SoundSettings member, which also drives the mixer.
 */
#include "game/shell/settings/options.h"

#include <initializer_list>

#include "game/online/online_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/settings/options_toggle.h"

namespace tavix {
namespace {

/// Selects the toggle at `chosen` and deselects the rest. A value outside the group changes none.
void Choose(std::initializer_list<Ref<OptionsToggle>> group, int chosen) {
  if (chosen < 0 || chosen >= static_cast<int>(group.size())) return;
  int index = 0;
  for (const Ref<OptionsToggle>& toggle : group) {
    if (toggle) index == chosen ? toggle->Select() : toggle->Deselect();
    ++index;
  }
}

}  // namespace

void Options::OnEnable() {
  const PlayerSettings& stored = GameInstance::playerSettings;
  // Goes through the full action, so opening the panel also logs a Language_Selected event.
  Language(static_cast<int>(stored.language));
  LevelOfDetail(static_cast<int>(stored.levelOfDetail));
  Gas(stored.gasPedal);
  Map(stored.map);
  Controls(static_cast<int>(stored.controls));
  ShowHideHint(stored.showHints);
}

void Options::Language(int lang) {
  Choose({english, arabic}, lang);
  OnlineManager::LogEvent("Language_Selected", "Language", lang == 1 ? "Arabic" : "English");
  GameInstance::playerSettings.ChangeLanguage(static_cast<PlayerSettings::Language>(lang));
}

void Options::LevelOfDetail(int lod) {
  // Listed from low to high, since the position in the list is the number that gets stored; the
  // header declares them the other way round.
  Choose({lodLow, lodMedium, lodHigh}, lod);
  GameInstance::playerSettings.ChangeQuality(static_cast<PlayerSettings::LevelOfDetail>(lod));
}

void Options::Gas(bool enabled) {
  // The bool serves as the index, false as 0 and true as 1, so the "off" toggle must come first
  // here and in the other two-way groups.
  Choose({gasDisable, gasEnable}, enabled);
  GameInstance::playerSettings.gasPedal = enabled;
}

void Options::Map(bool enabled) {
  Choose({mapDisable, mapEnable}, enabled);
  GameInstance::playerSettings.map = enabled;
}

void Options::Controls(int control) {
  Choose({controlTapSwipe, controlTap, controlSwipe, controlTilt}, control);
  GameInstance::playerSettings.controls = static_cast<PlayerSettings::Controls>(control);
}

void Options::ShowHideHint(bool show) {
  Choose({hideHints, showHints}, show);
  GameInstance::playerSettings.showHints = show;
}

void Options::SetMusic(bool enabled) {
  Choose({soundSettings.MusicOff, soundSettings.MusicOn}, enabled);
  // On becomes 1 and gives level 0.8, off becomes 0 and gives 0.1.
  soundSettings.SetMusicLvl(MenuMusicLevel(enabled ? 1 : 0));
}

void Options::SetSFX(bool enabled) {
  Choose({soundSettings.SFXOff, soundSettings.SFXOn}, enabled);
  soundSettings.SetSFXLvl(MenuEffectsLevel(enabled ? 1 : 0));
}

}  // namespace tavix
