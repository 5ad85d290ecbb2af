// The options panel of a play scene's HUD: volumes, music and sound on or off, and the on-screen controls. It stores
// nothing itself but the controls; the levels reach storage with the next save of the settings record.
#pragma once

#include "platform/node.h"

namespace tavix {

class AudioMixer;
class OptionsToggle;
class Slider;
class VKT_MobileButtons;

/// The level that an in-game slider at `level` (0.1..1) gives the mixer, which takes it in decibels as
/// soundStep x ln(level). In a voice channel the sliders reach less far, the more so with the microphone open.
struct InGameVolume {
  enum class Voice { None, Muted, Open };

  /// The whole game's level in a drive for the stored master `level`: at the start, on the microphone switch and
  /// from the slider alike, so that none of them jumps from where another left it.
  static float Master(float level, Voice voice);
  static float Music(float level, Voice voice);
  static float Effects(float level);
};

class InGameOptions : public Component {
 public:
  static constexpr const char* MobileButtonsKey = "Mobile-Buttons";

  Ref<Node> Main, SoundSettings;
  Ref<OptionsToggle> Buttons, SteeringWheel, Accelerometer;
  Ref<Slider> MasterSlider, SFXSlider, MusicSlider;
  Ref<OptionsToggle> MusicOn, MusicOff, SFXOn, SFXOff;
  AudioMixer* MasterMixer = nullptr;
  float soundStep = 35;
  /// The on-screen controls among the panel's parents, which the chosen scheme switches.
  Ref<VKT_MobileButtons> mobileButton;

  /// Called once by the HUD, when the play scene starts.
  void Init();
  void SetMusic(bool enabled);
  void SetSFX(bool enabled);

  /// Outside a room's voice channel, or in it with the microphone muted or open.
  static InGameVolume::Voice VoiceState();
  /// 0 buttons, 1 tilt, 2 steering wheel.
  static int SelectedMobileButtons();
  /// Stores the scheme and switches the controls to it.
  void SetSelectedMobileButtons(int scheme);

 private:
  void OnEnable() override;
};

}  // namespace tavix
