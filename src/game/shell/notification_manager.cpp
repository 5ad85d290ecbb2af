/*
 * Hands reminders to the platform's scheduler and sets up the two channels they can go out on. The
 * first component to wake becomes the shared Instance, outlives scene changes and initializes the
 * platform side; one that wakes while it exists destroys itself. Sending keeps no state here: it
 * fills in what the caller left out and passes one request on.
 */
#include "game/shell/notification_manager.h"

#include "platform/notifications.h"
#include "platform/settings.h"

namespace tavix {

void NotificationManager::SendNotification(std::string title, std::string body, std::int64_t deliveryTime,
                                           std::optional<int> badgeNumber, bool reschedule, std::string channelId,
                                           std::string smallIcon, std::string largeIcon) {
  // Each text is tested for emptiness before it is moved, so the choice of default sees the intact
  // value. An absent badge number goes out as 0.
  Notifications::Schedule({
      .title = std::move(title),
      .body = std::move(body),
      .channelId = channelId.empty() ? DefaultChannelId : std::move(channelId),
      .deliveryTime = deliveryTime,
      .smallIcon = smallIcon.empty() ? Settings::Text("notifications.small_icon") : std::move(smallIcon),
      .largeIcon = largeIcon.empty() ? Settings::Text("notifications.large_icon") : std::move(largeIcon),
      .badgeNumber = badgeNumber.value_or(0),
      .reschedule = reschedule,
  });
}

void NotificationManager::OnWake() {
  // Leaves before the initialization below, so a duplicate does not set up the channels again.
  if (Instance) return Destroy();
  Instance = this;
  node.KeepAcrossScenes();
  // Both with a badge, lights and vibration, of ordinary importance, kept private on a locked screen.
  using Channel = NotificationChannel;
  const auto channel = [](const char* id, const char* name, const char* description) {
    return Channel{.id = id,
                   .name = name,
                   .description = description,
                   .canShowBadge = true,
                   .enableLights = true,
                   .enableVibration = true,
                   .highPriority = false,
                   .style = Channel::Style::Default,
                   .lockScreenVisibility = Channel::Privacy::Private};
  };
  Notifications::Initialize({channel(DefaultChannelId, "Default Game Channel", "Generic notifications"),
                             channel(DailyGiftsChannelId, "Daily Gifts Channel", "Daily Gifts reminder channel")});
}

}  // namespace tavix
