#include "script/state.h"

#include "game/shell/records/encryption.h"
#include "game/shell/records/player_settings.h"
#include "game/shell/records/player_stats.h"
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

}  // namespace

std::string StateAsJson(const std::string& subject) {
  if (subject == "scene") return PrintJson(Scene::Name());
  if (subject == "player") return StoredRecord(PlayerStats::PLAYER_STATS_KEY, true);
  if (subject == "settings") return StoredRecord(PlayerSettings::Key, false);
  // No scene of the game holds a car of the player's yet.
  if (subject == "car") return "null";
  throw Failure("print takes player, settings, scene or car, not " + subject);
}

}  // namespace tavix::script
