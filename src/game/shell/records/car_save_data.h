// One car's looks and tuning, as the garage stores it and as peers exchange it.
// Colours are hex text, "RRGGBB"; in a Vec2, x is the front axle and y the rear.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/records/time_stamp.h"
#include "platform/color.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace tavix {

/// A picture projected onto the body.
struct Decal {
  int decalIndex = 0;
  Vec3 pivotPosition{0};
  Vec3 position{0};
  Quat baseRotation;
  float extraRotationAngle = 0;  ///< Degrees about the up axis, after `baseRotation`.
  Vec3 scale{1, 3, 1};
  std::string colorHexCode = "FFFFFF";

  /// The tint; transparent black when `colorHexCode` is no colour.
  Color GetDecalColor() const;
  /// Keeps red, green and blue.
  void SetDecalColor(Color32 color);
  Quat GetTotalRotation() const;

  bool operator==(const Decal&) const = default;
  RECORD_FIELDS(Decal, decalIndex, pivotPosition, position, baseRotation, extraRotationAngle, scale, colorHexCode)
};

/// A car's chassis values, under a name that the player chose.
struct WaznyehPreset {
  std::string Name;
  Vec2 antiHorRoll{17500};
  int carMass = 1500;
  Vec2 suspensionStiffness{20000};
  Vec2 suspensionDamping{1500};
  float traction = 0;
  float sidewaySlip = 0;
  Vec2 suspension{0.25f};

  RECORD_FIELDS(WaznyehPreset, Name, antiHorRoll, carMass, suspensionStiffness, suspensionDamping, traction,
                sidewaySlip, suspension)
};

struct CarSaveData {
  /// A stock record is a resource of type std::string here, under the car's name, holding its ToFileBytes().
  static constexpr const char* DefaultsFolder = "DefaultCarSaves/";

  std::string name;  ///< As in the catalogue.
  std::string bodyColor = "FFFFFF";
  bool chromeMatte = true;  ///< True is chrome.
  float metallic = 0.1f;
  int sticker = -1;  ///< -1 is none.
  float stickerSize = 5;
  std::string underlightColor = "FFFFFF00";  ///< "RRGGBBAA"; off at alpha 0.
  bool underlightPulse = false;
  bool underlightPolice = false;
  std::string frontRimColor = "FFFFFF";
  std::string rearRimColor = "FFFFFF";
  std::string glassColor = "000000";
  std::string smokeColor = "FFFFFF";
  std::string frontGlassTextColor = "FFFFFF";
  std::string rearGlassTextColor = "FFFFFF";
  bool smokeRainbowColor = false;
  Vec2 rims{0}, diskBrakes{0}, tires{0};  ///< Indices into the part tables.
  Vec2 wheelCamber{0};                    ///< Degrees.
  Vec2 suspension{0.25f};                 ///< Metres of travel.
  Vec2 wheelWidth{250};                   ///< Millimetres.
  Vec2 profile{40};                       ///< Percent of the width.
  Vec2 rimSize{19};                       ///< Inches.
  Vec2 antiHorRoll{17500};
  int carMass = 1500;  ///< Kilograms.
  Vec2 suspensionStiffness{20000};
  Vec2 suspensionDamping{1500};
  float traction = 0;
  float sidewaySlip = 0;
  Vec2 trackWidth{0};
  std::vector<std::shared_ptr<Decal>> decals;  ///< In layer order.
  std::string licenseString;                   ///< Empty is no plate.
  std::string FrontGlassText, RearGlassText;   ///< As typed.
  bool enableSkin = false;
  Vec2 bumperActive{1};  ///< 1 is shown.
  std::vector<WaznyehPreset> waznyehPresets;
  JDateTime LockedUntil;  ///< The end of the impound.

  /// The car's stock record; for a car that has none, the defaults above under that name.
  static CarSaveData GetDefaultCar(std::string_view carName);
  /// Authoring: writes the record to "<name>.bytes" in the data folder.
  static void SaveDefaultCar(const CarSaveData& saveData);

  /// Nothing for text that is no car record. The values are not range-checked.
  static std::optional<CarSaveData> FromJson(std::string_view text);
  std::string ToJson() const;
  std::string ToFileBytes() const;

  /// Takes every field but `LockedUntil`. Both records then share their decals.
  void Copy(const CarSaveData& other);
  bool IsLocked() const { return Clock::NowMs() < LockedUntil.value; }

  RECORD_FIELDS(CarSaveData, name, bodyColor, chromeMatte, metallic, sticker, stickerSize, underlightColor,
                underlightPulse, underlightPolice, frontRimColor, rearRimColor, glassColor, smokeColor,
                frontGlassTextColor, rearGlassTextColor, smokeRainbowColor, rims, diskBrakes, tires, wheelCamber,
                suspension, wheelWidth, profile, rimSize, antiHorRoll, carMass, suspensionStiffness, suspensionDamping,
                traction, sidewaySlip, trackWidth, decals, licenseString, FrontGlassText, RearGlassText, enableSkin,
                bumperActive, waznyehPresets, LockedUntil)
};

}  // namespace tavix
