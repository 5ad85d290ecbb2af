#include "script/state.h"

#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_settings.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/controller/vkt_car_controller.h"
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
  const Json json = text ? ParseJson(*text) : Json(Json::value_t::discarded);
  if (json.is_discarded()) throw Failure(fmt::format("the stored \"{}\" cannot be read", key));
  return PrintJson(json);
}

/// The own car: speed in km/h, gear (0 neutral, -1 reverse), whether it drifts, where it is; and the play's totals.
std::string OwnCar() {
  const Ref<GameManager> manager = GameManager::Instance;
  if (!manager || !manager->LocalPlayer) return "null";
  const Ref<VKT_CarControllerV3> car = manager->LocalPlayer->FindInChildren<VKT_CarControllerV3>();
  if (!car) return "null";
  const Vec3 at = car->node.Position();
  Json json{{"speed", car->speed},
            {"gear", car->direction == 1 ? car->currentGear + 1 : -1},
            {"drifting", car->driftingNow},
            {"position", {{"x", at.x}, {"y", at.y}, {"z", at.z}}},
            {"engineRunning", car->engineRunning}};
  if (const Ref<CarDashboard> hud = CarDashboard::Instance) {
    json["coins"] = Encryption::DecryptInt(hud->totals.coins);
    json["driftPoints"] = hud->totals.driftPoints;
    json["flips"] = hud->totals.flips;
  }
  return PrintJson(json);
}

}  // namespace

std::string StateAsJson(const std::string& subject) {
  if (subject == "scene") return PrintJson(Scene::Name());
  if (subject == "player") return StoredRecord(PlayerStats::PLAYER_STATS_KEY, true);
  if (subject == "settings") return StoredRecord(PlayerSettings::Key, false);
  if (subject == "car") return OwnCar();
  throw Failure("print takes player, settings, scene or car, not " + subject);
}

}  // namespace tavix::script
