#include "game/online/accounts/profile_panel.h"

#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "platform/ui/controls.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class ProfileCharacters : public SceneTest {
 protected:
  ProfileCharacters() {
    GameInstance::playerStats = std::make_shared<PlayerStats>();
    GameInstance::playerStats->purchasedCharacters = {"Character_Default", "Character_Racer"};
    panel.charactersCollection.ContentParent = Node::Create("characters");
    panel.charactersCollection.MakeTile = [](Node& parent) -> Node& {
      Node& tile = parent.AddChild("tile");
      tile.Add<Button>();
      return tile;
    };
    RunFrames();
  }

  void Pick(int index) { panel.charactersCollection.tiles.at(index)->Find<Button>()->onClick.Raise(); }
  static int Stored(int PlayerStats::* field) { return (*PlayerStats::GetStats()).*field; }

  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  ProfilePanel& panel = Node::Create("profilePanel").Add<ProfilePanel>();
};

TEST_F(ProfileCharacters, ATouchedTileBecomesTheAvatarAndTheChosenOneChangesNothing) {
  ASSERT_EQ(panel.charactersCollection.tiles.size(), 2u);
  Pick(1);
  EXPECT_EQ(GameInstance::playerStats->selectedCharacterIndex, 1);
  EXPECT_EQ(Stored(&PlayerStats::selectedCharacterIndex), 1);
  EXPECT_TRUE(panel.charactersCollection.tiles[1]->Find<Button>()) << "the rebuilt row keeps its buttons";

  // The one already chosen saves nothing: what else changed stays unsaved.
  GameInstance::playerStats->flips = 7;
  Pick(1);
  EXPECT_EQ(Stored(&PlayerStats::flips), 0);
  Pick(0);
  EXPECT_EQ(Stored(&PlayerStats::selectedCharacterIndex), 0);
  EXPECT_EQ(Stored(&PlayerStats::flips), 7);
}

}  // namespace
}  // namespace tavix
