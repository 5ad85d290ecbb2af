// The main menu's word that the selected car is impounded: a countdown to its release, and two ways out early, a
// rewarded video that takes an hour and a half off and a blue coin that frees it at once.
#pragma once

#include <cstdint>
#include <string>

#include "game/shell/records/time_stamp.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace tavix {

class Button;
class CarTile;
class Text;

class CarImpoundedPanel : public Component {
 public:
  /// What a video takes off the impound, in milliseconds.
  static constexpr std::int64_t AdReleaseMs = 5'400'000;
  static constexpr const char* CountdownFormat = "{0:02}h {1:02}m {2:02}s";

  Ref<Text> TimeUntilUnlocked;
  Ref<Text> WatchAdText;
  Ref<Button> WatchAdButton;
  Ref<Text> BlueCoinText;
  Ref<Button> BlueCoinButton;
  Ref<Node> InsufficientFundsPopup;

  /// True, with the panel shown and counting down, while the car is impounded; false, with the panel hidden,
  /// otherwise. `carIcon` is the tile to update on release, when there is one.
  bool CheckImpound(JDateTime lockedUntil, Ref<CarTile> carIcon = {});
  void UnlockCar(bool throughAd);
  /// Hours, minutes and seconds from now to `untilMs`, whole days left out.
  static std::string GetTimeLeft(std::int64_t untilMs, std::int64_t nowMs, const char* format);
  void UpdateText();

  /// The video's caption: at most half the impound left, and a video frees the car.
  static bool VideoFrees(std::int64_t lockedUntilMs, std::int64_t nowMs, std::int64_t duration);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Routine Countdown();
  bool StillImpounded() const;
  void WatchAd();
  void PayBlueCoin();

  RoutineHandle timer_;
  std::int64_t lockedUntil_ = 0;
  JDateTime originalLockedUntil_;
  Ref<CarTile> currentCarIcon_;
  std::int64_t defaultRemainTime_ = 0;
};

}  // namespace tavix
