// Reminders that the device shows later: the next daily gift, an impounded car that is free again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/node.h"

namespace tavix {

class NotificationManager : public Component {
 public:
  static constexpr const char* DefaultChannelId = "default_channel";
  static constexpr const char* DailyGiftsChannelId = "daily_gifts_reminder_channel";

  static inline Ref<NotificationManager> Instance;

  /// The texts are in typing order, and the time in milliseconds since 1970 UTC. An empty channel or icon is the
  /// default.
  void SendNotification(std::string title, std::string body, std::int64_t deliveryTime,
                        std::optional<int> badgeNumber = {}, bool reschedule = false, std::string channelId = {},
                        std::string smallIcon = {}, std::string largeIcon = {});

 private:
  void OnWake() override;
};

}  // namespace tavix
