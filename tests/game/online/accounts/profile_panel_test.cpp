/*
 * Tests the two rows of the profile panel, the owned characters and the owned cars, with pictures
 * registered in memory in place of real assets. Picking a character goes from the tile's button to
 * the live player stats, the saved record and the avatar. The cars are checked for the picture on
 * each tile. Stats, pictures and tile makers have to be in place before the first frames, when the
 * panel builds its rows.
 */
#include "game/online/accounts/profile_panel.h"

#include <map>

#include "game/garage/catalogue.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class ProfileCharacters : public SceneTest {
 protected:
  ProfileCharacters() {
    GameInstance::playerStats = std::make_shared<PlayerStats>();
    // A character the garage has no picture of gets no tile, and the row's tiles keep the owned list's indices.
    GameInstance::playerStats->purchasedCharacters = {"Character_Default", "Character_Unknown", "Character_Racer"};
    // Character_Unknown is left without a picture on purpose. Two tiles remain for three owned
    // characters, so tile 1 stands for owned index 2.
    for (const char* name : {"Character_Default", "Character_Racer"}) {
      Resources::Register<Texture>(std::string("CharacterPictures/Cropped/") + name,
                                   [] { return std::make_shared<Texture>(Picture(2, 2, Colors::White)); });
    }
    panel.Avatar = Node::Create("avatar").Add<Image>();
    panel.charactersCollection.ContentParent = Node::Create("characters");
    panel.charactersCollection.MakeTile = [](Node& parent) -> Node& {
      Node& tile = parent.AddChild("tile");
      tile.Add<Button>();
      return tile;
    };
    RunFrames();
  }

  // Looks the tile up afresh each time, because a pick rebuilds the row and an earlier reference
  // may be gone; at() throws if the tile is missing.
  void Pick(int index) { panel.charactersCollection.tiles.at(index)->Find<Button>()->onClick.Raise(); }
  // Reads one field of the saved record, not of the live stats, which is how the test tells a
  // change that was saved from one that was not.
  static int Stored(int PlayerStats::* field) { return (*PlayerStats::GetStats()).*field; }

  // Default member initializers run before the constructor's body, so the game and the panel
  // already exist when the body wires them.
  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  ProfilePanel& panel = Node::Create("profilePanel").Add<ProfilePanel>();
};

TEST_F(ProfileCharacters, ATouchedTileBecomesTheAvatarAndTheChosenOneChangesNothing) {
  ASSERT_EQ(panel.charactersCollection.tiles.size(), 2u);
  ASSERT_TRUE(panel.Avatar->sprite);
  EXPECT_EQ(panel.Avatar->sprite->name, "Character_Default");
  Pick(1);
  EXPECT_EQ(GameInstance::playerStats->selectedCharacterIndex, 2);
  EXPECT_EQ(Stored(&PlayerStats::selectedCharacterIndex), 2);
  EXPECT_EQ(panel.Avatar->sprite->name, "Character_Racer");
  EXPECT_TRUE(panel.charactersCollection.tiles[1]->Find<Button>()) << "the rebuilt row keeps its buttons";

  // The one already chosen saves nothing: what else changed stays unsaved.
  GameInstance::playerStats->flips = 7;
  // Tile 1 is already the choice, so no save happens: flips is 7 in the live stats and still 0 in
  // the record. Picking tile 0 then saves the whole record, and the 7 goes with it.
  Pick(1);
  EXPECT_EQ(Stored(&PlayerStats::flips), 0);
  Pick(0);
  EXPECT_EQ(Stored(&PlayerStats::selectedCharacterIndex), 0);
  EXPECT_EQ(Stored(&PlayerStats::flips), 7);
}

using ProfileCars = SceneTest;

TEST_F(ProfileCars, EachOwnedCarShowsItsStorePictureAndAnUnknownOneTheFirstCars) {
  // The first car is the fallback for unknown names, so the ordinary case uses the last one; with
  // the same car in both places the two results would look alike.
  const std::string first = Catalogue::All().front().name, other = Catalogue::All().back().name;
  std::map<std::string, TexturePtr> pictures;
  for (const std::string& name : {first, other}) {
    // The loader hands out this same texture object on each call, which lets the expectations
    // compare pointers although the two pictures have equal pixels.
    pictures[name] = std::make_shared<Texture>(Picture(4, 2, Colors::White));
    Resources::Register<Texture>("CarScreenshots/" + name, [texture = pictures[name]] { return texture; });
  }
  GameInstance::playerStats = std::make_shared<PlayerStats>();
  // The known car comes first and the unknown one second, so tile 0 must show its own picture and
  // tile 1 the fallback.
  for (const std::string& name : {other, std::string("NoSuchCar")})
    GameInstance::playerStats->purchasedCars.push_back(std::make_shared<CarSaveData>(CarSaveData{.name = name}));

  ProfilePanel& panel = Node::Create("profilePanel").Add<ProfilePanel>();
  panel.carsCollection.ContentParent = Node::Create("cars");
  panel.carsCollection.MakeTile = [](Node& parent) -> Node& {
    Node& tile = parent.AddChild("tile");
    tile.Add<Button>().image = tile.AddChild("picture").Add<Image>();
    return tile;
  };
  RunFrames();

  ASSERT_EQ(panel.carsCollection.tiles.size(), 2u);
  const auto shown = [&](int i) { return panel.carsCollection.tiles[i]->Find<Button>()->image->sprite->texture; };
  EXPECT_EQ(shown(0), pictures[other]);
  EXPECT_EQ(shown(1), pictures[first]);
}

}  // namespace
}  // namespace tavix
