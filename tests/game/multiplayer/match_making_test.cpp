/*
 * Checks which remote calls the matchmaking panel takes: a seed from the master reseeds the shared
 * generator, while the same call from a member is left untaken. The generator's state cannot be
 * compared directly, so a number drawn after each call is held against the one known to follow
 * seed 1.
 */
#include "game/multiplayer/match_making.h"

#include <gtest/gtest.h>

#include "game/shell/game_instance.h"
#include "platform/random.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

// Makes the handler public, so the test can deliver calls by hand.
class Panel : public MatchMaking {
 public:
  using MatchMaking::OnRemoteCall;
};

class MatchMakingTest : public SceneTest {};

TEST_F(MatchMakingTest, OnlyTheMasterSeedsTheRoom) {
  Panel& panel = Node::Create("matchMakingPanel").Add<Panel>();
  const auto draw = [] { return GameInstance::Rng().Range(0, 1 << 30); };
  GameInstance::SeedRng(1);
  const int seededByOne = draw();

  // Moves the generator off seed 1; otherwise a member's call that was wrongly obeyed could not be
  // told from one ignored.
  GameInstance::SeedRng(99);
  const NetValues seed{1};
  const Sender member{.number = 2, .wasMaster = false}, master{.number = 1, .wasMaster = true};
  RemoteCall fromAMember("SetupRandom", seed, member);
  panel.OnRemoteCall(fromAMember);
  EXPECT_FALSE(fromAMember.WasTaken());
  EXPECT_NE(draw(), seededByOne);

  RemoteCall fromTheMaster("SetupRandom", seed, master);
  panel.OnRemoteCall(fromTheMaster);
  EXPECT_TRUE(fromTheMaster.WasTaken());
  EXPECT_EQ(draw(), seededByOne);

  RemoteCall loading("ShowLoading", {}, member);
  panel.OnRemoteCall(loading);
  EXPECT_FALSE(loading.WasTaken());
  // A seed of the wrong type is no call at all.
  const NetValues words{std::string("1")};
  RemoteCall mistyped("SetupRandom", words, master);
  panel.OnRemoteCall(mistyped);
  EXPECT_FALSE(mistyped.WasTaken());
}

}  // namespace
}  // namespace tavix
