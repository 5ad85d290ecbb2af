/*
 * Takes levels from the sliders or the stored settings, writes them to
 * GameInstance::playerSettings and passes them to the mixer in decibels. Initialize must run
 * before the sliders have any effect, as it subscribes the setters and then applies the stored
 * levels. Without a mixer the setters still store their level.
 */
#include "game/shell/settings/sound_settings.h"

#include <cmath>

#include "game/shell/game_instance.h"
#include "game/shell/settings/options_toggle.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/ui/controls.h"

namespace tavix {
namespace {

constexpr float LeastLevel = 0.1f;
constexpr float MenuMaster = 0.85f;

void ShowChoice(const Ref<OptionsToggle>& on, const Ref<OptionsToggle>& off, bool isOn) {
  // Needs both toggles; with one missing, the other is left as it is.
  if (!on || !off) return;
  (isOn ? on : off)->Select();
  (isOn ? off : on)->Deselect();
}

}  // namespace

// Rounds an in-game slider position to on or off: 0.6 gives 0.8, while 0.4 or exactly 0.5 gives
// 0.1. Its own results map to themselves, so repeated use does not drift.
float MenuMusicLevel(float stored) { return stored > 0.5f ? 0.8f : LeastLevel; }
float MenuEffectsLevel(float stored) { return stored > 0.5f ? 0.75f : LeastLevel; }

void SoundSettings::Initialize(Component& owner) {
  if (!MasterMixer) Log::Error("");
  const auto hook = [&owner](const Ref<Slider>& slider, void (SoundSettings::*set)(float), SoundSettings* self) {
    if (!slider) return;
    // The lower bound keeps the logarithm in the setters finite.
    slider->SetRange(LeastLevel, 1);
    // The listener holds this struct's address, so the struct must stay in place while the
    // subscription lasts.
    slider->onChanged.Subscribe(owner, [self, set](float value) { (self->*set)(value); });
  };
  hook(MasterVolume, &SoundSettings::SetMasterLvl, this);
  hook(MusicVolume, &SoundSettings::SetMusicLvl, this);
  hook(SFXVolume, &SoundSettings::SetSFXLvl, this);
  const PlayerSettings& stored = GameInstance::playerSettings;
  SetValues(stored.master, stored.music, stored.sfx);
}

void SoundSettings::SetValues(float master, float music, float sfx) {
  const float musicLevel = MenuMusicLevel(music), effectsLevel = MenuEffectsLevel(sfx);
  // Overwrites the stored master with 0.85. The parameters are copies, so the slider below still
  // receives the level the caller passed.
  SetMasterLvl(MenuMaster);
  SetMusicLvl(musicLevel);
  SetSFXLvl(effectsLevel);
  if (MasterVolume) MasterVolume->SetValue(master);
  if (MusicVolume) MusicVolume->SetValue(musicLevel);
  if (SFXVolume) SFXVolume->SetValue(effectsLevel);
  ShowChoice(MusicOn, MusicOff, music > 0.5f);
  ShowChoice(SFXOn, SFXOff, sfx > 0.5f);
}

void SoundSettings::SetMasterLvl(float masterLvl) {
  GameInstance::playerSettings.master = masterLvl;
  if (MasterMixer) MasterMixer->Set("Master", 35 * std::log(masterLvl));
}

void SoundSettings::SetMusicLvl(float musicLvl) {
  GameInstance::playerSettings.music = musicLvl;
  if (MasterMixer) MasterMixer->Set("Music", 35 * std::log(musicLvl));
}

void SoundSettings::SetSFXLvl(float SFXLvl) {
  GameInstance::playerSettings.sfx = SFXLvl;
  if (MasterMixer) MasterMixer->Set("SFX", soundStep * std::log(SFXLvl));
}

}  // namespace tavix
