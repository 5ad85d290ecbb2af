#include <gtest/gtest.h>

#include "game/multiplayer/challenge/challenge_ui_manager.h"
#include "game/shell/game_instance.h"

namespace tavix {
namespace {

TEST(ChallengeRoom, ItsNameHasFourteenLettersOrDigits) {
  RandomGenerator random(7);
  std::string previous;
  for (int i = 0; i < 20; ++i) {
    const std::string name = ChallengeUIManager::GenerateRandomName(ChallengeUIManager::RoomNameLength, random);
    EXPECT_EQ(name.size(), 14u);
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos) << name;
    EXPECT_NE(name, previous);
    previous = name;
  }
}

// Every client of a room seeds the shared generator alike, so a name drawn from it would be the same for two
// inviters of one room, and the second challenge room would be refused.
TEST(ChallengeRoom, TwoInvitersOfOneRoomGetDifferentNames) {
  GameInstance::SeedRng(42);
  const std::string first = ChallengeUIManager::NewRoomName();
  GameInstance::SeedRng(42);
  const std::string second = ChallengeUIManager::NewRoomName();
  EXPECT_EQ(first.size(), 14u);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tavix
