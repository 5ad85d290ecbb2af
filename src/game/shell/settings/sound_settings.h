// Volume levels run from 0.1 to 1 and reach the mixer in decibels: 35 x ln(level), so 1 is 0 dB and 0.1 about -80.
#pragma once

#include "platform/node.h"

namespace tavix {

class AudioMixer;
class OptionsToggle;
class Slider;

/// The level that the main menu plays music at, which treats it as on or off.
float MenuMusicLevel(float stored);
float MenuEffectsLevel(float stored);

/// The sound part of the main menu's options. Not a component: the options screen holds one.
struct SoundSettings {
  AudioMixer* MasterMixer = nullptr;
  Ref<Slider> MasterVolume, MusicVolume, SFXVolume;
  float soundStep = 35;
  Ref<OptionsToggle> MusicOn, MusicOff, SFXOn, SFXOff;

  /// Hooks up the sliders and applies the stored levels. `owner` holds the sliders' listeners.
  void Initialize(Component& owner);
  /// Music and effects as on or off; the master at a fixed level unless a slider moves it.
  void SetValues(float master, float music, float sfx);
  void SetMasterLvl(float masterLvl);
  void SetMusicLvl(float musicLvl);
  void SetSFXLvl(float SFXLvl);
};

}  // namespace tavix
