#include "game/shell/notification_manager.h"

#include "platform/notifications.h"
#include "platform/settings.h"

namespace tavix {

void NotificationManager::SendNotification(std::string title, std::string body, std::int64_t deliveryTime,
                                           std::optional<int> badgeNumber, bool reschedule, std::string channelId,
                                           std::string smallIcon, std::string largeIcon) {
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
  if (Instance) return Destroy();
  Instance = this;
  node.KeepAcrossScenes();
  Notifications::Initialize({{DefaultChannelId, "Default Game Channel", "Generic notifications"},
                             {DailyGiftsChannelId, "Daily Gifts Channel", "Daily Gifts reminder channel"}});
}

}  // namespace tavix
