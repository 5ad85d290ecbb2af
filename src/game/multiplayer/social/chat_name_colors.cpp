/*
 * Marks entries of the caller's vector as taken or free without adding or removing one, so a
 * returned pointer holds until the caller resizes it.
 */
#include "game/multiplayer/social/chat_name_colors.h"

#include <algorithm>

namespace tavix {

ChatNameColors* TakeColorSlot(std::vector<ChatNameColors>& slots, std::string_view userId) {
  const auto free = std::ranges::find_if(slots, [](const ChatNameColors& slot) { return !slot.isTaken; });
  if (free == slots.end()) return nullptr;
  free->isTaken = true;
  free->ID = userId;
  return &*free;
}

void FreeColorSlot(std::vector<ChatNameColors>& slots, std::string_view userId) {
  const auto held =
      std::ranges::find_if(slots, [userId](const ChatNameColors& slot) { return slot.isTaken && slot.ID == userId; });
  if (held != slots.end()) held->isTaken = false;
}

const ChatNameColors* FindColorSlot(const std::vector<ChatNameColors>& slots, std::string_view userId) {
  // A returning player's old slot may still carry their id, but TakeColorSlot picks the first free
  // slot, so their current one is found before it.
  const auto found = std::ranges::find_if(slots, [userId](const ChatNameColors& slot) { return slot.ID == userId; });
  return found == slots.end() ? nullptr : &*found;
}

}  // namespace tavix
