/*
 * Repairs a car record in place, so that its part indices fit the builder's tables and its checked
 * numbers are usable. CheckCarRecord passes the fields to a small checker, which leaves a good
 * value alone and otherwise logs and replaces it. Stock values are copied without a check of their
 * own, so the stock record must already be sound.
 */
#include "game/vehicle/builder/record_check.h"

#include <cmath>

#include "game/vehicle/builder/car_modification_builder.h"
#include "platform/log.h"

namespace tavix {
namespace {

struct Checker {
  const std::string& car;

  // The finite and sign tests come before the cast, because converting NaN or -1 to an unsigned
  // type is undefined. The cast drops a fraction only for the comparison: with 20 rims, 19.5
  // passes and stays 19.5, while 20 becomes 0.
  void Index(float& value, std::size_t count, const char* field) const {
    if (std::isfinite(value) && value >= 0 && static_cast<std::size_t>(value) < count) return;
    Log::Warning("Car {}: {} {} is no part, so it becomes 0", car, field, value);
    value = 0;
  }
  // The upper limit is inclusive, and infinity fails even when no limit is given. With `positive`
  // and a limit of 5, 5 passes, while 0 and 5.1 become stock.
  void Number(float& value, float stock, const char* field, bool positive = false, float most = Infinity) const {
    if (std::isfinite(value) && (!positive || value > 0) && value <= most) return;
    Log::Warning("Car {}: {} {} becomes the stock {}", car, field, value, stock);
    value = stock;
  }
  // The halves are judged separately, so a bad x does not cost the record a good y.
  void Pair(Vec2& value, Vec2 stock, const char* field, bool positive = false, float most = Infinity) const {
    Number(value.x, stock.x, field, positive, most);
    Number(value.y, stock.y, field, positive, most);
  }
};

}  // namespace

void CheckCarRecord(CarSaveData& record, const CarSaveData& stock) {
  const Checker check{record.name};
  using Builder = CarModificationBuilder;
  // Pointers, so that a replacement lands in the record and not in a copy.
  for (float* rim : {&record.rims.x, &record.rims.y}) check.Index(*rim, Builder::rimPaths.size(), "rim");
  for (float* disk : {&record.diskBrakes.x, &record.diskBrakes.y}) {
    check.Index(*disk, Builder::brakeDiskPaths.size(), "brake disk");
  }
  for (float* tire : {&record.tires.x, &record.tires.y}) check.Index(*tire, Builder::tirePaths.size(), "tyre");
  check.Number(record.metallic, stock.metallic, "metallic");
  check.Number(record.stickerSize, stock.stickerSize, "sticker size");
  check.Pair(record.wheelCamber, stock.wheelCamber, "camber");
  // Sizes far past any car's would make wheels that the physics cannot hold.
  check.Pair(record.suspension, stock.suspension, "suspension", true, 5);
  check.Pair(record.wheelWidth, stock.wheelWidth, "wheel width", false, 2000);
  check.Pair(record.profile, stock.profile, "profile", false, 200);
  check.Pair(record.rimSize, stock.rimSize, "rim size", true, 60);
  check.Pair(record.antiHorRoll, stock.antiHorRoll, "anti-roll");
  check.Pair(record.suspensionStiffness, stock.suspensionStiffness, "spring");
  check.Pair(record.suspensionDamping, stock.suspensionDamping, "damper");
  check.Number(record.traction, stock.traction, "traction");
  check.Number(record.sidewaySlip, stock.sidewaySlip, "sideways slip");
  check.Pair(record.trackWidth, stock.trackWidth, "track width");
  check.Pair(record.bumperActive, stock.bumperActive, "bumpers");
  // 200000 itself still passes; 0 and 200001 both take the stock mass.
  if (record.carMass <= 0 || record.carMass > 200000) {
    Log::Warning("Car {}: mass {} becomes the stock {}", record.name, record.carMass, stock.carMass);
    record.carMass = stock.carMass;
  }
}

}  // namespace tavix
