#include "game/shell/settings/in_game_options.h"

#include <cmath>

#include "game/shell/game_instance.h"
#include "game/shell/settings/options_toggle.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "game/vehicle/input/vkt_mobile_buttons.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/ui/controls.h"
#include "platform/voice.h"

namespace tavix {
namespace {

constexpr float LeastLevel = 0.1f;
constexpr float Step = 35;

/// The slider's span above the least level, squeezed by `reach`.
float Squeezed(float level, float reach) { return (level - LeastLevel) * reach + LeastLevel; }

void ShowChoice(const Ref<OptionsToggle>& on, const Ref<OptionsToggle>& off, bool isOn) {
  if (on) isOn ? on->Select() : on->Deselect();
  if (off) isOn ? off->Deselect() : off->Select();
}

}  // namespace

float InGameVolume::Master(float level, Voice voice) {
  // The drive starts at this level too, and the microphone switch goes between its two voice levels, so the slider
  // takes the sound on from where it is: the menu's 35 x ln(level), halved while the microphone is open.
  return voice == Voice::Open ? level * 0.5f : level;
}

float InGameVolume::Music(float level, Voice voice) {
  const float reach = voice == Voice::None ? 0.8f : voice == Voice::Muted ? 0.8f * level : 0.4f * level;
  return Squeezed(level, reach);
}

float InGameVolume::Effects(float level) { return Squeezed(level, 0.6f); }

InGameVolume::Voice InGameOptions::VoiceState() {
  if (Voice::Channel().empty()) return InGameVolume::Voice::None;
  return Voice::IsMicrophoneMuted() ? InGameVolume::Voice::Muted : InGameVolume::Voice::Open;
}

int InGameOptions::SelectedMobileButtons() { return Preferences::GetInt(MobileButtonsKey, 0); }

void InGameOptions::SetSelectedMobileButtons(int scheme) {
  Preferences::SetInt(MobileButtonsKey, scheme);
  if (mobileButton) mobileButton->ChangeController(scheme);
}

void InGameOptions::Init() {
  MasterMixer = &AudioMixer::Main();
  PlayerSettings& stored = GameInstance::playerSettings;
  // Positions first, so that this sets nothing in the mixer.
  const auto place = [](const Ref<Slider>& slider, float value) {
    if (!slider) return;
    slider->SetRange(LeastLevel, 1);
    slider->SetValue(value);
  };
  place(MasterSlider, stored.master);
  place(SFXSlider, stored.sfx);
  place(MusicSlider, stored.music);
  if (MasterSlider) {
    MasterSlider->onChanged.Subscribe(this, [this](float level) {
      GameInstance::playerSettings.master = level;
      MasterMixer->Set("Master", soundStep * std::log(InGameVolume::Master(level, VoiceState())));
    });
  }
  if (MusicSlider) {
    MusicSlider->onChanged.Subscribe(this, [this](float level) {
      GameInstance::playerSettings.music = level;
      MasterMixer->Set("Music", soundStep * std::log(InGameVolume::Music(level, VoiceState())));
    });
  }
  if (SFXSlider) {
    // It stores its position, as the others do, so that the slider comes back where the player left it.
    SFXSlider->onChanged.Subscribe(this, [this](float level) {
      GameInstance::playerSettings.sfx = level;
      MasterMixer->Set("SFX", soundStep * std::log(InGameVolume::Effects(level)));
    });
  }
  ShowChoice(MusicOn, MusicOff, stored.music > 0.5f);
  ShowChoice(SFXOn, SFXOff, stored.sfx > 0.5f);

  mobileButton = FindInParents<VKT_MobileButtons>();
  if (!mobileButton) {
    Log::Error("VKT_MobileButtons not found!!");
    return;
  }
  const Ref<OptionsToggle> schemes[] = {Buttons, Accelerometer, SteeringWheel};
  const int chosen = SelectedMobileButtons();
  // The scheme lasts for the run only: the player's choice from an earlier run steers again from the first drive.
  if (const VKT_Settings* settings = VKT_Settings::Instance()) {
    const int running = settings->useSteeringWheelForSteering ? 2 : settings->useAccelerometerForSteering ? 1 : 0;
    if (running != chosen) mobileButton->ChangeController(chosen);
  }
  for (int scheme = 0; scheme < 3; ++scheme) {
    if (!schemes[scheme]) continue;
    scheme == chosen ? schemes[scheme]->Select() : schemes[scheme]->Deselect();
    const Ref<Button> button =
        schemes[scheme]->selectionButton ? schemes[scheme]->selectionButton : schemes[scheme]->Find<Button>();
    if (!button) continue;
    button->onClick.Subscribe(this, [this, scheme] {
      const Ref<OptionsToggle> all[] = {Buttons, Accelerometer, SteeringWheel};
      for (int other = 0; other < 3; ++other) {
        if (all[other]) other == scheme ? all[other]->Select() : all[other]->Deselect();
      }
      SetSelectedMobileButtons(scheme);
    });
  }
}

void InGameOptions::SetMusic(bool enabled) {
  ShowChoice(MusicOn, MusicOff, enabled);
  GameInstance::playerSettings.music = enabled ? 0.8f : LeastLevel;
  if (MasterMixer) MasterMixer->Set("Music", Step * std::log(GameInstance::playerSettings.music));
}

void InGameOptions::SetSFX(bool enabled) {
  ShowChoice(SFXOn, SFXOff, enabled);
  GameInstance::playerSettings.sfx = enabled ? 0.75f : LeastLevel;
  if (MasterMixer) MasterMixer->Set("SFX", Step * std::log(GameInstance::playerSettings.sfx));
}

void InGameOptions::OnEnable() {
  if (Main && SoundSettings) {
    Main->SetActive(true);
    SoundSettings->SetActive(false);
  }
}

}  // namespace tavix
