/*
 * Maps each Tuning value to the builder property behind it: its range, its text, and how it is
 * read and written for an axle. ReadTuning and WriteTuning hide that some values are whole
 * numbers, some are kept per axle and some belong to the whole car. Stepping parts, resetting and
 * loading presets build on them and pass no stored record, so what they change shows up as a
 * difference from it. Nothing is kept here between calls; the state lives in the builder and its
 * record.
 */
#include "game/garage/tuning.h"

#include <fmt/format.h>

#include <cmath>

#include "game/shell/language/translation.h"
#include "game/shell/records/car_save_data.h"
#include "game/vehicle/builder/car_modification_builder.h"

namespace tavix {
namespace {

// Cuts toward zero and does not round: 17.9 becomes 17.
int Whole(float value) { return static_cast<int>(value); }

// How many choices a wheel part has, from the builder's path lists. Anything that is not a part
// gives 0, which IsPart and StepPart rely on.
int PartCount(Tuning part) {
  switch (part) {
    case Tuning::Rim:
      return static_cast<int>(CarModificationBuilder::rimPaths.size());
    case Tuning::BrakeDisk:
      return static_cast<int>(CarModificationBuilder::brakeDiskPaths.size());
    case Tuning::Tire:
      return static_cast<int>(CarModificationBuilder::tirePaths.size());
    default:
      return 0;
  }
}

}  // namespace

// Decides what the test drive gives for free and what WriteTuning may copy into a stored record. A
// tuning added here also needs a case in the second switch of WriteTuning, or its value never
// reaches that record.
bool IsHandling(Tuning tuning) {
  switch (tuning) {
    case Tuning::Suspension:
    case Tuning::AntiRoll:
    case Tuning::Stiffness:
    case Tuning::Damping:
    case Tuning::Mass:
    case Tuning::Traction:
    case Tuning::SidewaySlip:
      return true;
    default:
      return false;
  }
}

// One value for the car, with no front and rear: ReadTuning and WriteTuning ignore the axle for
// these three.
bool IsWholeCar(Tuning tuning) {
  return tuning == Tuning::Mass || tuning == Tuning::Traction || tuning == Tuning::SidewaySlip;
}

// A part whose path list is empty counts as no part.
bool IsPart(Tuning tuning) { return PartCount(tuning) > 0; }

// Lowest value in x, highest in y. Parts run over their indices, so 12 rims give 0 to 11; the
// other ranges are the limits of this car's builder.
Vec2 TuningRange(const CarModificationBuilder& builder, Tuning tuning) {
  const ModificationLimts& limits = builder.modificationLimts;
  switch (tuning) {
    case Tuning::Rim:
      return {0, static_cast<float>(CarModificationBuilder::rimPaths.size() - 1)};
    case Tuning::BrakeDisk:
      return {0, static_cast<float>(CarModificationBuilder::brakeDiskPaths.size() - 1)};
    case Tuning::Tire:
      return {0, static_cast<float>(CarModificationBuilder::tirePaths.size() - 1)};
    case Tuning::RimSize:
      return limits.rimSize;
    case Tuning::WheelWidth:
      return limits.wheelWidth;
    case Tuning::Profile:
      return limits.profile;
    case Tuning::Camber:
      return limits.camber;
    case Tuning::TrackWidth:
      return limits.trackWidth;
    case Tuning::Suspension:
      return limits.suspension;
    case Tuning::AntiRoll:
      return limits.antiHorRoll;
    case Tuning::Stiffness:
      return limits.suspensionStiffness;
    case Tuning::Damping:
      return limits.suspensionDamping;
    case Tuning::Mass:
      return limits.carMass;
    case Tuning::Traction:
      return limits.traction;
    case Tuning::SidewaySlip:
      return limits.sidewaySlip;
  }
  // Reached only by a value that has no case above.
  return {0, 1};
}

std::string TuningValueText(Tuning tuning, float value) {
  // Rounds to two decimals, and {:g} then drops trailing zeros: 0.8512 becomes "0.85" and 17
  // becomes "17". It keeps six significant digits.
  const std::string number = fmt::format("{:g}", std::round(value * 100) / 100);
  switch (tuning) {
    case Tuning::Suspension:
    case Tuning::TrackWidth:
      return Localized(number + " m", number + " م");
    case Tuning::Stiffness:
    case Tuning::AntiRoll:
      return Localized(number + " N/m", number + " نيوتن/م");
    case Tuning::Damping:
      return Localized(number + " N·s/m", number + " نيوتن·ث/م");
    case Tuning::Mass:
      return Localized(number + " kg", number + " كغ");
    case Tuning::RimSize:
      return Localized(number + " in", number + " إنش");
    case Tuning::WheelWidth:
      return Localized(number + " mm", number + " مم");
    case Tuning::Profile:
      return number + "%";
    case Tuning::Camber:
      return number + "°";
    // Parts, traction and sideway slip have no unit and show the bare number.
    default:
      return number;
  }
}

// Gives every tuning as a float so that one slider type can show them all. Axle::Both reads the
// front, so a rear that differs does not show under that choice.
float ReadTuning(const CarModificationBuilder& b, Tuning tuning, Axle axle) {
  const bool rear = axle == Axle::Rear;
  switch (tuning) {
    case Tuning::Rim:
      return static_cast<float>(rear ? b.selectedRearRim() : b.selectedFrontRim());
    case Tuning::BrakeDisk:
      return static_cast<float>(rear ? b.selectedRearBrakeDisk() : b.selectedFrontBrakeDisk());
    case Tuning::Tire:
      return static_cast<float>(rear ? b.selectedRearTire() : b.selectedFrontTire());
    case Tuning::RimSize:
      return static_cast<float>(rear ? b.rearRimSize() : b.frontRimSize());
    case Tuning::WheelWidth:
      return static_cast<float>(rear ? b.rearWheelWidth() : b.frontWheelWidth());
    case Tuning::Profile:
      return static_cast<float>(rear ? b.rearProfile() : b.frontProfile());
    case Tuning::Camber:
      return rear ? b.rearWheelCamber() : b.frontWheelCamber();
    case Tuning::TrackWidth:
      return rear ? b.rearTrackWidth() : b.frontTrackWidth();
    case Tuning::Suspension:
      return rear ? b.rearSuspension() : b.frontSuspension();
    case Tuning::AntiRoll:
      return static_cast<float>(rear ? b.rearAntiHorRoll() : b.frontAntiHorRoll());
    case Tuning::Stiffness:
      return static_cast<float>(rear ? b.rearSuspensionStiffness() : b.frontSuspensionStiffness());
    case Tuning::Damping:
      return static_cast<float>(rear ? b.rearSuspensionDamping() : b.frontSuspensionDamping());
    case Tuning::Mass:
      return static_cast<float>(b.carMass());
    case Tuning::Traction:
      return b.traction();
    case Tuning::SidewaySlip:
      return b.sidewaySlip();
  }
  return 0;
}

// Writes through the builder's properties, for both axles when given Axle::Both. With a stored
// record, a handling value is then copied into it as well; for any other tuning that record is
// left alone, so the change stays billable.
void WriteTuning(CarModificationBuilder& b, Tuning tuning, Axle axle, float value, CarSaveData* stored) {
  const bool front = axle != Axle::Rear, rear = axle != Axle::Front;
  const int whole = Whole(value);
  // Calls the setter of each chosen axle, front first, with the same value; whole-number
  // properties are passed the cut value, the others the float.
  const auto both = [&](auto setFront, auto setRear, auto given) {
    if (front) (b.*setFront)(given);
    if (rear) (b.*setRear)(given);
  };
  using B = CarModificationBuilder;
  // The builder's getters and setters share their names, so each cast picks the overload that
  // takes a value.
  switch (tuning) {
    case Tuning::Rim:
      both(static_cast<void (B::*)(int)>(&B::selectedFrontRim), static_cast<void (B::*)(int)>(&B::selectedRearRim),
           whole);
      break;
    case Tuning::BrakeDisk:
      both(static_cast<void (B::*)(int)>(&B::selectedFrontBrakeDisk),
           static_cast<void (B::*)(int)>(&B::selectedRearBrakeDisk), whole);
      break;
    case Tuning::Tire:
      both(static_cast<void (B::*)(int)>(&B::selectedFrontTire), static_cast<void (B::*)(int)>(&B::selectedRearTire),
           whole);
      break;
    case Tuning::RimSize:
      both(static_cast<void (B::*)(int)>(&B::frontRimSize), static_cast<void (B::*)(int)>(&B::rearRimSize), whole);
      break;
    case Tuning::WheelWidth:
      both(static_cast<void (B::*)(int)>(&B::frontWheelWidth), static_cast<void (B::*)(int)>(&B::rearWheelWidth),
           whole);
      break;
    case Tuning::Profile:
      both(static_cast<void (B::*)(int)>(&B::frontProfile), static_cast<void (B::*)(int)>(&B::rearProfile), whole);
      break;
    case Tuning::Camber:
      both(static_cast<void (B::*)(float)>(&B::frontWheelCamber), static_cast<void (B::*)(float)>(&B::rearWheelCamber),
           value);
      break;
    case Tuning::TrackWidth:
      both(static_cast<void (B::*)(float)>(&B::frontTrackWidth), static_cast<void (B::*)(float)>(&B::rearTrackWidth),
           value);
      break;
    case Tuning::Suspension:
      both(static_cast<void (B::*)(float)>(&B::frontSuspension), static_cast<void (B::*)(float)>(&B::rearSuspension),
           value);
      break;
    case Tuning::AntiRoll:
      both(static_cast<void (B::*)(int)>(&B::frontAntiHorRoll), static_cast<void (B::*)(int)>(&B::rearAntiHorRoll),
           whole);
      break;
    case Tuning::Stiffness:
      both(static_cast<void (B::*)(int)>(&B::frontSuspensionStiffness),
           static_cast<void (B::*)(int)>(&B::rearSuspensionStiffness), whole);
      break;
    case Tuning::Damping:
      both(static_cast<void (B::*)(int)>(&B::frontSuspensionDamping),
           static_cast<void (B::*)(int)>(&B::rearSuspensionDamping), whole);
      break;
    case Tuning::Mass:
      b.carMass(whole);
      break;
    case Tuning::Traction:
      b.traction(value);
      break;
    case Tuning::SidewaySlip:
      b.sidewaySlip(value);
      break;
  }
  if (!stored || !IsHandling(tuning) || !b.saveData()) return;
  // The builder wrote its record normalised; the stored one takes the same value of the same axle alone, so that a
  // billed change of another value stays on the bill.
  const CarSaveData& edited = *b.saveData();
  // Front is x and rear is y. With a stored suspension of (0.10, 0.12), setting the rear to 0.15
  // leaves the stored pair at (0.10, 0.15), even if the car's front has been changed in the
  // meantime.
  const auto pair = [&](Vec2 CarSaveData::* field) {
    if (front) (stored->*field).x = (edited.*field).x;
    if (rear) (stored->*field).y = (edited.*field).y;
  };
  switch (tuning) {
    case Tuning::Suspension:
      pair(&CarSaveData::suspension);
      break;
    case Tuning::AntiRoll:
      pair(&CarSaveData::antiHorRoll);
      break;
    case Tuning::Stiffness:
      pair(&CarSaveData::suspensionStiffness);
      break;
    case Tuning::Damping:
      pair(&CarSaveData::suspensionDamping);
      break;
    case Tuning::Mass:
      stored->carMass = edited.carMass;
      break;
    case Tuning::Traction:
      stored->traction = edited.traction;
      break;
    case Tuning::SidewaySlip:
      stored->sidewaySlip = edited.sidewaySlip;
      break;
    default:
      break;
  }
}

// Moves to the neighbouring part and wraps at both ends: with 5 parts, next from 4 gives 0 and
// previous from 0 gives 4. The early return for an empty list also keeps the remainder below from
// dividing by zero.
void StepPart(CarModificationBuilder& b, Tuning part, Axle axle, bool next) {
  const int count = PartCount(part);
  if (count == 0) return;
  // Both axles go on from the front's part, so that a rear that differed is brought in line.
  const int current = static_cast<int>(ReadTuning(b, part, axle == Axle::Rear ? Axle::Rear : Axle::Front));
  const int stepped = next ? (current + 1) % count : (current <= 0 ? count - 1 : current - 1);
  WriteTuning(b, part, axle, static_cast<float>(stepped), nullptr);
}

std::string PartLabel(const CarModificationBuilder& b, Tuning part, Axle axle) {
  // Indices start at 0 and the label at 1, so index 0 of 12 reads "1 / 12". Under Axle::Both it
  // names the front's part.
  return std::to_string(static_cast<int>(ReadTuning(b, part, axle)) + 1) + " / " + std::to_string(PartCount(part));
}

// Puts handling back to the values of the default car of the same name. Wheel parts, sizes, camber
// and track width stay as they are.
void ResetToStock(CarModificationBuilder& b, Axle axle) {
  if (!b.saveData()) return;
  const CarSaveData stock = CarSaveData::GetDefaultCar(b.saveData()->name);
  // Each axle has its own stock value, so the two are written separately, and an axle that is not
  // chosen keeps its tuning.
  const auto pair = [&](Tuning tuning, Vec2 value) {
    if (axle != Axle::Rear) WriteTuning(b, tuning, Axle::Front, value.x, nullptr);
    if (axle != Axle::Front) WriteTuning(b, tuning, Axle::Rear, value.y, nullptr);
  };
  pair(Tuning::AntiRoll, stock.antiHorRoll);
  pair(Tuning::Suspension, stock.suspension);
  pair(Tuning::Stiffness, stock.suspensionStiffness);
  pair(Tuning::Damping, stock.suspensionDamping);
  // These belong to the whole car and are reset under any choice of axle.
  b.carMass(stock.carMass);
  b.traction(stock.traction);
  b.sidewaySlip(stock.sidewaySlip);
}

// Takes the handling of both axles from the builder's record, so unpaid parts and sizes never
// enter a preset. The builder must already hold a record.
WaznyehPreset TakePreset(const CarModificationBuilder& b, std::string name) {
  WaznyehPreset preset;
  preset.Name = std::move(name);
  const CarSaveData& record = *b.saveData();
  preset.antiHorRoll = record.antiHorRoll;
  preset.carMass = record.carMass;
  preset.suspensionStiffness = record.suspensionStiffness;
  preset.suspensionDamping = record.suspensionDamping;
  preset.traction = record.traction;
  preset.sidewaySlip = record.sidewaySlip;
  preset.suspension = record.suspension;
  return preset;
}

// Applies a preset to both axles, whichever one the panel has selected. Passing no stored record
// leaves that record as it was.
void LoadPreset(CarModificationBuilder& b, const WaznyehPreset& preset) {
  const auto pair = [&b](Tuning tuning, Vec2 value) {
    // Written axle by axle because a preset may hold different values for front and rear;
    // Axle::Both would give both the same one.
    WriteTuning(b, tuning, Axle::Front, value.x, nullptr);
    WriteTuning(b, tuning, Axle::Rear, value.y, nullptr);
  };
  pair(Tuning::AntiRoll, preset.antiHorRoll);
  pair(Tuning::Stiffness, preset.suspensionStiffness);
  pair(Tuning::Damping, preset.suspensionDamping);
  pair(Tuning::Suspension, preset.suspension);
  // The axle has no effect on mass.
  WriteTuning(b, Tuning::Mass, Axle::Both, static_cast<float>(preset.carMass), nullptr);
  // Exactly as kept: a stored 0.85 stays 0.85.
  b.traction(preset.traction);
  b.sidewaySlip(preset.sidewaySlip);
}

}  // namespace tavix
