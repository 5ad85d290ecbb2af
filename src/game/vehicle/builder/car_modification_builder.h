// Makes a car look and drive as its record says. Each property writes the record and re-applies its one aspect at
// once; ApplySaveData applies the whole record one frame after it starts, when the wheels have set themselves up.
// Colours go into the record as upper-case hex. The part tables hold resource paths, and the record indices into them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/records/car_save_data.h"
#include "game/vehicle/builder/tire_size.h"
#include "platform/mesh_renderer.h"
#include "platform/routine.h"

namespace tavix {

class VKT_CarControllerV3;
class VKT_WheelCollider;
class Underlight;
class Bumper;
class GlassText;
class RuntimeDecalsUpdater;

/// The ranges of the garage's sliders for one car, each as (least, most).
struct ModificationLimts {
  Vec2 camber{-10, 10};
  Vec2 suspension{0.05f, 0.5f};
  Vec2 wheelWidth{185, 345};
  Vec2 profile{25, 60};
  Vec2 rimSize{15, 24};
  // Unless the car's own data gives others.
  Vec2 antiHorRoll{1500, 17500};
  Vec2 carMass{1000, 2000};
  Vec2 suspensionStiffness{15000, 40000};
  Vec2 suspensionDamping{100, 2000};
  Vec2 traction{0, 1};
  Vec2 sidewaySlip{0, 1};
  Vec2 trackWidth{-0.1f, 0.15f};
};

class CarModificationBuilder : public Component {
 public:
  static const std::array<std::string, 20> rimPaths;
  static const std::array<std::string, 11> brakeDiskPaths;
  static const std::array<std::string, 9> tirePaths;

  // Set by the car's template.
  std::vector<Ref<MeshRenderer>> bodyPaints;  ///< The first is where decals go.
  std::vector<Ref<MeshRenderer>> glasses;
  /// A slot of those parts is paint, or window, when its material's name has this in it.
  std::string BodyPaintMaterialName = "BodyPaint_Shared";
  Ref<Node> frontLeftWheelSpawnPoint, frontRightWheelSpawnPoint, rearLeftWheelSpawnPoint, rearRightWheelSpawnPoint;
  std::vector<Ref<Node>> extraRearWheelSpawnPoints;
  Ref<Underlight> underlight;
  Ref<Node> backCanvas, frontCanvas;  ///< Where the rear and front number plates go; either may be absent.
  Ref<GlassText> FrontGlassText, RearGlassText;
  Ref<Bumper> frontBumper, rearBumper;
  Ref<RuntimeDecalsUpdater> decalRuntime;  ///< Absent on a car that shows no decals.
  ModificationLimts modificationLimts;
  bool showsDecals = true;  ///< Computer-driven cars go bare.

  // Found or built when the car is created.
  Ref<VKT_CarControllerV3> carController;
  std::vector<MaterialPtr> bodyPaintMaterials;
  std::string glassMaterialName = "Windows";  ///< Set when the car is created.
  MaterialPtr glassMaterial;  ///< The one that every window slot shares, so that one tint colours them all.
  Ref<TireSizeC> frontLeftTire, frontRightTire, rearLeftTire, rearRightTire;
  std::vector<Ref<TireSizeC>> extraRearTires;
  int licensePlateValue = 0;
  std::vector<WaznyehPreset> waznyehPresets;

  /// The record of a car that a scene places itself: given to saveData as the car starts.
  std::shared_ptr<CarSaveData> startRecord;
  const std::shared_ptr<CarSaveData>& saveData() const { return saveData_; }
  /// Takes the record as it is and applies it one frame later.
  void saveData(std::shared_ptr<CarSaveData> record);
  /// The record field alone, for the car builder, which starts the apply itself.
  void SetRecord(std::shared_ptr<CarSaveData> record) { saveData_ = std::move(record); }
  Routine ApplySaveData();
  /// For a car's template: starts the builder at these values, as if they had been applied, without touching the
  /// model, so that the wheels are first built at the car's own sizes.
  void StartFrom(const CarSaveData& stock);

  // The properties, as (value) to set and () to get.
#define TAVIX_PROPERTY(Type, name)      \
  Type name() const { return name##_; } \
  void name(Type value);
  TAVIX_PROPERTY(Color, bodyColor)
  TAVIX_PROPERTY(bool, chromeMatte)
  TAVIX_PROPERTY(float, metallic)
  TAVIX_PROPERTY(int, sticker)
  TAVIX_PROPERTY(float, stickerSize)
  TAVIX_PROPERTY(Color, underlightColor)
  TAVIX_PROPERTY(bool, underlightPulse)
  TAVIX_PROPERTY(bool, underlightPolice)
  TAVIX_PROPERTY(Color, glassColor)
  TAVIX_PROPERTY(Color, smokeColor)
  TAVIX_PROPERTY(bool, smokeRainbowColor)
  TAVIX_PROPERTY(Color, frontRimColor)
  TAVIX_PROPERTY(Color, rearRimColor)
  TAVIX_PROPERTY(int, selectedFrontRim)
  TAVIX_PROPERTY(int, selectedRearRim)
  TAVIX_PROPERTY(int, selectedFrontBrakeDisk)
  TAVIX_PROPERTY(int, selectedRearBrakeDisk)
  TAVIX_PROPERTY(int, selectedFrontTire)
  TAVIX_PROPERTY(int, selectedRearTire)
  TAVIX_PROPERTY(float, frontWheelCamber)
  TAVIX_PROPERTY(float, rearWheelCamber)
  TAVIX_PROPERTY(float, frontSuspension)
  TAVIX_PROPERTY(float, rearSuspension)
  TAVIX_PROPERTY(int, frontWheelWidth)
  TAVIX_PROPERTY(int, rearWheelWidth)
  TAVIX_PROPERTY(int, frontProfile)
  TAVIX_PROPERTY(int, rearProfile)
  TAVIX_PROPERTY(int, frontRimSize)
  TAVIX_PROPERTY(int, rearRimSize)
  TAVIX_PROPERTY(int, frontAntiHorRoll)
  TAVIX_PROPERTY(int, rearAntiHorRoll)
  TAVIX_PROPERTY(int, carMass)
  TAVIX_PROPERTY(int, frontSuspensionStiffness)
  TAVIX_PROPERTY(int, rearSuspensionStiffness)
  TAVIX_PROPERTY(int, frontSuspensionDamping)
  TAVIX_PROPERTY(int, rearSuspensionDamping)
  TAVIX_PROPERTY(float, traction)
  TAVIX_PROPERTY(float, sidewaySlip)
  TAVIX_PROPERTY(float, frontTrackWidth)
  TAVIX_PROPERTY(float, rearTrackWidth)
  TAVIX_PROPERTY(std::string, licenseString)
  TAVIX_PROPERTY(std::string, FrontGlassString)
  TAVIX_PROPERTY(std::string, RearGlassString)
  TAVIX_PROPERTY(Color, frontGlassColor)
  TAVIX_PROPERTY(Color, rearGlassColor)
  TAVIX_PROPERTY(bool, enableSkin)
  TAVIX_PROPERTY(bool, frontBumperActive)
  TAVIX_PROPERTY(bool, rearBumperActive)
#undef TAVIX_PROPERTY
  /// The record's own array: nothing is copied or applied.
  std::vector<std::shared_ptr<Decal>>& decals() { return saveData_->decals; }
  void decals(std::vector<std::shared_ptr<Decal>> value) { saveData_->decals = std::move(value); }

  /// Puts the record's decals into the projector slots, in layer order; pictures it does not know, and decals
  /// beyond the last slot, are left out.
  void UpdateDecals();

  // What the properties re-apply.
  void UpdateBodyColor();
  void UpdateChromeMatte();
  void UpdateMetallic();
  void UpdateSticker();
  void UpdateStickerSize();
  void UpdateCarSkin();
  void UpdateGlassColor(float alpha = 1);
  void UpdateSmokeColor();
  void UpdateUnderlightColor();
  void UpdateUnderlightPulse();
  void UpdateUnderlightPolice();
  void UpdateRimColor();
  /// The material that the front or the rear rims share; null before the wheels are made.
  MaterialPtr FrontRimMaterial() const;
  MaterialPtr RearRimMaterial() const;
  void UpdateRims();
  void UpdateBrakeDisks();
  void UpdateTires();
  void UpdateWheelCamber();
  void UpdateSuspension();
  void UpdateWheelWidth();
  void UpdateProfile();
  void UpdateRimSize();
  void UpdateTrackWidth();
  void UpdateAntiHorRoll();
  void UpdateCarMass();
  void UpdateSuspensionStiff();
  void UpdateSuspensionDamp();
  void UpdateTraction();
  void UpdateSidewaySlip();
  void ModifyAllWheels();
  void UpdateLicenses();
  void UpdateBumpers();

  void CreateWheel(Node& spawnPoint, Ref<TireSizeC>& tire, VKT_WheelCollider& wheelCollider);
  void ModifyWheel(TireSizeC& tire, VKT_WheelCollider& wheelCollider);
  /// Authoring: keeps the record as its car's stock one.
  void SaveDefaultCarSaveData() const;

 private:
  void OnWake() override;
  void OnStart() override;
  Routine RebuildWheelsNextFrame();
  Routine RebuildPlatesNextFrame();
  Routine ShowBumpersLater();

  /// Front left, front right, rear left, rear right, then the extra rear ones, each with its controller wheel.
  std::vector<std::pair<TireSizeC*, VKT_WheelCollider*>> Wheels() const;
  Template RimAt(int index) const;

  std::shared_ptr<CarSaveData> saveData_;
  float glassOpacity_ = 1;

  Color bodyColor_{0, 0, 0, 0}, underlightColor_{0, 0, 0, 0}, glassColor_{0, 0, 0, 0}, smokeColor_{0, 0, 0, 0},
      frontRimColor_{0, 0, 0, 0}, rearRimColor_{0, 0, 0, 0}, frontGlassColor_{0, 0, 0, 0}, rearGlassColor_{0, 0, 0, 0};
  bool chromeMatte_ = false, underlightPulse_ = false, underlightPolice_ = false, smokeRainbowColor_ = false,
       enableSkin_ = false, frontBumperActive_ = true, rearBumperActive_ = true;
  float metallic_ = 0, stickerSize_ = 0, frontWheelCamber_ = 0, rearWheelCamber_ = 0, frontSuspension_ = 0.2f,
        rearSuspension_ = 0.2f, traction_ = 0, sidewaySlip_ = 0, frontTrackWidth_ = 0, rearTrackWidth_ = 0;
  int sticker_ = 0, selectedFrontRim_ = 0, selectedRearRim_ = 0, selectedFrontBrakeDisk_ = 0,
      selectedRearBrakeDisk_ = 0, selectedFrontTire_ = 0, selectedRearTire_ = 0, frontWheelWidth_ = 280,
      rearWheelWidth_ = 280, frontProfile_ = 41, rearProfile_ = 41, frontRimSize_ = 21, rearRimSize_ = 21,
      frontAntiHorRoll_ = 17500, rearAntiHorRoll_ = 17500, carMass_ = 1500, frontSuspensionStiffness_ = 0,
      rearSuspensionStiffness_ = 0, frontSuspensionDamping_ = 0, rearSuspensionDamping_ = 0;
  std::string licenseString_, FrontGlassString_, RearGlassString_;
};

}  // namespace tavix
