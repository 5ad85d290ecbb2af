// The wardrobe played by taps: stepping between the drivers, choosing one and dressing him.
// With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include "game/garage/wardrobe.h"

#include <cstdlib>

#include "game/garage/garage.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/parts/interiors.h"
#include "platform/resources.h"
#include "support/journey.h"

namespace tavix {
namespace {

class WardrobeJourney : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS"))
      Play(fmt::format("screenshot {}/wardrobe-{}.png", folder, name));
  }
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
};

TEST_F(WardrobeJourney, ChoosesADriverAndDressesHimForFree) {
  // An older record that knows only the second driver, chosen.
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"coins":10,"garageCapacity":2,"purchasedCars":[{"name":"Nissan_350z"}],"selectedDriverIndex":0,
          "driversList":[{"name":"Thobe_Guy","headItemIndex":7,"outfitIndex":9}],
          "playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  Play("wait 1\ntap GarageButton\nwait 1\ntap driversButton\nwait 1");
  Shoot("opening");
  Play("wait 1.2");
  Shoot("open");
  ASSERT_TRUE(CharactersTab::Instance);
  CharactersTab& tab = *CharactersTab::Instance;
  // The missing driver joins at his place; the damaged look is worn as none and the first outfit.
  ASSERT_EQ(Stats().driversList.size(), 2u);
  EXPECT_EQ(Stats().driversList[0]->name, "Casual_Guy");
  EXPECT_EQ(Stats().driversList[1]->headItemIndex, -1);
  EXPECT_EQ(Stats().driversList[1]->outfitIndex, 0);
  EXPECT_FALSE(Garage::Instance->car && Garage::Instance->car->IsActive());
  EXPECT_EQ(tab.selectedCharIndex, 0);
  EXPECT_FALSE(tab.selectButton->IsActiveSelf());

  // The next driver can be chosen; choosing him saves at once.
  Play("tap driverNext\nwait 1");
  EXPECT_TRUE(tab.selectButton->IsActiveSelf());
  Play("tap selectDriver\nwait 0.3");
  EXPECT_FALSE(tab.selectButton->IsActiveSelf());
  EXPECT_EQ(Stats().selectedDriverIndex, 1);
  EXPECT_EQ(PlayerStats::GetStats()->selectedDriverIndex, 1);
  Play("tap driverNext\nwait 1");
  EXPECT_EQ(tab.selectedCharIndex, 0);
  Play("tap driverPrevious\nwait 1");

  // Dressing steps through the head items, none among them, and the outfits, with wrapping both ways.
  ASSERT_EQ(tab.wardrobe->holoFaces.size(), 2u);
  const MaterialPtr face = tab.wardrobe->holoFaces[0]->materials.front();
  const Color bright = face->color;
  Play("tap modifyDriver\nwait 1.6");
  // While a driver is dressed, the faces of light on the wall dim.
  EXPECT_FLOAT_EQ(tab.wardrobe->Fade(), 0.1f);
  EXPECT_NEAR(face->color.b, bright.b * 0.1f, 1e-4f);
  Play("tap lookNext\ntap lookNext\nwait 0.5");
  Shoot("head");
  EXPECT_EQ(Stats().driversList[1]->headItemIndex, 1);
  DriverModificationBuilder& thobe = *tab.driverModificationBuilders[1];
  EXPECT_TRUE(thobe.headItemObjects[1]->IsActiveSelf());
  EXPECT_FALSE(thobe.headItemObjects[0]->IsActiveSelf());
  Play("tap lookPrevious\ntap lookPrevious\ntap lookPrevious");
  EXPECT_EQ(Stats().driversList[1]->headItemIndex, static_cast<int>(thobe.headItemObjects.size()) - 1);
  Play("tap bodyButton\nwait 1\ntap lookPrevious\nwait 0.5");
  Shoot("outfit");
  EXPECT_EQ(Stats().driversList[1]->outfitIndex, thobe.outfitCount - 1);
  ASSERT_TRUE(thobe.bodyMaterial && thobe.bodyMaterial->texture);
  Play("tap lookNext\nwait 0.2");
  EXPECT_EQ(Stats().driversList[1]->outfitIndex, 0);

  // Back to the cars, with the player's own car on the stand again.
  Play("key Escape\nwait 1.6");
  EXPECT_EQ(face->color, bright);
  Play("tap garageTab0\nwait 1.5");
  EXPECT_TRUE(Garage::Instance->car && Garage::Instance->car->IsActive());
  EXPECT_FALSE(thobe.node.IsActive());
  EXPECT_EQ(Stats().coins, PlayerStats::FromJson(R"({"coins":10})")->coins);

  // At the wheel the chosen driver wears his outfit.
  Play("tap driversButton\nwait 2\ntap modifyDriver\nwait 0.5\ntap bodyButton\ntap lookNext\ntap lookNext\nwait 0.3");
  EXPECT_EQ(Stats().driversList[1]->outfitIndex, 2);
  GameInstance::carSaveData = Stats().GetSelectedCar();
  game.reset();
  Start("OpenWorld");
  game->Wait(1.5f);
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->LocalPlayer);
  const Ref<Interiors> cockpit = GameManager::Instance->LocalPlayer->FindInChildren<Interiors>(Search::All);
  ASSERT_TRUE(cockpit && cockpit->settings && cockpit->settings->character);
  EXPECT_EQ(cockpit->settings->character->materials.front()->texture,
            Resources::Load<Texture>("Characters/Outfits/Thobe_Guy/2"));
  // On foot he wears the same: the head item and the outfit of his record, sleeves too.
  ASSERT_TRUE(CarDashboard::Instance && CarDashboard::Instance->Characters[""]);
  const Ref<DriverModificationBuilder> walker =
      CarDashboard::Instance->Characters[""]->Find<DriverModificationBuilder>();
  ASSERT_TRUE(walker && walker->saveData());
  EXPECT_EQ(*walker->saveData(), *Stats().driversList[1]);
  const int worn = Stats().driversList[1]->headItemIndex;
  ASSERT_GE(worn, 0);
  for (int item = 0; item < static_cast<int>(walker->headItemObjects.size()); ++item)
    EXPECT_EQ(walker->headItemObjects[static_cast<std::size_t>(item)]->IsActiveSelf(), item == worn) << item;
  const TexturePtr outfit = Resources::Load<Texture>("Characters/Outfits/Thobe_Guy/2");
  ASSERT_TRUE(walker->bodyMaterial);
  EXPECT_EQ(walker->bodyMaterial->texture, outfit);
  ASSERT_FALSE(walker->outfitParts.empty());
  EXPECT_EQ(walker->outfitParts.front()->materials.front(), walker->bodyMaterial);
  // Round the camera modes to the driver's seat.
  for (int mode = 0; mode < 8; ++mode) Play("key C\nwait 0.3");
  Play("wait 0.5");
  Shoot("cockpit");
}

TEST_F(WardrobeJourney, LeavingTheGarageFromTheWardrobeOrTheStudioPutsTheCarBack) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"garageCapacity":2,"purchasedCars":[{"name":"Nissan_350z"}],
          "playerPrefsFlags":["SeenGarageTutorial","Tutorial_Decals"]})");
  Start("MainMenu");
  for (const char* tab : {"driversButton", "garageTab3"}) {
    Play(fmt::format("wait 1\ntap GarageButton\nwait 1\ntap {}\nwait 2\ntap BackButton\nwait 1", tab));
    Play("tap GarageButton\nwait 1.5");
    EXPECT_TRUE(Garage::Instance->car && Garage::Instance->car->IsActive()) << tab;
    EXPECT_FALSE(CharactersTab::Instance->node.IsActive()) << tab;
    EXPECT_TRUE(Garage::Instance->EditsSelectedCar()) << tab;
    Shoot(fmt::format("back-{}", tab));
    Play("tap BackButton\nwait 1");
  }
}

TEST(DriverLooks, WrapBothWaysAndTakeDamagedValuesAsNone) {
  Node& root = Node::Create("driver");
  DriverModificationBuilder& driver = root.Add<DriverModificationBuilder>();
  for (int i = 0; i < 3; ++i) driver.headItemObjects.push_back(root.AddChild("item"));
  driver.outfitCount = 4;
  const struct {
    int asked, head, outfit;
  } cases[] = {{-2, 2, 3}, {-1, -1, 3}, {0, 0, 0}, {2, 2, 2}, {3, -1, 3}, {4, -1, 0}, {40, -1, 0}, {-40, 2, 3}};
  for (const auto& [asked, head, outfit] : cases) {
    EXPECT_EQ(driver.ValidateHeadValue(asked), head) << asked;
    EXPECT_EQ(driver.ValidateOutfitValue(asked), outfit) << asked;
  }
  root.Destroy();
}

}  // namespace
}  // namespace tavix
