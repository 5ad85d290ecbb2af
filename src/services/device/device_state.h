// Stand-ins for the services that a phone has and a desktop lacks. This is all their state: the platform headers work
// on it, screens show it, and a test may steer it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/device.h"
#include "platform/in_app_store.h"
#include "platform/marketing.h"
#include "platform/notifications.h"

namespace tavix::services {

struct TestStore {
  std::optional<StoreStartFailure> startFailure;  ///< Set it to make initialising fail.

  InAppStore::Listener listener;
  std::vector<StoreProduct> products;
  bool starting = false, initialized = false;
  std::optional<StoreProduct> offered;
};

struct HouseAds {
  bool noFill = false;  ///< Set it to make every load fail.
  float interstitialSeconds = 5, rewardedSeconds = 8;

  Ads::Listener listener;
  std::set<AdKind> loaded;
  std::deque<AdSheet::Showing> fullScreen;  ///< The first is on screen.
  bool bannerVisible = false;

  void Advance(float realSeconds);
};

struct NotificationList {
  std::vector<NotificationChannel> channels;
  std::vector<Notification> pending;
};

struct PermissionRequest {
  Permission permission;
  Handler<PermissionState> answered;
};

struct MarketingRecord {
  PushService::Listener push;
  bool socialInitialized = false, attributionInitialized = false;
  std::vector<std::string> calls;  ///< As logged.
};

class DeviceState {
 public:
  TestStore store;
  HouseAds ads;
  NotificationList notifications;
  std::deque<PermissionRequest> permissionRequests;  ///< The first is being asked.
  MarketingRecord marketing;
  bool startsPrograms = false;      ///< Whether links and shared files really go to the desktop's opener.
  std::vector<std::string> opened;  ///< Those links and files.

  /// Puts an answer off until the next DeliverEvents.
  void Later(std::function<void()> answer) { answers_.push_back(std::move(answer)); }
  /// Once a frame.
  void DeliverEvents(float realSeconds);

 private:
  std::vector<std::function<void()>> answers_;
};

DeviceState& TheDevice();

/// A random text that is made on first use and kept in the preferences under `key`.
std::string LastingRandomId(std::string_view key);
/// The key that the device's id is made from, for proving it. Never shown.
inline std::string DeviceKey() { return LastingRandomId("device key"); }
std::string RandomId();

}  // namespace tavix::services
