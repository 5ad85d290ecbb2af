// The walk through the garage for a player who has no car yet: screens that explain, three free slots, the store's
// free cars, and once a car is taken, the garage closes and the account registration is offered.
#pragma once

#include <vector>

#include "platform/node.h"

namespace tavix {

class GaragePanel;

class GarageTutorial : public Component {
 public:
  static inline Ref<GarageTutorial> Instance;
  static constexpr const char* SeenFlag = "SeenGarageTutorial";
  /// The screen on which the player picks a car in the store; the one after it, and the last.
  static constexpr int StoreScreen = 6, BoughtScreen = 7, LastScreen = 8;
  /// The coin balance set on the way, in coins: at the start and after the slots, as a gift, for the store, and the
  /// balance kept afterwards.
  static constexpr int StartCoins = 0, GiftCoins = 75000, StoreCoins = 5000, KeptCoins = 5000;
  static constexpr int TutorialSlots = 3;
  /// After the last screen, when the account panels are offered.
  static constexpr float LoginDelay = 0.2f;

  int currentScreen = 0;
  std::vector<Ref<Node>> screens;
  Ref<Node> droneButton, charactersButton;
  /// What catches touches over the garage, but for the store screen.
  Ref<Node> blocker;
  /// The garage's controls that the store screen leaves out: only the store's tiles and its buy button remain.
  std::vector<Ref<Node>> hiddenInStore;
  Ref<GaragePanel> panel;

  /// A player who owns no car and has not been through it yet.
  static bool IsNewPlayer();
  bool IsRunning() const { return running_; }

  /// Starts at the first screen, unless it is running already.
  void StartTutorial();
  void Next();
  void UpdateUI();
  void ShowLogin();
  /// A loaded profile: a player still new starts again at the first screen; any other leaves it at once.
  void OnProfileLoaded();

 private:
  void OnWake() override;
  void OnDestroy() override;

  void Finish();
  /// Leaves tutorial mode: the top bar, the back key and the buttons are given back.
  void Leave();
  void SetCoins(int coins);
  /// Between the garage and the account's panel the menu takes no input.
  static void HoldMenu(bool held);
  void ShowStoreControls(bool shown);

  bool running_ = false;
  /// The walk's own back action, which does nothing: while it stands the menu is not bare, and what waits for a
  /// bare menu (the news, the offer) waits for the walk.
  std::uint64_t backMark_ = 0;
};

}  // namespace tavix
