// The game-wide stack of back actions. Whatever can be left registers one when it opens; the back key and the top bar's
// button run and remove the newest.
#pragma once

#include <cstdint>
#include <vector>

#include "game/shell/callbacks.h"
#include "platform/node.h"

namespace tavix {

class BackManager : public Component {
 public:
  static inline Ref<BackManager> Instance;
  /// While false, back requests are dropped.
  static inline bool canBack = true;

  /// Empties the stack for a new scene, and makes sure that the back key is listened to.
  static void InitializeBack();
  static void RegisterBack(Callback action);
  static int Count() { return static_cast<int>(backButtons_.size()); }
  /// Tells the newest action apart from any other ever registered; 0 while the stack is empty.
  static std::uint64_t NewestMark() { return marks_.empty() ? 0 : marks_.back(); }

  /// Runs and removes the newest action at the dispatcher's next drain, so two requests in one frame pop once.
  /// With nothing left, the main menu quits the game.
  static void Back();
  /// Drops an action without running it. An index outside the stack is ignored.
  static void ConsumeBack(int indexToConsume);
  static void ConsumeLastBack() { ConsumeBack(Count() - 1); }
  /// Drops the action that was newest when `mark` was read, if it is still there.
  static void ConsumeMarked(std::uint64_t mark);

 private:
  void OnWake() override;
  void OnUpdate() override;

  static inline std::vector<Callback> backButtons_;
  static inline std::vector<std::uint64_t> marks_;  ///< One for each action, in the same order.
  static inline std::uint64_t lastMark_ = 0;
  bool wasCovered_ = false;  ///< By an ad or another sheet of the device, last frame.
  bool keyIsOurs_ = false;
};

}  // namespace tavix
