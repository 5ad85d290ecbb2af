// The garage's and the test drive's tuning controls, one value of one axle at a time. Wheel parts, sizes, track width
// and camber change the car's working copy alone and go on the bill; the handling values (ride height, anti-roll,
// mass, stiffness, damping, traction, sideways slip) are free: they are written into the stored record as well.
#pragma once

#include <string>

#include "platform/math.h"

namespace tavix {

class CarModificationBuilder;
struct CarSaveData;

enum class Tuning {
  Rim,
  BrakeDisk,
  Tire,
  RimSize,
  WheelWidth,
  Profile,
  Camber,
  TrackWidth,
  Suspension,
  AntiRoll,
  Stiffness,
  Damping,
  Mass,
  Traction,
  SidewaySlip,
};
enum class Axle { Front, Rear, Both };

/// Whether changing it costs nothing.
bool IsHandling(Tuning tuning);
/// The slider's range for this car, as (least, most).
Vec2 TuningRange(const CarModificationBuilder& builder, Tuning tuning);
/// Whether it is one value for the whole car, whichever axle is chosen.
bool IsWholeCar(Tuning tuning);
/// Whether it is chosen from a list of parts, one step at a time.
bool IsPart(Tuning tuning);
/// A value as its slider shows it, with its unit where it has one, in the present language: "1500 kg".
std::string TuningValueText(Tuning tuning, float value);
/// For Both, the front's.
float ReadTuning(const CarModificationBuilder& builder, Tuning tuning, Axle axle);
/// Applies it to the car at once. A value in whole numbers is cut to one, towards zero. A handling value is also
/// written into `stored`, when there is one.
void WriteTuning(CarModificationBuilder& builder, Tuning tuning, Axle axle, float value, CarSaveData* stored);
/// The next part of the list, or the one before, going round at either end. Both axles take the front's next.
void StepPart(CarModificationBuilder& builder, Tuning part, Axle axle, bool next);
/// "3 / 20": the part shown on that axle (the front's for Both), counted from 1, of all there are.
std::string PartLabel(const CarModificationBuilder& builder, Tuning part, Axle axle);
/// The handling of the car's stock record, onto the working copy alone, for the axle chosen; mass, traction and
/// sideways slip always. What then differs from the stored record goes on the bill.
void ResetToStock(CarModificationBuilder& builder, Axle axle);

struct WaznyehPreset;

/// The car's handling under a name, as a preset keeps it.
WaznyehPreset TakePreset(const CarModificationBuilder& builder, std::string name);
/// Puts a preset's handling on the car's working copy alone: unlike the sliders, a preset goes on the bill.
void LoadPreset(CarModificationBuilder& builder, const WaznyehPreset& preset);

}  // namespace tavix
