// Local notifications. Pending ones survive a restart; on a desktop they are shown when due while the game runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fields.h"

namespace tavix {

struct NotificationChannel {
  /// How much the device makes of its notifications.
  enum class Style { None = 0, NoSound = 2, Default = 3, PopUp = 4 };
  /// What the locked screen shows of them.
  enum class Privacy { Secret = -1, Private = 0, Public = 1 };

  std::string id, name, description;
  bool canShowBadge = true, enableLights = true, enableVibration = true;
  bool highPriority = false;
  Style style = Style::Default;
  Privacy lockScreenVisibility = Privacy::Private;
  std::vector<std::int64_t> vibrationPattern;  ///< Milliseconds off and on in turn; empty for the device's own.
};

struct Notification {
  std::string title, body;  ///< As typed.
  std::string channelId;
  std::int64_t deliveryTime = 0;  ///< Milliseconds since 1970 UTC.
  std::string smallIcon, largeIcon;
  int badgeNumber = 0;      ///< 0 is none.
  bool reschedule = false;  ///< For a device that clears the game's notifications whenever it is opened.

  RECORD_FIELDS(Notification, title, body, channelId, deliveryTime, smallIcon, largeIcon, badgeNumber, reschedule)
};

class Notifications {
 public:
  static void Initialize(std::vector<NotificationChannel> channels);
  /// Throws for a channel that was not registered.
  static void Schedule(Notification notification);
  /// Soonest first.
  static const std::vector<Notification>& Pending();

  /// For the screen that shows them: takes the oldest notification that is due off the list.
  static std::optional<Notification> TakeDue();
};

}  // namespace tavix
