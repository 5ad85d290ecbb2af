// Tells the marketing-attribution service what players do. Nothing comes back.
#pragma once

#include <string_view>

#include "game/shell/helpers/singleton.h"
#include "platform/marketing.h"

namespace tavix {

class AttributionSDK : public Singleton<AttributionSDK> {
 public:
  void Initialize(std::string_view campaignName, bool debugMode) { Attribution::Initialize(campaignName, debugMode); }
  /// "Finished_Race", "Bought_Car", "Bought_PremiumCar", "Bought_Capacity" or "Bought_Drone".
  void TrackAction(std::string_view actionName) { Attribution::TrackAction(actionName); }
  void TrackPurchaseAndroid(const Attribution::Purchase& purchase) { Attribution::TrackPurchase(purchase); }

 private:
  void OnWake() override { node.KeepAcrossScenes(); }
};

}  // namespace tavix
