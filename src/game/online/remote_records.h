// The records that travel as JSON text in the key-value configuration. Their Arabic is as typed. A list of texts is
// indexed by language, English first, and the operator may have left it shorter than that.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/records/time_stamp.h"
#include "platform/fields.h"

namespace tavix {

/// A timed set of offers, or the starter pack.
struct RemoteOffers {
  struct OfferDetails {
    bool IsBestDeal = false;
    int Price = 0;  ///< Whole dollars.
    int BlueAmount = 0;
    int GoldAmount = 0;
    std::string ProductId;
    RECORD_FIELDS(OfferDetails, IsBestDeal, Price, BlueAmount, GoldAmount, ProductId)
  };

  std::string OfferId;
  std::string EN_Title, AR_Title;
  std::vector<OfferDetails> Offers;
  JDateTime EndTime;

  bool TimedOut() const { return EndTime.value < Clock::NowMs(); }

  RECORD_FIELDS(RemoteOffers, OfferId, EN_Title, AR_Title, Offers, EndTime)
};

struct DailyGiftsConfig {
  struct GiftConfig {
    int GoldCoins = 0, BlueCoins = 0, BailTickets = 0;
    RECORD_FIELDS(GiftConfig, GoldCoins, BlueCoins, BailTickets)
  };

  std::int64_t ResetDuration = 10'800'000;  ///< Milliseconds until the first gift can be collected again.
  std::vector<std::string> NotificationTitles{""}, NotificationBodies{""};
  std::vector<GiftConfig> Gifts;
  RECORD_FIELDS(DailyGiftsConfig, ResetDuration, NotificationTitles, NotificationBodies, Gifts)
};

/// Whether the main menu offers to remove ads after an interstitial, and under which title.
struct RemoveAdsPopupConfig {
  std::string ArText, EnText;
  bool Active = false;
  RECORD_FIELDS(RemoveAdsPopupConfig, ArText, EnText, Active)
};

/// The prompt that comes before the device's own question about tracking.
struct IDFAPopUp {
  std::vector<std::string> Title, Message, AcceptButton, DenyButton;
  std::string RewardId;
  bool IsRewarded = false;
  int Reward = 0;
  RECORD_FIELDS(IDFAPopUp, Title, Message, AcceptButton, DenyButton, RewardId, IsRewarded, Reward)
};

}  // namespace tavix
