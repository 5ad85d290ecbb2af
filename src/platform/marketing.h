// Push messages, the social network and install attribution. On a desktop each call is only recorded in the log.
// Answers arrive on the main thread with the frame's service events.
#pragma once

#include <string>
#include <string_view>

#include "platform/event.h"

namespace tavix {

struct PushMessage {
  std::string body, data;
};

class PushService {
 public:
  struct Listener {
    /// Called once, with this installation's registration token. It is a secret: keep it out of the log.
    Handler<const std::string&> tokenReceived;
    Handler<const PushMessage&> received;
    Handler<const PushMessage&> opened;
  };

  static void Initialize(std::string_view applicationId, Listener listener);
};

class SocialNetwork {
 public:
  static bool IsInitialized();
  static void Initialize(Handler<> done);
  static bool IsLoggedIn();
  static void ReportActivation();
  /// The link that led to this installation; empty when there was none.
  static void FetchDeferredLink(Handler<const std::string&> result);
};

class Attribution {
 public:
  struct Purchase {
    float revenue = 0;
    std::string currencyCode, orderId, productId, purchaseToken, purchaseType;
  };

  static void Initialize(std::string_view campaignName, bool debugMode);
  // Both do nothing before Initialize.
  static void TrackAction(std::string_view actionName);
  static void TrackPurchase(const Purchase& purchase);
};

}  // namespace tavix
