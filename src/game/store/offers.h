// Timed offers: the bundles that the server publishes with an end time, or a new player's starter pack, and the
// pop-up that shows them as cards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/remote_records.h"
#include "platform/color.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Graphic;
class Text;

/// A new player sees the starter pack for this long after the first start.
inline constexpr std::int64_t StarterPackMs = 3LL * 24 * 3600 * 1000;

/// The stored moment of the menu's first start, milliseconds since 1970 with perhaps a fraction after a ".": the
/// whole milliseconds, or nothing when the text is no such number.
std::optional<std::int64_t> ParseFirstStart(std::string_view text);
/// The starter pack within its days of the first start, else the server's offers, if any.
std::optional<RemoteOffers> ChooseOffers(std::int64_t nowMs, std::int64_t firstStartMs, const RemoteOffers& starterPack,
                                         const std::optional<RemoteOffers>& remote);
/// The offers of this run, with the starter pack's end time counted from the first start. None while that start
/// cannot be read: no fresh starter pack for a record that went astray.
std::optional<RemoteOffers> OffersInForce();

/// "4.99$" for a price of 5.
std::string OfferPriceText(int wholeDollars);
/// "1d 02h 03m 04s".
std::string OfferCountdownText(std::int64_t msLeft);

/// A store button's badge: "25" (or "25%") for a server factor of 0.75 on prices, else "Store" in the language.
std::string DiscountBadgeText(double factor, bool percentage, bool arabic);

/// Advertises the server's discount on a store button. Without one it says "Store", or hides unless it persists.
class DiscountIcon : public Component {
 public:
  Ref<Text> DiscountText;
  bool TextPercentage = false;
  bool IsPersistant = false;

  void UpdateText();

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
};

class Offer : public Component {
 public:
  Ref<Text> Price, BlueCoinsCount, GoldCoinsCount;
  Ref<Button> BuyButton;
  Ref<Node> BestDeal;
  Color NormalColor = Colors::White, BestDealColor = Colors::White;
  std::vector<Ref<Graphic>> ColoredGraphics;

  const RemoteOffers::OfferDetails& OfferDetails() const { return details_; }
  void SetOfferDetails(RemoteOffers::OfferDetails details);

 private:
  void Buy();

  RemoteOffers::OfferDetails details_;
};

class OffersPanel : public Component {
 public:
  static inline Ref<OffersPanel> Instance;

  Template OfferTemplate;  ///< Its root has an Offer.
  Ref<Node> cardsParent;
  Ref<Text> Title, Timer;
  Ref<Button> NotNowButton;
  Ref<Node> popup;  ///< What shows and hides.

  void PopulateOffers(const RemoteOffers& remoteOffers);
  void Show();
  void Show(float delay);
  void Hide();
  bool IsShown() const { return popup && popup->IsActive(); }

 private:
  void OnWake() override;
  Routine Countdown();
  Routine Closing();

  std::optional<RemoteOffers> shown_;
  RoutineHandle countdown_;
  bool closing_ = false;
};

}  // namespace tavix
