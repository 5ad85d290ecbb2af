/*
 * Answers the `print` command by turning part of the game's state into one line of JSON. The
 * player's record and the settings come from what is stored in Preferences, not from the objects
 * in memory, while the scene and the car are read live. Nothing here changes the game or runs a
 * frame, so the answer describes the moment after the last frame.
 */
#include "script/state.h"

#include <cmath>

#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_settings.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/input/driving_hud.h"
#include "game/vehicle/test_drive/test_drive.h"
#include "platform/audio.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/scene.h"
#include "script/driver.h"

namespace tavix::script {
namespace {

/// The record as it is stored, on one line; null while nothing is stored.
std::string StoredRecord(std::string_view key, bool enciphered) {
  if (!Preferences::Has(key)) return "null";
  std::optional<std::string> text = Preferences::GetText(key);
  if (enciphered) text = Encryption::Decrypt(*text);
  // A text that is missing after deciphering becomes a discarded value, just like one that does
  // not parse, so both end in the same Failure.
  const Json json = text ? ParseJson(*text) : Json(Json::value_t::discarded);
  if (json.is_discarded()) throw Failure(fmt::format("the stored \"{}\" cannot be read", key));
  return PrintJson(json);
}

/// The player's own car, or null when the open scene has none; on a map, with the play's totals so far.
std::string OwnCarAsJson() {
  // The places are tried in turn, each one only if those before it gave no car: the test drive,
  // the local player on a map, then the drag race. The singletons are tested first because they
  // may be null in the open scene.
  Ref<VKT_CarControllerV3> car = TestDrive::OwnCar();
  if (!car && GameManager::Instance && GameManager::Instance->LocalPlayer) {
    car = GameManager::Instance->LocalPlayer->FindInChildren<VKT_CarControllerV3>();
  }
  if (!car && DR_CarDashboard::Instance && DR_CarDashboard::Instance->playerCar) {
    car = DR_CarDashboard::Instance->playerCar->CarScript;
  }
  if (!car) return "null";
  const Vec3 position = car->node.Position();
  // Rounded in double to one decimal, which keeps the output short: 83.46 becomes 834.6, then 835,
  // then 83.5.
  Json json{{"speed", std::round(car->speed * 10.0) / 10},
            {"gear", DrivingHud::GearText(*car)},
            {"drifting", car->driftingNow},
            {"engineRunning", car->engineRunning},
            {"driveMode", car->straight},
            {"nitro", std::round(car->NoS * 10.0) / 10},
            {"position", {{"x", position.x}, {"y", position.y}, {"z", position.z}}},
            {"heading", car->node.EulerAngles().y}};
  // The volume is read through turboSound, so a car without one has no "turbo" key at all. A
  // script's reader must expect it to be absent.
  if (car->turboSound)
    json["turbo"] = {{"boost", std::round(car->turboBoost * 10.0) / 10},
                     {"volume", std::round(car->turboSound->volume * 1000.0) / 1000}};
  if (const Ref<CarDashboard> hud = CarDashboard::Instance) {
    // The coins are held enciphered in the totals, unlike the two counts below.
    json["coins"] = Encryption::DecryptInt(hud->totals.coins);
    json["driftPoints"] = hud->totals.driftPoints;
    json["flips"] = hud->totals.flips;
  }
  return PrintJson(json);
}

}  // namespace

std::string StateAsJson(const std::string& subject) {
  // Printed as a JSON string, so the name comes out in quotes.
  if (subject == "scene") return PrintJson(Scene::Name());
  if (subject == "player") return StoredRecord(PlayerStats::PLAYER_STATS_KEY, true);
  if (subject == "settings") return StoredRecord(PlayerSettings::Key, false);
  if (subject == "car") return OwnCarAsJson();
  throw Failure("print takes player, settings, scene or car, not " + subject);
}

}  // namespace tavix::script
