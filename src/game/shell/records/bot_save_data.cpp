/*
 * Rolls a random look for a computer-driven car, field by field, on a fresh record. Wheel
 * measures, track width and suspension are taken from the car's stock record instead. Fields that
 * are not set here, such as the mass, keep the record's own defaults and not the stock car's
 * values.
 */
#include "game/shell/records/bot_save_data.h"

#include <tuple>

#include "game/vehicle/builder/car_modification_builder.h"
#include "platform/color.h"
#include "platform/random.h"

namespace tavix {
namespace {

constexpr int StickerCount = 13;
// As many as the builder has parts for.
constexpr int RimCount = std::tuple_size_v<decltype(CarModificationBuilder::rimPaths)>;
constexpr int BrakeDiskCount = std::tuple_size_v<decltype(CarModificationBuilder::brakeDiskPaths)>;
constexpr int TireCount = std::tuple_size_v<decltype(CarModificationBuilder::tirePaths)>;
constexpr float UnderlightAlpha = 0.66f;

int Die(int sides) { return Random().Range(0, sides); }
Color AnyColor() { return {Random().Value(), Random().Value(), Random().Value()}; }

/// Any part in front; behind, half the time, the plain one.
Vec2 AnyParts(int count) {
  // The rear roll can also land on 0, so with five parts the rear is plain in 1/2 + 1/2 × 1/5 =
  // 60% of cars. Front and rear are rolled independently.
  const int front = Die(count);
  return Vec2(front, Die(2) != 0 ? Die(count) : 0);
}

}  // namespace

CarSaveData GenerateBotSaveData::GetRandomSaveData(std::string_view carName) {
  CarSaveData car;
  car.bodyColor = AnyColor().ToRgbaText();
  car.chromeMatte = Die(2) == 0;
  car.metallic = Random().Range(0.1f, 0.9f);
  // Half the cars get no sticker, the others an index from 0 to 12.
  car.sticker = Die(2) != 0 ? Die(StickerCount) : -1;
  car.stickerSize = static_cast<float>(Random().Range(2, 7));

  car.frontRimColor = AnyColor().ToRgbaText();
  car.rims = AnyParts(RimCount);
  car.diskBrakes = AnyParts(BrakeDiskCount);
  car.tires = AnyParts(TireCount);
  car.rearRimColor = AnyColor().ToRgbaText();

  const CarSaveData stock = CarSaveData::GetDefaultCar(carName);
  car.wheelWidth = stock.wheelWidth;
  car.profile = stock.profile;
  car.rimSize = stock.rimSize;
  car.trackWidth = stock.trackWidth;
  car.suspension = stock.suspension;

  car.glassColor = AnyColor().ToRgbaText();
  car.smokeRainbowColor = Die(4) == 0;
  car.smokeColor = AnyColor().ToRgbaText();
  const Color underlight = AnyColor();
  // Alpha 0 means off, so about one car in four has a visible underlight.
  car.underlightColor = underlight.WithAlpha(Die(4) == 0 ? UnderlightAlpha : 0).ToRgbaText();
  car.underlightPulse = Die(3) == 1;
  // Pulse wins when both are rolled, so the two effects are never on together; police comes up in
  // 1/3 × 2/3 = 2/9 of cars.
  car.underlightPolice = Die(3) == 1 && !car.underlightPulse;
  return car;
}

}  // namespace tavix
