// The colour slots of a room's players: a player's chat name and name tag badges share one colour while they stay.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace tavix {

struct ChatNameColors {
  std::string ID;  ///< The user id of whoever holds, or last held, the slot.
  bool isTaken = false;
  Color color = Colors::White;
};

/// Gives `userId` the first free slot. Null when every slot is taken.
ChatNameColors* TakeColorSlot(std::vector<ChatNameColors>& slots, std::string_view userId);
/// The slot keeps its `ID` until it is taken again.
void FreeColorSlot(std::vector<ChatNameColors>& slots, std::string_view userId);
/// The first slot whose `ID` is `userId`, taken or not. Null for none.
const ChatNameColors* FindColorSlot(const std::vector<ChatNameColors>& slots, std::string_view userId);

}  // namespace tavix
