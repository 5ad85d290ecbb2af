// The car, drone and driver records, which are read and written alike.
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/driver_save_data.h"
#include "game/shell/records/drone_save_data.h"
#include "game/shell/records/record_file.h"
#include "platform/records.h"
#include "platform/resources.h"

namespace tavix {
namespace {

// Reads the file of that name under Record::DefaultsFolder, unwraps it and parses it. When there
// is no such file the record keeps its default values without a word; when the file is there but
// does not parse, the defaults stay as well and the log says so. The caller gets a usable record
// either way.
template <class Record>
Record StockRecord(std::string_view name) {
  Record record;
  if (const auto bytes = Resources::Load<std::string>(Record::DefaultsFolder + std::string(name))) {
    if (const auto stock = Record::FromJson(UnwrapRecord(*bytes).value_or(""))) {
      record = *stock;
    } else {
      Log::Error("The stock record of {} is damaged", name);
    }
  }
  // Set last, because the assignment from the stock replaces the whole record, name included.
  // SaveDefaultCar and SaveDefaultDrone use this name for the file they write.
  record.name = name;
  return record;
}

}  // namespace

CarSaveData CarSaveData::GetDefaultCar(std::string_view carName) { return StockRecord<CarSaveData>(carName); }
void CarSaveData::SaveDefaultCar(const CarSaveData& saveData) { SaveRecordFile(saveData.name, saveData.ToFileBytes()); }
// The tavix:: prefix is needed: inside the member, a plain FromJson would find the member itself
// and hide the template.
std::optional<CarSaveData> CarSaveData::FromJson(std::string_view text) { return tavix::FromJson<CarSaveData>(text); }
std::string CarSaveData::ToJson() const { return tavix::ToJson(*this); }
std::string CarSaveData::ToFileBytes() const { return WrapRecord(ToJson()); }

void CarSaveData::Copy(const CarSaveData& other) {
  // The assignment overwrites all fields, so this car's own LockedUntil is set aside first and put
  // back after.
  const JDateTime ownImpound = LockedUntil;
  *this = other;
  LockedUntil = ownImpound;
}

DroneSaveData DroneSaveData::GetDefaultDrone(std::string_view droneName) {
  return StockRecord<DroneSaveData>(droneName);
}
void DroneSaveData::SaveDefaultDrone(const DroneSaveData& saveData) {
  SaveRecordFile(saveData.name, saveData.ToFileBytes());
}
std::optional<DroneSaveData> DroneSaveData::FromJson(std::string_view text) {
  return tavix::FromJson<DroneSaveData>(text);
}
std::string DroneSaveData::ToJson() const { return tavix::ToJson(*this); }
std::string DroneSaveData::ToFileBytes() const { return WrapRecord(ToJson()); }

std::optional<DriverSaveData> DriverSaveData::FromJson(std::string_view text) {
  return tavix::FromJson<DriverSaveData>(text);
}
std::string DriverSaveData::ToJson() const { return tavix::ToJson(*this); }

}  // namespace tavix
