#include "script/state.h"

#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/scene.h"
#include "script/driver.h"

namespace tavix::script {
namespace {

/// A stored record as it was saved, or null when there is none that reads as JSON.
std::string Stored(std::string_view key, bool enciphered) {
  const std::string text = Preferences::GetText(key);
  const std::optional<std::string> clear = enciphered ? Encryption::Decrypt(text) : text;
  if (!clear || clear->empty()) return "null";
  const Json json = ParseJson(*clear);
  return json.is_discarded() ? "null" : PrintJson(json);
}

}  // namespace

std::string StateAsJson(const std::string& subject) {
  if (subject == "scene") return PrintJson(Scene::Name());
  if (subject == "player") return Stored(PlayerStats::PLAYER_STATS_KEY, true);
  if (subject == "settings") return Stored("player settings", false);
  throw Failure("there is no " + subject + " to print");
}

}  // namespace tavix::script
