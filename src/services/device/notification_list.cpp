/*
 * Keeps scheduled notifications ordered by delivery time and writes the list to the preferences
 * whenever one is added or taken, so that it outlives the process. Initialize must come first: it
 * sets the channels that Schedule checks against and loads the stored list. TakeDue hands out one
 * notification per call, so a caller repeats it until it returns nothing.
 */
#include <stdexcept>

#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/time.h"
#include "services/device/device_state.h"

namespace tavix {
namespace {

constexpr std::string_view PendingKey = "device notifications";

services::NotificationList& List() { return services::TheDevice().notifications; }

void StorePending() { Preferences::SetText(PendingKey, ToJson(List().pending)); }

}  // namespace

void Notifications::Initialize(std::vector<NotificationChannel> channels) {
  if (!List().channels.empty()) throw std::logic_error("Notifications are initialised already");
  List().channels = std::move(channels);
  // Text that does not parse leaves the pending list as it was.
  if (auto stored = FromJson<std::vector<Notification>>(Preferences::GetText(PendingKey))) {
    List().pending = std::move(*stored);
  }
}

void Notifications::Schedule(Notification notification) {
  auto& [channels, pending] = List();
  if (std::ranges::count(channels, notification.channelId, &NotificationChannel::id) == 0) {
    throw std::logic_error("There is no notification channel " + notification.channelId);
  }
  // Equal times keep the order of scheduling: with 100, 200, 200 pending, a new 200 goes in at
  // index 3. TakeDue looks only at the front and so depends on this order.
  const auto place = std::ranges::upper_bound(pending, notification.deliveryTime, {}, &Notification::deliveryTime);
  pending.insert(place, std::move(notification));
  StorePending();
}

const std::vector<Notification>& Notifications::Pending() { return List().pending; }

std::optional<Notification> Notifications::TakeDue() {
  auto& pending = List().pending;
  if (pending.empty() || pending.front().deliveryTime > Clock::NowMs()) return std::nullopt;
  Notification due = std::move(pending.front());
  pending.erase(pending.begin());
  // Stored before the notification is handed out, so that a restart does not bring it back.
  StorePending();
  return due;
}

}  // namespace tavix
