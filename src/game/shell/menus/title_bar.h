// The bar across the top of the main menu: a title, the back button and the three currency counters, which roll to a
// new balance. The store's canvas has copies of the counters, which the bar keeps equal to its own.
#pragma once

#include <string>

#include "platform/node.h"

namespace tavix {

class Image;
class Text;
enum class Currency;

/// The number a counter shows on the frame after `shown`: 40 % nearer the balance, or the balance itself once it is
/// within 10.
int NextCounterValue(int shown, int balance);

class TitleBar : public Component {
 public:
  static inline Ref<TitleBar> Instance;

  Ref<Text> title;
  Ref<Image> TitleBarBackground;
  Ref<Node> currenciesHolder;
  Ref<Text> coins, premiumCoins, bailTickets;
  Ref<Text> iAPCoins, iAPPremiumCoins, iAPBailTickets;
  Ref<Node> backButton;
  Ref<Node> startPanelButtons;
  /// The start panel's name and motto, at the top left where the back button comes in a language read from the left.
  Ref<Node> startPanelBrand;
  Ref<Node> inAppPurchaseButton;

  /// `title` is a key of the translation table; the empty key shows none. The start panel's bar is see-through.
  void ShowTitleBar(std::string title, bool showCoins, bool isStartPanel);
  void HideTitleBar() { node.SetActive(false); }
  /// Rolls each counter to its balance.
  void UpdateCoins();
  void UpdateText();
  void UpdateBackButton();
  void TutorialVisibility();
  /// Presses back, as the bar's own button does.
  void BackButton();

  bool IsInTutorial() const { return isInTutorial_; }
  void SetInTutorial(bool inTutorial);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

  Routine RollCounter(Currency currency);
  bool& IsUpdating(Currency currency);

  bool isInTutorial_ = false;
  bool startPanel_ = false;  ///< The bar shows over the start panel.
  std::string titleKey_;
  bool isUpdatingCoins_ = false, isUpdatingPremiumCoins_ = false, isUpdatingBailTickets_ = false;
};

}  // namespace tavix
