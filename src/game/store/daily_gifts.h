// The main menu's daily gifts: a row of gifts of which the first is free once per period and the others, one at a
// time and in order within the period that follows, each cost a watched video. When the free gift is collected a
// reminder is scheduled for the moment it comes back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/online/remote_records.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Graphic;
class Text;

/// "02h 59m 58s": the hours, minutes and seconds parts of what is left; whole days are not shown.
std::string GiftTimeLeft(std::int64_t msLeft);

class DailyGifts : public Component {
 public:
  /// An amount and what shows it, hidden together when the gift holds none.
  struct Amount {
    Ref<Node> holder;
    Ref<Text> text;
  };
  struct GiftObject {
    Ref<Node> Rect;
    Amount GoldValue, BlueValue, BailValue;
    Ref<Text> ButtonText;
    Ref<Button> Button;
    std::vector<Ref<Graphic>> TintedGraphics;
  };

  std::vector<GiftObject> GiftObjects;
  /// The highlight, moved into the row that can be collected now.
  Ref<Node> Glow;

  /// Builds every row from the configuration and the player's record.
  void Init();
  /// Grants the gift of that row and moves the rows on.
  void CollectGift(int index);

  bool IsAvailable(int index) const;

 private:
  void OnEnable() override;
  void OnDisable() override;

  void Click(int index);
  void SetAvailable(int index, bool available);
  void MoveGlow(int index);
  void CountDownFreeGift();
  void ScheduleNotification(std::int64_t deliveryMs);
  void UpdateCounters();
  Routine StartTimer(Ref<Text> textField);

  RoutineHandle timer_;
  std::int64_t waitUntilMs_ = 0;
  bool canClaim_ = false;
  DailyGiftsConfig config_;
};

}  // namespace tavix
