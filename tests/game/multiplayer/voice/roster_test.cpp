/*
 * Checks the voice channel derived from a room's name and the initial shown for a player in the
 * roster.
 */
#include <gtest/gtest.h>

#include "game/multiplayer/voice/in_game_voice.h"

namespace tavix {
namespace {

// The name must always give the same 64 hexadecimal digits, or players of one room would land in
// different channels.
TEST(VoiceRoster, ARoomsChannelIsItsNameHashedAndNamesDifferingAnywhereGetTheirOwn) {
  const std::string channel = RoomChannelName("FalconKings");
  EXPECT_EQ(channel.size(), 64u);
  EXPECT_EQ(channel.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(RoomChannelName("FalconKings"), channel);
  EXPECT_NE(RoomChannelName("FalconKingz"), channel);
  EXPECT_EQ(channel.find("Falcon"), std::string::npos);
}

TEST(VoiceRoster, TheInitialIsTheFirstLetterUpperCasedAndEmptyForNoName) {
  // The Arabic initial takes two bytes in UTF-8, so the name has to be cut by character, not by
  // byte.
  const std::pair<const char*, const char*> cases[] = {
      {"rami", "R"}, {"Sara", "S"}, {"", ""}, {"7up", "7"}, {"سارة", "س"}};
  for (const auto& [name, initial] : cases) EXPECT_EQ(RosterInitial(name), initial) << name;
}

}  // namespace
}  // namespace tavix
