/*
 * Puts a car record onto the car's model and physics. OnWake gathers the paint and glass materials
 * and builds the wheels at their spawn points; a frame after a record is given, ApplySaveData
 * checks it and sends its values through the setters. A setter keeps the value, writes it into the
 * record and runs the update that changes the car, so the garage and a loaded record take the same
 * path. Changes to the shape of the wheels end in ModifyAllWheels, which also renews their
 * colours, textures and camber. Plates and bumpers follow in routines that read the fields after a
 * short wait.
 */
#include "game/vehicle/builder/car_modification_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/multiplayer/profanity_filter.h"
#include "game/plates/license_base.h"
#include "game/shell/game_instance.h"
#include "game/shell/in_main_menu.h"
#include "game/vehicle/builder/color_text.h"
#include "game/vehicle/builder/record_check.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/parts/bumper.h"
#include "game/vehicle/parts/decals.h"
#include "game/vehicle/parts/glass_text.h"
#include "game/vehicle/parts/rainbow_tire_color.h"
#include "game/vehicle/parts/underlight.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/arabic.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui/rect.h"
#include "platform/utf8.h"

namespace tavix {
namespace {

constexpr float ChromeGloss = 0.97f, MatteGloss = 0.55f;

template <std::size_t N>
std::array<std::string, N> Paths(const char* folder, const std::array<int, N>& numbers) {
  std::array<std::string, N> paths;
  for (std::size_t i = 0; i < N; ++i) paths[i] = folder + std::to_string(numbers[i]);
  return paths;
}

// The search starts again from the front after each cut, until no marker is left; 7 is the length
// of "Police_". "Police_Skin_5" becomes "Skin_5".
std::string WithoutPolice(std::string name) {
  for (std::size_t at; (at = name.find("Police_")) != std::string::npos;) name.erase(at, 7);
  return name;
}

TexturePtr TextureAt(const std::string& path) { return Resources::Load<Texture>(path); }

template <std::size_t N>
const std::string& PathAt(const std::array<std::string, N>& table, int index) {
  // An index outside the table takes the nearest end, so a record cannot read past it: with 20
  // entries, -1 gives entry 0 and 99 gives entry 19.
  return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

/// Toward zero, as an int property takes its record's number; one past the range of an int stops at its end.
int Whole(float value) {
  // Just inside the range of an int. The largest int would round up to 2147483648 as a float,
  // which no longer fits when cast back. So 3e9 becomes 2000000000, 5.9 becomes 5 and -5.9 becomes
  // -5.
  constexpr float Limit = 2e9f;
  return static_cast<int>(std::clamp(value, -Limit, Limit));
}

// The peak is fixed at 1, so asymptoteValue reads as the share of the peak grip that is left once
// the wheel slides.
WheelFrictionCurve SlipCurve(float extremumSlip, float asymptoteSlip, float asymptoteValue) {
  return {.extremumSlip = extremumSlip,
          .extremumValue = 1,
          .asymptoteSlip = asymptoteSlip,
          .asymptoteValue = asymptoteValue,
          .stiffness = 0};
}

}  // namespace

// Records hold the index into this table, not the number in the path: index 7 is Rim_9 and index
// 15 is Rim_8. Changing the order would change the rims of cars already saved, so a new rim
// belongs at the end.
const std::array<std::string, 20> CarModificationBuilder::rimPaths =
    Paths<20>("CarParts/Rims/Rim_", {1, 2, 3, 4, 5, 6, 7, 9, 13, 14, 16, 17, 18, 19, 21, 8, 10, 11, 12, 22});
// Here the number is the index plus one: index 3 is Disk_4.
const std::array<std::string, 11> CarModificationBuilder::brakeDiskPaths =
    Paths<11>("CarParts/BrakeDisks/Disk_", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
// There is no Tire_5, so from index 4 on the number is the index plus two: index 4 is Tire_6.
const std::array<std::string, 9> CarModificationBuilder::tirePaths =
    Paths<9>("CarParts/Tires/Tire_", {1, 2, 3, 4, 6, 7, 8, 9, 10});

// ---- Set-up ----

void CarModificationBuilder::OnWake() {
  carController = node.Find<VKT_CarControllerV3>();
  glassMaterialName = "Windows";
  // Part of the name is enough, so a material whose name has something added before or after still
  // matches.
  const auto named = [](const MaterialPtr& material, const std::string& name) {
    return material && material->name.find(name) != std::string::npos;
  };
  for (const Ref<MeshRenderer>& part : bodyPaints) {
    if (!part) continue;
    for (int slot = 0; slot < static_cast<int>(part->materials.size()); ++slot) {
      if (named(part->materials[slot], BodyPaintMaterialName)) bodyPaintMaterials.push_back(part->OwnMaterial(slot));
    }
  }
  for (const Ref<MeshRenderer>& part : glasses) {
    if (!part) continue;
    for (MaterialPtr& slot : part->materials) {
      if (!named(slot, glassMaterialName)) continue;
      if (!glassMaterial) {
        // The first matching window gives the copy, and every matching slot then points to it, so
        // one colour change tints all of these windows. The copy keeps the template's material
        // unchanged, and its alpha is noted before any tint is laid over it.
        glassMaterial = std::make_shared<Material>(*slot);
        glassOpacity_ = glassMaterial->color.a;
      }
      slot = glassMaterial;
    }
  }
  // Without a controller the materials above are still gathered, so the car can be painted, but no
  // wheels are built.
  if (!carController) return;
  VKT_CarControllerV3& car = *carController;
  // The suspension fields start from what the car already has, so they are right before any record
  // comes. The left wheel speaks for its whole axle.
  if (car.FrontLeftWheelCollider)
    frontSuspension_ = car.FrontLeftWheelCollider->node.Get<WheelCollider>().suspensionDistance;
  if (car.RearLeftWheelCollider)
    rearSuspension_ = car.RearLeftWheelCollider->node.Get<WheelCollider>().suspensionDistance;
  // These three arrays are matched by index and must keep the same order: front left, front right,
  // rear left, rear right.
  const std::array spawns{frontLeftWheelSpawnPoint, frontRightWheelSpawnPoint, rearLeftWheelSpawnPoint,
                          rearRightWheelSpawnPoint};
  const std::array colliders{car.FrontLeftWheelCollider, car.FrontRightWheelCollider, car.RearLeftWheelCollider,
                             car.RearRightWheelCollider};
  const std::array tires{&frontLeftTire, &frontRightTire, &rearLeftTire, &rearRightTire};
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    if (spawns[i] && colliders[i]) CreateWheel(*spawns[i], *tires[i], *colliders[i]);
  }
  // Spawn points and colliders are paired by index, and the shorter list ends the loop.
  for (std::size_t i = 0; i < extraRearWheelSpawnPoints.size() && i < car.ExtraRearWheelsCollider.size(); ++i) {
    Ref<TireSizeC> tire;
    if (extraRearWheelSpawnPoints[i] && car.ExtraRearWheelsCollider[i]) {
      CreateWheel(*extraRearWheelSpawnPoints[i], tire, *car.ExtraRearWheelsCollider[i]);
    }
    // Added even when it is null, so that entry i still belongs to extra collider i. Wheels()
    // pairs the two lists by index and would join the wrong ones if a gap were closed up.
    extraRearTires.push_back(tire);
  }
}

void CarModificationBuilder::OnStart() {
  StartRoutine(RebuildWheelsNextFrame());
  // The exchange leaves startRecord null as it is handed on, so the starting record is applied
  // only once.
  if (startRecord) saveData(std::exchange(startRecord, nullptr));
}

Routine CarModificationBuilder::RebuildWheelsNextFrame() {
  co_await NextFrame();
  // The wheels made their smoke when they started; each first one gets its colour cycler, idle until asked.
  if (carController) {
    for (const Ref<VKT_WheelCollider>& wheel : carController->allWheelColliders) {
      if (!wheel || wheel->Particles().empty() || !wheel->Particles().front()) continue;
      wheel->Particles().front()->node.FindOrAdd<RainbowTireColor>();
    }
  }
  // OnWake built every wheel with the front rim; this gives the rear axle its own.
  UpdateRims();
  UpdateTires();
}

// The record is shared, not copied: from here on the setters write into the same object that the
// caller may still hold.
void CarModificationBuilder::saveData(std::shared_ptr<CarSaveData> record) {
  saveData_ = std::move(record);
  StartRoutine(ApplySaveData());
}

Routine CarModificationBuilder::ApplySaveData() {
  // The record is read after the wait, so if another one is set in the meantime, the newer one is
  // applied.
  co_await NextFrame();
  if (!saveData_) co_return;
  // Must come before the first setter, since what follows takes its numbers and colours from the
  // record as it stands after the check.
  CheckCarRecord(*saveData_, CarSaveData::GetDefaultCar(saveData_->name));
  // This is the same object the setters write to, so each value is read and then stored back in
  // the form the car uses. A rim of 3.7, for example, is applied as 3 and stays 3 in the record.
  const CarSaveData& r = *saveData_;

  bodyColor(ReadColorText(r.bodyColor));
  chromeMatte(r.chromeMatte);
  metallic(r.metallic);
  glassColor(ReadColorText(r.glassColor));
  smokeColor(ReadColorText(r.smokeColor));
  underlightColor(ReadColorText(r.underlightColor));
  underlightPulse(r.underlightPulse);
  underlightPolice(r.underlightPolice);
  frontRimColor(ReadColorText(r.frontRimColor));
  rearRimColor(ReadColorText(r.rearRimColor));
  // The setters for rim, width, profile, rim size and track width each end in a rebuild of the
  // wheels, so this stretch is the costly part of applying a record.
  selectedFrontRim(Whole(r.rims.x));
  selectedRearRim(Whole(r.rims.y));
  selectedFrontBrakeDisk(Whole(r.diskBrakes.x));
  selectedRearBrakeDisk(Whole(r.diskBrakes.y));
  selectedFrontTire(Whole(r.tires.x));
  selectedRearTire(Whole(r.tires.y));
  frontWheelCamber(r.wheelCamber.x);
  rearWheelCamber(r.wheelCamber.y);
  frontSuspension(r.suspension.x);
  rearSuspension(r.suspension.y);
  frontWheelWidth(Whole(r.wheelWidth.x));
  rearWheelWidth(Whole(r.wheelWidth.y));
  frontProfile(Whole(r.profile.x));
  rearProfile(Whole(r.profile.y));
  frontRimSize(Whole(r.rimSize.x));
  rearRimSize(Whole(r.rimSize.y));
  frontAntiHorRoll(Whole(r.antiHorRoll.x));
  rearAntiHorRoll(Whole(r.antiHorRoll.y));
  frontTrackWidth(r.trackWidth.x);
  rearTrackWidth(r.trackWidth.y);
  carMass(r.carMass);
  frontSuspensionStiffness(Whole(r.suspensionStiffness.x));
  rearSuspensionStiffness(Whole(r.suspensionStiffness.y));
  frontSuspensionDamping(Whole(r.suspensionDamping.x));
  rearSuspensionDamping(Whole(r.suspensionDamping.y));
  traction(r.traction);
  sidewaySlip(r.sidewaySlip);
  sticker(r.sticker);
  stickerSize(r.stickerSize);
  licenseString(r.licenseString);
  FrontGlassString(r.FrontGlassText);
  RearGlassString(r.RearGlassText);
  frontGlassColor(ReadColorText(r.frontGlassTextColor));
  rearGlassColor(ReadColorText(r.rearGlassTextColor));
  smokeRainbowColor(r.smokeRainbowColor);
  // Has to follow the sticker setters. They write the same paint texture and scale, and would
  // cover an enabled skin if they ran after it.
  enableSkin(r.enableSkin);
  // Only a whole part of 1 means fitted; 0, 2 or a negative number means the bumper is off.
  frontBumperActive(Whole(r.bumperActive.x) == 1);
  rearBumperActive(Whole(r.bumperActive.y) == 1);
  waznyehPresets = r.waznyehPresets;
  UpdateDecals();
}

void CarModificationBuilder::UpdateDecals() {
  if (!decalRuntime || !saveData_) return;
  RuntimeDecalsUpdater& runtime = *decalRuntime;
  // Comes first because the picture count and the projector list are read from the runtime right
  // after it.
  runtime.InitializeIfNeeded();
  const int images = static_cast<int>(runtime.imageRectangles.size());
  std::size_t slot = 0;
  for (const std::shared_ptr<Decal>& decal : saveData_->decals) {
    // Decals beyond the last projector are dropped. CarBuilder turns showsDecals off for AI cars,
    // which ends the loop at its first step.
    if (!showsDecals || slot >= runtime.a_Projector.size()) break;
    // Records come from peers too: a picture that this game does not have is no decal.
    if (!decal || decal->decalIndex < 0 || decal->decalIndex >= images) continue;
    // One NaN or infinity would spread through the box's position, rotation and scale, so the
    // whole decal is left out.
    if (!IsFinite(decal->position) || !IsFinite(decal->scale) || !IsFinite(decal->baseRotation) ||
        !std::isfinite(decal->extraRotationAngle)) {
      continue;
    }
    // The slot moves on only for a decal that passed the checks, so a rejected one leaves no gap:
    // if the first of two is bad, the second takes projector 0.
    const Ref<DecalProjector>& projector = runtime.a_Projector[slot++];
    if (!projector) continue;
    Node& box = projector->node;
    box.SetLocalPosition(decal->position);
    box.SetLocalRotation(decal->GetTotalRotation());
    box.SetLocalScale(decal->scale);
    projector->uv1RectangleIndex = decal->decalIndex;
    projector->vertexColor = decal->GetDecalColor();
    // The projector's picture, colour and placement are set by now, so the update sees them
    // together.
    runtime.UpdateProjector(projector);
  }
}

// Fills the fields alone: no update runs and the record is not written. What is already built
// keeps its look until an update or a setter runs, while wheels created later take their rim,
// width, profile and size from here.
void CarModificationBuilder::StartFrom(const CarSaveData& stock) {
  bodyColor_ = ReadColorText(stock.bodyColor);
  chromeMatte_ = stock.chromeMatte;
  metallic_ = stock.metallic;
  selectedFrontRim_ = Whole(stock.rims.x);
  selectedRearRim_ = Whole(stock.rims.y);
  selectedFrontBrakeDisk_ = Whole(stock.diskBrakes.x);
  selectedRearBrakeDisk_ = Whole(stock.diskBrakes.y);
  selectedFrontTire_ = Whole(stock.tires.x);
  selectedRearTire_ = Whole(stock.tires.y);
  frontRimColor_ = ReadColorText(stock.frontRimColor);
  rearRimColor_ = ReadColorText(stock.rearRimColor);
  frontWheelWidth_ = Whole(stock.wheelWidth.x);
  rearWheelWidth_ = Whole(stock.wheelWidth.y);
  frontProfile_ = Whole(stock.profile.x);
  rearProfile_ = Whole(stock.profile.y);
  frontRimSize_ = Whole(stock.rimSize.x);
  rearRimSize_ = Whole(stock.rimSize.y);
  frontWheelCamber_ = stock.wheelCamber.x;
  rearWheelCamber_ = stock.wheelCamber.y;
  carMass_ = stock.carMass;
  frontAntiHorRoll_ = Whole(stock.antiHorRoll.x);
  rearAntiHorRoll_ = Whole(stock.antiHorRoll.y);
  frontSuspensionStiffness_ = Whole(stock.suspensionStiffness.x);
  rearSuspensionStiffness_ = Whole(stock.suspensionStiffness.y);
  frontSuspensionDamping_ = Whole(stock.suspensionDamping.x);
  rearSuspensionDamping_ = Whole(stock.suspensionDamping.y);
  sticker_ = stock.sticker;
  stickerSize_ = stock.stickerSize;
  enableSkin_ = stock.enableSkin;
}

void CarModificationBuilder::SaveDefaultCarSaveData() const {
  // Writes the record as it is now, with the changes the setters have made to it; without a record
  // it does nothing.
  if (saveData_) CarSaveData::SaveDefaultCar(*saveData_);
}

// ---- Setters ----

#define TAVIX_SETTER(Type, name, field, write, ...) \
  void CarModificationBuilder::name(Type value) {   \
    name##_ = value;                                \
    if (saveData_) saveData_->field = write;        \
    __VA_ARGS__;                                    \
  }
// In a paired record field, x is the front axle and y the rear, both kept as floats even where the
// setter takes an int. The setter stores its own field before the update runs, because the updates
// read the fields and not the argument.
#define TAVIX_FRONT(Type, name, field, ...) TAVIX_SETTER(Type, name, field.x, static_cast<float>(value), __VA_ARGS__)
#define TAVIX_REAR(Type, name, field, ...) TAVIX_SETTER(Type, name, field.y, static_cast<float>(value), __VA_ARGS__)

// Without a record the car still changes, but the change is kept only in the field. The sticker
// setter renews the size as well, because the sign of the sticker decides whether the size counts.
// The bumper flags are stored as 1 or 0, which ApplySaveData turns back into a bool.
TAVIX_SETTER(Color, bodyColor, bodyColor, WriteColorText(value), UpdateBodyColor())
TAVIX_SETTER(bool, chromeMatte, chromeMatte, value, UpdateChromeMatte())
TAVIX_SETTER(float, metallic, metallic, value, UpdateMetallic())
TAVIX_SETTER(int, sticker, sticker, value, UpdateSticker(), UpdateStickerSize())
TAVIX_SETTER(float, stickerSize, stickerSize, value, UpdateStickerSize())
TAVIX_SETTER(Color, underlightColor, underlightColor, WriteColorText(value, true), UpdateUnderlightColor())
TAVIX_SETTER(bool, underlightPulse, underlightPulse, value, UpdateUnderlightPulse())
TAVIX_SETTER(bool, underlightPolice, underlightPolice, value, UpdateUnderlightPolice())
TAVIX_SETTER(Color, glassColor, glassColor, WriteColorText(value), UpdateGlassColor())
TAVIX_SETTER(Color, smokeColor, smokeColor, WriteColorText(value), UpdateSmokeColor())
TAVIX_SETTER(Color, frontRimColor, frontRimColor, WriteColorText(value), UpdateRimColor())
TAVIX_SETTER(Color, rearRimColor, rearRimColor, WriteColorText(value), UpdateRimColor())
TAVIX_FRONT(int, selectedFrontRim, rims, UpdateRims())
TAVIX_REAR(int, selectedRearRim, rims, UpdateRims())
TAVIX_FRONT(int, selectedFrontBrakeDisk, diskBrakes, UpdateBrakeDisks())
TAVIX_REAR(int, selectedRearBrakeDisk, diskBrakes, UpdateBrakeDisks())
TAVIX_FRONT(int, selectedFrontTire, tires, UpdateTires())
TAVIX_REAR(int, selectedRearTire, tires, UpdateTires())
TAVIX_FRONT(float, frontWheelCamber, wheelCamber, UpdateWheelCamber())
TAVIX_REAR(float, rearWheelCamber, wheelCamber, UpdateWheelCamber())
TAVIX_FRONT(float, frontSuspension, suspension, UpdateSuspension())
TAVIX_REAR(float, rearSuspension, suspension, UpdateSuspension())
TAVIX_FRONT(int, frontWheelWidth, wheelWidth, UpdateWheelWidth())
TAVIX_REAR(int, rearWheelWidth, wheelWidth, UpdateWheelWidth())
TAVIX_FRONT(int, frontProfile, profile, UpdateProfile())
TAVIX_REAR(int, rearProfile, profile, UpdateProfile())
TAVIX_FRONT(int, frontRimSize, rimSize, UpdateRimSize())
TAVIX_REAR(int, rearRimSize, rimSize, UpdateRimSize())
TAVIX_FRONT(int, frontAntiHorRoll, antiHorRoll, UpdateAntiHorRoll())
TAVIX_REAR(int, rearAntiHorRoll, antiHorRoll, UpdateAntiHorRoll())
TAVIX_SETTER(int, carMass, carMass, value, UpdateCarMass())
TAVIX_FRONT(int, frontSuspensionStiffness, suspensionStiffness, UpdateSuspensionStiff())
TAVIX_REAR(int, rearSuspensionStiffness, suspensionStiffness, UpdateSuspensionStiff())
TAVIX_FRONT(int, frontSuspensionDamping, suspensionDamping, UpdateSuspensionDamp())
TAVIX_REAR(int, rearSuspensionDamping, suspensionDamping, UpdateSuspensionDamp())
TAVIX_SETTER(float, traction, traction, value, UpdateTraction())
TAVIX_SETTER(float, sidewaySlip, sidewaySlip, value, UpdateSidewaySlip())
TAVIX_FRONT(float, frontTrackWidth, trackWidth, UpdateTrackWidth())
TAVIX_REAR(float, rearTrackWidth, trackWidth, UpdateTrackWidth())
TAVIX_SETTER(std::string, licenseString, licenseString, value, StartRoutine(RebuildPlatesNextFrame()))
TAVIX_SETTER(Color, frontGlassColor, frontGlassTextColor, WriteColorText(value),
             FrontGlassText ? FrontGlassText->SetColor(value) : void())
TAVIX_SETTER(Color, rearGlassColor, rearGlassTextColor, WriteColorText(value),
             RearGlassText ? RearGlassText->SetColor(value) : void())
TAVIX_SETTER(bool, enableSkin, enableSkin, value, UpdateCarSkin())
TAVIX_SETTER(bool, frontBumperActive, bumperActive.x, value ? 1.f : 0.f, StartRoutine(ShowBumpersLater()))
TAVIX_SETTER(bool, rearBumperActive, bumperActive.y, value ? 1.f : 0.f, StartRoutine(ShowBumpersLater()))

#undef TAVIX_SETTER
#undef TAVIX_FRONT
#undef TAVIX_REAR

namespace {

/// Offensive words masked, shaped for a right-to-left reader. A record from another player may hold any text: only
/// as much as the garage lets a player type is shown.
void ShowGlassText(const Ref<GlassText>& text, const std::string& typed) {
  if (!text) return;
  // The text is cut first, then masked, then shaped. The filter has to see the words as they were
  // typed, so the shaping for display comes last.
  const std::string shown = Utf8::First(typed, LongestGlassText);
  text->Show(shown.empty() ? std::string() : Arabic::ToDisplay(ProfanityFilter::ReplaceProfanity(shown)));
}

}  // namespace

// The field and the record keep the full text as typed; the cut, the masking and the shaping touch
// only what is drawn on the glass.
void CarModificationBuilder::FrontGlassString(std::string value) {
  FrontGlassString_ = value;
  if (saveData_) saveData_->FrontGlassText = value;
  ShowGlassText(FrontGlassText, value);
}

void CarModificationBuilder::RearGlassString(std::string value) {
  RearGlassString_ = value;
  if (saveData_) saveData_->RearGlassText = value;
  ShowGlassText(RearGlassText, value);
}

// ---- Paint, glass, smoke and the underlight ----

void CarModificationBuilder::UpdateBodyColor() {
  // OnWake fills this list. Before that the loop does nothing, but the setter has still kept the
  // colour in its field.
  for (const MaterialPtr& paint : bodyPaintMaterials) paint->color = bodyColor_;
}

void CarModificationBuilder::UpdateChromeMatte() {
  for (const MaterialPtr& paint : bodyPaintMaterials) paint->gloss = chromeMatte_ ? ChromeGloss : MatteGloss;
}

void CarModificationBuilder::UpdateMetallic() {
  for (const MaterialPtr& paint : bodyPaintMaterials) paint->metallic = metallic_;
}

void CarModificationBuilder::UpdateSticker() {
  // The record's name comes first, because a node may be renamed once a player drives it, and the
  // texture would then not be found under the node's name.
  const std::string name = saveData_ ? saveData_->name : node.name;
  // A negative sticker means the car's stock texture: -1 loads "DefaultSkins/" with the car's
  // name, and 4 loads "Stickers/4".
  const TexturePtr texture = TextureAt(sticker_ < 0 ? "DefaultSkins/" + name : "Stickers/" + std::to_string(sticker_));
  for (const MaterialPtr& paint : bodyPaintMaterials) {
    paint->texture = texture;
    paint->textureUse = Material::TextureUse::Overlay;
  }
}

void CarModificationBuilder::UpdateStickerSize() {
  // The stock texture is drawn to fit the body, so it stays at scale 1 whatever size was chosen;
  // the size applies from sticker 0 upwards.
  const Vec2 scale = sticker_ < 0 ? Vec2(1) : Vec2(stickerSize_);
  for (const MaterialPtr& paint : bodyPaintMaterials) paint->textureScale = scale;
}

void CarModificationBuilder::UpdateCarSkin() {
  // The marker is removed so that a police car finds the same skin as the plain one:
  // "Police_Skin_5" loads "Skins/Skin_5". When the skin is off and no sticker is chosen, it loads
  // "DefaultSkins/Police_Skin_5".
  const std::string name = WithoutPolice(saveData_ ? saveData_->name : node.name);
  // Other cars have no skin to switch, so they keep the texture that UpdateSticker gave them.
  if (name.find("Skin_") == std::string::npos && name.find("Premium_") == std::string::npos) return;
  if (enableSkin_) {
    const TexturePtr skin = TextureAt("Skins/" + name);
    for (const MaterialPtr& paint : bodyPaintMaterials) {
      paint->texture = skin;
      paint->textureScale = Vec2(1);
    }
  } else if (sticker_ >= 0) {
    // The skin replaced both the texture and its scale, so both are restored when it is switched
    // off.
    UpdateSticker();
    UpdateStickerSize();
  } else {
    // Under its own name, so that a police car keeps its markings.
    const TexturePtr stock = TextureAt("DefaultSkins/" + (saveData_ ? saveData_->name : node.name));
    for (const MaterialPtr& paint : bodyPaintMaterials) {
      paint->texture = stock;
      paint->textureScale = Vec2(1);
    }
  }
}

// The alpha is a share of the template's own: 0.5 on a window of 0.4 gives 0.2. It is worked out
// from the stored opacity and not from the present colour, so repeated calls do not fade the glass
// further.
void CarModificationBuilder::UpdateGlassColor(float alpha) {
  // The template's tint says how see-through the windows are; the record gives only their colour.
  if (glassMaterial) glassMaterial->color = glassColor_.WithAlpha(glassOpacity_ * alpha);
}

void CarModificationBuilder::UpdateSmokeColor() {
  if (!carController) return;
  for (const Ref<VKT_WheelCollider>& wheel : carController->allWheelColliders) {
    // A wheel that has no smoke yet is passed over, and the colour stays in the field for a later
    // call. Where there are several particle systems, only the first is coloured.
    if (!wheel || wheel->Particles().empty() || !wheel->Particles().front()) continue;
    wheel->Particles().front()->startColor = smokeColor_;
  }
}

void CarModificationBuilder::smokeRainbowColor(bool value) {
  smokeRainbowColor_ = value;
  if (saveData_) saveData_->smokeRainbowColor = value;
  // Puts the chosen colour back before the cycler is switched, so that turning the rainbow off
  // does not leave the smoke at whatever colour the cycle had reached.
  UpdateSmokeColor();
  if (!carController) return;
  for (const Ref<VKT_WheelCollider>& wheel : carController->allWheelColliders) {
    if (!wheel || wheel->Particles().empty() || !wheel->Particles().front()) continue;
    // RebuildWheelsNextFrame adds the cyclers; a wheel that does not have one yet is skipped.
    if (const Ref<RainbowTireColor> cycler = wheel->Particles().front()->node.Find<RainbowTireColor>()) {
      cycler->SetIsEnabled(value);
    }
  }
}

void CarModificationBuilder::UpdateUnderlightColor() {
  if (!underlight) return;
  underlight->color = underlightColor_;
  underlight->Redraw();
}

void CarModificationBuilder::UpdateUnderlightPulse() {
  if (underlight) underlight->pulsing = underlightPulse_;
}

void CarModificationBuilder::UpdateUnderlightPolice() {
  if (underlight) underlight->police = underlightPolice_;
}

// ---- Wheels ----

Template CarModificationBuilder::RimAt(int index) const { return Resources::LoadTemplate(PathAt(rimPaths, index)); }

// Pairs each visible wheel with its collider and leaves out a pair that lacks either half. The
// pointers own nothing, so the list is meant to be used at once and not kept.
std::vector<std::pair<TireSizeC*, VKT_WheelCollider*>> CarModificationBuilder::Wheels() const {
  std::vector<std::pair<TireSizeC*, VKT_WheelCollider*>> wheels;
  if (!carController) return wheels;
  const VKT_CarControllerV3& car = *carController;
  const auto add = [&](const Ref<TireSizeC>& tire, const Ref<VKT_WheelCollider>& collider) {
    if (tire && collider) wheels.emplace_back(&*tire, &*collider);
  };
  add(frontLeftTire, car.FrontLeftWheelCollider);
  add(frontRightTire, car.FrontRightWheelCollider);
  add(rearLeftTire, car.RearLeftWheelCollider);
  add(rearRightTire, car.RearRightWheelCollider);
  for (std::size_t i = 0; i < extraRearTires.size() && i < car.ExtraRearWheelsCollider.size(); ++i) {
    add(extraRearTires[i], car.ExtraRearWheelsCollider[i]);
  }
  return wheels;
}

void CarModificationBuilder::CreateWheel(Node& spawnPoint, Ref<TireSizeC>& tire, VKT_WheelCollider& wheelCollider) {
  // The models show their face toward +x, so a left wheel is turned half round.
  const bool left = node.PointToLocal(spawnPoint.Position()).x < 0;
  // The side is measured in the car's own space, so it does not depend on where the car stands or
  // which way it faces.
  Node& holder = spawnPoint.AddChild("wheelsch", {}, left ? Euler(0, 180, 0) : Quat());
  TireSizeC& built = holder.Add<TireSizeC>();
  // Rear wheels are first built from the front values too. UpdateRims, UpdateWheelWidth,
  // UpdateProfile and UpdateRimSize give them their own afterwards.
  built.rimModel = RimAt(selectedFrontRim_);
  built.width = frontWheelWidth_;
  built.profile = frontProfile_;
  built.rimsize = frontRimSize_;
  built.tireOffset = 1;
  tire = built;
  ModifyWheel(built, wheelCollider);
}

void CarModificationBuilder::ModifyWheel(TireSizeC& tire, VKT_WheelCollider& wheelCollider) {
  tire.CreateWheel();
  // Taken after the build, so that the physics wheel has the radius of the tire just made. With an
  // old radius the car would seem to float above the road or sink into it.
  wheelCollider.node.Get<WheelCollider>().radius = tire.radiusOfTire;
}

// The rim colours, the disk and tire textures and the camber are laid on again after the rebuild.
// None of these four updates may call this method in turn, or the calls would not end.
void CarModificationBuilder::ModifyAllWheels() {
  for (const auto& [tire, collider] : Wheels()) ModifyWheel(*tire, *collider);
  UpdateRimColor();
  UpdateBrakeDisks();
  UpdateTires();
  UpdateWheelCamber();
}

void CarModificationBuilder::UpdateRims() {
  const Template front = RimAt(selectedFrontRim_), rear = RimAt(selectedRearRim_);
  for (const Ref<TireSizeC>& tire : {frontLeftTire, frontRightTire}) {
    if (tire) tire->rimModel = front;
  }
  for (const Ref<TireSizeC>& tire : {rearLeftTire, rearRightTire}) {
    if (tire) tire->rimModel = rear;
  }
  // Extra axles follow the right rear wheel.
  for (const Ref<TireSizeC>& tire : extraRearTires) {
    if (tire) tire->rimModel = rearRightTire ? rearRightTire->rimModel : rear;
  }
  ModifyAllWheels();
}

namespace {

/// The first renderer's first material, shared by the others, so both wheels of an axle always match.
MaterialPtr ShareMaterial(const std::vector<Ref<Node>>& parts) {
  MaterialPtr shared;
  for (const Ref<Node>& part : parts) {
    // Missing parts are passed over, so the first wheel that has a renderer with a material
    // supplies it for the rest. The result is null when none has one.
    if (!part) continue;
    const Ref<MeshRenderer> renderer = part->FindInChildren<MeshRenderer>(Search::All);
    if (!renderer || renderer->materials.empty()) continue;
    if (!shared) {
      shared = renderer->OwnMaterial(0);
    } else {
      renderer->materials[0] = shared;
    }
  }
  return shared;
}

// A missing tire becomes an empty entry, which ShareMaterial skips.
template <class Part>
std::vector<Ref<Node>> PartsOf(const std::vector<Ref<TireSizeC>>& tires, Part part) {
  std::vector<Ref<Node>> parts;
  for (const Ref<TireSizeC>& tire : tires) parts.push_back(tire ? part(*tire) : Ref<Node>());
  return parts;
}

}  // namespace

// Though const, this has an effect: asking for the material makes both front rims share it, so a
// colour set on the result shows on both.
MaterialPtr CarModificationBuilder::FrontRimMaterial() const {
  return ShareMaterial(PartsOf({frontLeftTire, frontRightTire}, [](TireSizeC& tire) { return tire.rim; }));
}

// The extra axles are included, so a car with six wheels has one rim material for all four at the
// back.
MaterialPtr CarModificationBuilder::RearRimMaterial() const {
  std::vector<Ref<TireSizeC>> rear{rearLeftTire, rearRightTire};
  rear.insert(rear.end(), extraRearTires.begin(), extraRearTires.end());
  return ShareMaterial(PartsOf(rear, [](TireSizeC& tire) { return tire.rim; }));
}

void CarModificationBuilder::UpdateRimColor() {
  if (const MaterialPtr front = FrontRimMaterial()) front->color = frontRimColor_;
  if (const MaterialPtr back = RearRimMaterial()) back->color = rearRimColor_;
}

void CarModificationBuilder::UpdateBrakeDisks() {
  const auto diskOf = [](TireSizeC& tire) { return tire.disk; };
  const auto hasDisk = [](const Ref<TireSizeC>& tire) { return tire && tire->disk; };
  // An axle is textured only when both of its main wheels have a disk; an extra rear wheel without
  // one is left out and does not hold back the others.
  if (hasDisk(frontLeftTire) && hasDisk(frontRightTire)) {
    if (const MaterialPtr front = ShareMaterial(PartsOf({frontLeftTire, frontRightTire}, diskOf))) {
      front->texture = TextureAt(PathAt(brakeDiskPaths, selectedFrontBrakeDisk_));
    }
  }
  if (hasDisk(rearLeftTire) && hasDisk(rearRightTire)) {
    std::vector<Ref<TireSizeC>> rear{rearLeftTire, rearRightTire};
    for (const Ref<TireSizeC>& tire : extraRearTires) {
      if (hasDisk(tire)) rear.push_back(tire);
    }
    if (const MaterialPtr back = ShareMaterial(PartsOf(rear, diskOf))) {
      back->texture = TextureAt(PathAt(brakeDiskPaths, selectedRearBrakeDisk_));
    }
  }
}

void CarModificationBuilder::UpdateTires() {
  const auto tireOf = [](TireSizeC& tire) { return tire.model1; };
  if (const MaterialPtr front = ShareMaterial(PartsOf({frontLeftTire, frontRightTire}, tireOf))) {
    front->texture = TextureAt(PathAt(tirePaths, selectedFrontTire_));
  }
  // Missing wheels may stay in this list, since ShareMaterial skips them.
  std::vector<Ref<TireSizeC>> rear{rearLeftTire, rearRightTire};
  rear.insert(rear.end(), extraRearTires.begin(), extraRearTires.end());
  if (const MaterialPtr back = ShareMaterial(PartsOf(rear, tireOf))) {
    back->texture = TextureAt(PathAt(tirePaths, selectedRearTire_));
  }
}

void CarModificationBuilder::UpdateWheelCamber() {
  if (!carController) return;
  VKT_CarControllerV3& car = *carController;
  for (const Ref<VKT_WheelCollider>& wheel : {car.FrontLeftWheelCollider, car.FrontRightWheelCollider}) {
    if (wheel) wheel->camber = frontWheelCamber_;
  }
  for (const Ref<VKT_WheelCollider>& wheel : {car.RearLeftWheelCollider, car.RearRightWheelCollider}) {
    if (wheel) wheel->camber = rearWheelCamber_;
  }
  // Both lists limit the loop, so a collider that has no entry among the extra tires keeps its
  // camber.
  for (std::size_t i = 0; i < extraRearTires.size() && i < car.ExtraRearWheelsCollider.size(); ++i) {
    if (car.ExtraRearWheelsCollider[i]) car.ExtraRearWheelsCollider[i]->camber = rearWheelCamber_;
  }
  // The controller holds its own copy of the two angles, so they are set there as well as on the
  // wheels.
  car.frontCamber = frontWheelCamber_;
  car.rearCamber = rearWheelCamber_;
}

namespace {

/// Calls `set` with each physics wheel and whether it is a front one.
template <class Set>
void ForEachPhysicsWheel(const VKT_CarControllerV3& car, Set set) {
  // The caller gets the physics component, not the game's wheel around it. Extra axles count as
  // rear ones, and missing wheels are skipped.
  for (const Ref<VKT_WheelCollider>& wheel : {car.FrontLeftWheelCollider, car.FrontRightWheelCollider}) {
    if (wheel) set(wheel->node.Get<WheelCollider>(), true);
  }
  for (const Ref<VKT_WheelCollider>& wheel : {car.RearLeftWheelCollider, car.RearRightWheelCollider}) {
    if (wheel) set(wheel->node.Get<WheelCollider>(), false);
  }
  for (const Ref<VKT_WheelCollider>& wheel : car.ExtraRearWheelsCollider) {
    if (wheel) set(wheel->node.Get<WheelCollider>(), false);
  }
}

}  // namespace

// Sets both axles whichever setter called it. This does no harm, since the other axle's field
// still holds its last value; the stiffness and damping updates work the same way.
void CarModificationBuilder::UpdateSuspension() {
  if (!carController) return;
  ForEachPhysicsWheel(*carController, [&](WheelCollider& wheel, bool front) {
    wheel.suspensionDistance = front ? frontSuspension_ : rearSuspension_;
  });
}

void CarModificationBuilder::UpdateSuspensionStiff() {
  if (!carController) return;
  ForEachPhysicsWheel(*carController, [&](WheelCollider& wheel, bool front) {
    wheel.suspensionSpring.spring = static_cast<float>(front ? frontSuspensionStiffness_ : rearSuspensionStiffness_);
  });
}

void CarModificationBuilder::UpdateSuspensionDamp() {
  if (!carController) return;
  ForEachPhysicsWheel(*carController, [&](WheelCollider& wheel, bool front) {
    wheel.suspensionSpring.damper = static_cast<float>(front ? frontSuspensionDamping_ : rearSuspensionDamping_);
  });
}

void CarModificationBuilder::UpdateWheelWidth() {
  // The shape changes only on a car with all four main wheels. On any other the new value stays in
  // the field and the record without being shown; profile and rim size follow the same rule.
  if (!frontLeftTire || !frontRightTire || !rearLeftTire || !rearRightTire) return;
  frontLeftTire->width = frontRightTire->width = frontWheelWidth_;
  rearLeftTire->width = rearRightTire->width = rearWheelWidth_;
  for (const Ref<TireSizeC>& tire : extraRearTires) {
    if (tire) tire->width = rearWheelWidth_;
  }
  ModifyAllWheels();
}

void CarModificationBuilder::UpdateProfile() {
  if (!frontLeftTire || !frontRightTire || !rearLeftTire || !rearRightTire) return;
  // Only the numbers change here; the tires take their new shape when ModifyAllWheels builds them
  // again below.
  frontLeftTire->profile = frontRightTire->profile = frontProfile_;
  rearLeftTire->profile = rearRightTire->profile = rearProfile_;
  for (const Ref<TireSizeC>& tire : extraRearTires) {
    if (tire) tire->profile = rearProfile_;
  }
  ModifyAllWheels();
}

void CarModificationBuilder::UpdateRimSize() {
  if (!frontLeftTire || !frontRightTire || !rearLeftTire || !rearRightTire) return;
  frontLeftTire->rimsize = frontRightTire->rimsize = frontRimSize_;
  rearLeftTire->rimsize = rearRightTire->rimsize = rearRimSize_;
  for (const Ref<TireSizeC>& tire : extraRearTires) {
    if (tire) tire->rimsize = rearRimSize_;
  }
  ModifyAllWheels();
}

void CarModificationBuilder::UpdateTrackWidth() {
  // The controller gets the new widths first, then the wheels are rebuilt.
  if (carController) carController->UpdateTrackWidth(frontTrackWidth_, rearTrackWidth_);
  ModifyAllWheels();
}

void CarModificationBuilder::UpdateAntiHorRoll() {
  if (!carController) return;
  // In a drag race outside the menu the controller keeps the roll values it has, while the field
  // and the record still take the new ones. In the menu they are applied even when the game type
  // is a drag race.
  if (GameInstance::Instance && GameInstance::Instance->gameType == GameType::DRAG_RACE && !InMainMenu()) return;
  carController->antiRollFrontHorizontal = static_cast<float>(frontAntiHorRoll_);
  carController->antiRollRearHorizontal = static_cast<float>(rearAntiHorRoll_);
}

void CarModificationBuilder::UpdateCarMass() {
  if (carController && carController->rigid) carController->rigid->mass = static_cast<float>(carMass_);
}

void CarModificationBuilder::UpdateTraction() {
  if (carController) carController->tractionHelperStrength = traction_;
}

void CarModificationBuilder::UpdateSidewaySlip() {
  if (!carController) return;
  // Only this local value is limited; the field and the record keep what was given. Past 1 the
  // curves would break down: at 2 the sideways asymptote slip would be 0, below its peak at 0.45.
  const float s = std::clamp(sidewaySlip_, 0.f, 1.f);
  // More slip moves the peak further out and lowers the grip after it. From 0 to 1 the forward
  // peak goes from 0.2 to 0.25, its asymptote from 1 to 0.8, and the grip left there from 1 to
  // 0.75.
  const WheelFrictionCurve forward = SlipCurve(0.2f + 0.05f * s, 1 - 0.2f * s, 1 - 0.25f * s);
  // Sideways the change is larger: the peak goes from 0.25 to 0.35 and the asymptote from 1 to
  // 0.5. At 0.5 they are 0.3 and 0.75, with 0.875 of the grip left.
  const WheelFrictionCurve sideways = SlipCurve(0.25f + 0.1f * s, 1 - 0.5f * s, 1 - 0.25f * s);
  for (const Ref<VKT_WheelCollider>& wheel : carController->allWheelColliders) {
    if (!wheel) continue;
    wheel->forwardFrictionCurve = forward;
    wheel->sidewaysFrictionCurve = sideways;
  }
}

// ---- Plates and bumpers ----

void CarModificationBuilder::UpdateLicenses() { StartRoutine(RebuildPlatesNextFrame()); }

// Each canvas is a world canvas on the plate's place on the body; the plate widget is sized to fill it.
Routine CarModificationBuilder::RebuildPlatesNextFrame() {
  // The text is read after the wait, so several changes within one frame all build the plate for
  // the last of them.
  co_await NextFrame();
  for (const Ref<Node>& canvas : {backCanvas, frontCanvas}) {
    if (!canvas) continue;
    canvas->SetActive(true);
    // The old plate goes first, or each change of the text would leave another plate on the
    // canvas.
    for (const Ref<Node>& old : canvas->Children()) old->Destroy();
    const Template asset = LicenseBase::GetLicenseFromResources(licenseString_);
    const Ref<Node> copy = asset ? asset.Create(*canvas) : Ref<Node>{};
    const Ref<LicenseBase> plate = copy ? copy->Find<LicenseBase>() : Ref<LicenseBase>{};
    // When no plate can be made for this text, the canvas stays without a new one and the loop
    // goes on to the other canvas.
    if (!plate) continue;
    plate->ScaleToFitCar();
    copy->SetLocalPosition({});
    copy->SetLocalRotation({});
    plate->SetLicensePlate(licenseString_);
    // Worked out after the text is set. Both canvases carry the same text, and the last plate
    // built gives the value that is kept.
    licensePlateValue = plate->CalculateValue();
    // The country's scale shapes the plate; the canvas then stretches that shape over the place on the body.
    const Ref<UiRect> area = canvas->Find<UiRect>(), face = copy->Find<UiRect>();
    if (!area || !face) continue;
    const Vec2 size = face->size;
    face->Place(Vec2(0.5f), {}, size);
    const Vec2 shown = size * Vec2(copy->LocalScale());
    // A plate without width or height would mean dividing by zero below, so the canvas keeps its
    // old size and scale.
    if (shown.x <= 0 || shown.y <= 0) continue;
    // The room is the canvas's size times its scale, which the next two steps keep the same. Take
    // a canvas of 200 by 50 at scale 0.01, which covers 2 by 0.5, and a plate shown at 200 by 100.
    // The canvas becomes 200 by 100 at scales 0.01 and 0.005, still 2 by 0.5, so repeated rebuilds
    // do not make it grow or shrink.
    const Vec2 room = area->size * Vec2(canvas->LocalScale());
    area->size = shown;
    canvas->SetLocalScale({room.x / shown.x, room.y / shown.y, canvas->LocalScale().z});
  }
}

// Fits both bumpers from their fields, so the order in which the two setters were called does not
// matter.
void CarModificationBuilder::UpdateBumpers() {
  if (frontBumper) frontBumper->Fit(frontBumperActive_);
  if (rearBumper) rearBumper->Fit(rearBumperActive_);
}

Routine CarModificationBuilder::ShowBumpersLater() {
  // The flags are read after the wait. When both setters run together, each starts its own
  // routine, and both routines fit the same final state.
  co_await Frames(2);
  UpdateBumpers();
}

}  // namespace tavix
