// The main menu's options: language, detail, pedals, map, controls, hints, music and sound. Each change applies at
// once; the menu stores the record when the panel closes.
#pragma once

#include "game/shell/settings/sound_settings.h"

namespace tavix {

class Options : public Component {
 public:
  Ref<OptionsToggle> english, arabic;
  Ref<OptionsToggle> lodHigh, lodMedium, lodLow;
  Ref<OptionsToggle> gasDisable, gasEnable;
  Ref<OptionsToggle> mapDisable, mapEnable;
  Ref<OptionsToggle> controlTapSwipe, controlTap, controlSwipe, controlTilt;
  Ref<OptionsToggle> showHints, hideHints;
  SoundSettings soundSettings;

  // Button actions. The numbers are those of PlayerSettings' enumerations.
  void Language(int lang);
  void LevelOfDetail(int lod);
  void Gas(bool enabled);
  void Map(bool enabled);
  void Controls(int control);
  void ShowHideHint(bool show);
  void SetMusic(bool enabled);
  void SetSFX(bool enabled);

 private:
  /// Each time the panel is shown, it shows the stored settings, and applies them again.
  void OnEnable() override;
};

}  // namespace tavix
