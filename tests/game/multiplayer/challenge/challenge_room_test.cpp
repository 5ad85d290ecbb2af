#include <gtest/gtest.h>

#include "game/multiplayer/challenge/challenge_ui_manager.h"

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

}  // namespace
}  // namespace tavix
