#include "game/multiplayer/social/waiting_room_chat.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {

TEST(WaitingRoomChat, APlayersMarkTakesTheStripsColoursInTurnAndGreyForNoNumber) {
  const Color white = SenderColor(1), red = SenderColor(2), cyan = SenderColor(3), yellow = SenderColor(4);
  EXPECT_EQ(white.WithAlpha(1), Colors::White);
  EXPECT_EQ(red.WithAlpha(1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(cyan.WithAlpha(1), (Color{0, 1, 1, 1}));
  EXPECT_EQ(yellow.WithAlpha(1), (Color{1, 1, 0, 1}));
  EXPECT_FLOAT_EQ(red.a, 0.588f);
  EXPECT_EQ(SenderColor(5), white);
  for (const int none : {-1, 0, -7}) EXPECT_EQ(SenderColor(none), (Color{0.5f, 0.5f, 0.5f, 1})) << none;
}

TEST(WaitingRoomChat, ALineReadsLeftToRightWhenItsLatinLettersAreAtLeastAsMany) {
  EXPECT_TRUE(ReadsLeftToRight("good luck"));
  EXPECT_FALSE(ReadsLeftToRight("بالتوفيق"));
  // Digits, spaces and marks count among the others: a tie reads left to right.
  EXPECT_TRUE(ReadsLeftToRight("abc سم"));
  EXPECT_FALSE(ReadsLeftToRight("ab سم"));
  EXPECT_FALSE(ReadsLeftToRight("go 2024"));
  EXPECT_TRUE(ReadsLeftToRight(""));
}

}  // namespace
}  // namespace tavix
