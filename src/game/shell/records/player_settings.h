// The player's options, stored as plain JSON. The live record is GameInstance::playerSettings.
#pragma once

#include <string>

#include "platform/fields.h"

namespace tavix {

struct PlayerSettings {
  static constexpr const char* Key = "player settings";

  enum class Language { English, Arabic };
  enum class LevelOfDetail { Low, Medium, High };
  enum class Controls { TapSwipe, Tap, Swipe, Tilt };

  Language language = Language::Arabic;
  float master = 1, music = 1, sfx = 0.75f;  ///< Volume levels, 0..1.
  LevelOfDetail levelOfDetail = LevelOfDetail::Medium;
  bool gasPedal = false;
  bool map = true;
  bool showHints = true;
  Controls controls = Controls::Tap;
  std::string LastJoinedRoomId;

  /// The stored record, or the defaults when there is none that makes sense.
  static PlayerSettings GetSettings();
  static void SetSettings(const PlayerSettings& settings);

  // Both take effect at once, and neither stores the record.
  void ChangeLanguage(Language target);
  void ChangeQuality(LevelOfDetail target);

  bool operator==(const PlayerSettings&) const = default;
  RECORD_FIELDS(PlayerSettings, language, master, music, sfx, levelOfDetail, gasPedal, map, showHints, controls,
                LastJoinedRoomId)
};

}  // namespace tavix
