/*
 * Covers the colour slots that chat names take and the number read out of an emoji button's name.
 * A name takes the first free slot; freeing clears the taken flag but leaves the name, which stays
 * findable until another player overwrites it.
 */
#include "game/multiplayer/social/chat_name_colors.h"

#include <gtest/gtest.h>

#include "game/multiplayer/social/in_game_chat.h"

namespace tavix {
namespace {

// Gives each slot its own shade of red (0, 0.1, ...), so that comparing colours tells the slots
// apart.
std::vector<ChatNameColors> Slots(int count) {
  std::vector<ChatNameColors> slots;
  for (int i = 0; i < count; ++i) slots.push_back({.color = Color{static_cast<float>(i) / 10, 0, 0, 1}});
  return slots;
}

TEST(ChatNameColors, SlotsAreTakenInOrderFreedOnLeavingAndTakenAgainByTheNext) {
  auto slots = Slots(2);
  ASSERT_EQ(TakeColorSlot(slots, "ann"), &slots[0]);
  ASSERT_EQ(TakeColorSlot(slots, "bob"), &slots[1]);
  // A third player gets no slot, and so no colour of anyone else's.
  EXPECT_EQ(TakeColorSlot(slots, "cyd"), nullptr);
  EXPECT_EQ(FindColorSlot(slots, "cyd"), nullptr);

  FreeColorSlot(slots, "ann");
  EXPECT_FALSE(slots[0].isTaken);
  // The freed slot keeps its name until someone takes it.
  EXPECT_EQ(FindColorSlot(slots, "ann"), &slots[0]);
  // Freeing a name that holds no slot must not touch the slots of others.
  FreeColorSlot(slots, "nobody");
  EXPECT_TRUE(slots[1].isTaken);

  EXPECT_EQ(TakeColorSlot(slots, "cyd"), &slots[0]);
  EXPECT_EQ(FindColorSlot(slots, "ann"), nullptr);
  EXPECT_EQ(FindColorSlot(slots, "cyd")->color, slots[0].color);
}

TEST(InGameChat, AnEmojiButtonIsNumberedByItsName) {
  // The number must end at the end of the name or at another underscore: "Emojis_3_big" gives 3,
  // but "Emojis_4a" gives none.
  const std::vector<std::pair<std::string_view, std::optional<int>>> cases{
      {"Emojis_0", 0},          {"Emojis_12", 12},          {"Emojis_3_big", 3},        {"Emojis_", std::nullopt},
      {"Emojis", std::nullopt}, {"Emojis_x", std::nullopt}, {"Emojis_4a", std::nullopt}};
  for (const auto& [name, number] : cases) EXPECT_EQ(EmojiNumber(name), number) << name;
}

}  // namespace
}  // namespace tavix
