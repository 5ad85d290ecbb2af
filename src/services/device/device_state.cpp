/*
 * Holds the process's one device state, passes on its waiting events, and makes random ids, which
 * last when they are stored in the preferences.
 */
#include "services/device/device_state.h"

#include "platform/crypto.h"
#include "platform/preferences.h"

namespace tavix::services {

void DeviceState::DeliverEvents(float realSeconds) {
  ads.Advance(realSeconds);
  // The list is emptied before the loop, so an answer that queues another does not disturb the
  // iteration.
  for (const auto& answer : std::exchange(answers_, {})) Guarded(answer);
}

DeviceState& TheDevice() {
  static DeviceState device;
  return device;
}

std::string LastingRandomId(std::string_view key) {
  std::string id = Preferences::GetText(key);
  if (id.empty()) Preferences::SetText(key, id = RandomId());
  return id;
}

std::string RandomId() { return crypto::ToHex(crypto::RandomBytes(16)); }

}  // namespace tavix::services
