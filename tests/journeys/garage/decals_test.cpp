// The decal studio played with the mouse alone: placing, aiming, turning, stretching, tinting, layering and deleting
// decals, which stay on the car through a restart and show on the road.
// With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include "game/vehicle/parts/decals.h"

#include <cstdlib>

#include "game/garage/decal_tab.h"
#include "game/garage/garage.h"
#include "game/garage/garage_panel.h"
#include "game/playscene/game_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/world/change_time.h"
#include "platform/environment.h"
#include "support/journey.h"

namespace tavix {
namespace {

class DecalJourney : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/decals-{}.png", folder, name));
  }
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
  static CarSaveData& Edited() { return *Garage::Instance->carModificationBuilder->saveData(); }
  static RuntimeDecalsUpdater& Runtime() { return *Garage::Instance->carModificationBuilder->decalRuntime; }
};

TEST_F(DecalJourney, PlacesAimsTurnsTintsLayersAndDeletesDecals) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"garageCapacity":2,"purchasedCars":[{"name":"Nissan_350z"}],"playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  Play("wait 1\ntap GarageButton\nwait 1\ntap garageTab3\nwait 0.5");
  Shoot("tutorial");
  // The hall gives way to the studio, and its sky to the studio's dark.
  ChangeTime& looks = *Garage::Instance->time;
  EXPECT_FALSE(looks.garageMesh->IsActiveSelf());
  EXPECT_TRUE(looks.NightObj.front()->IsActiveSelf());
  EXPECT_FALSE(looks.DayObj.front()->IsActiveSelf());
  EXPECT_EQ(Environment::Current().sky, looks.NightSky);
  EXPECT_FALSE(Garage::Instance->droneSpawnPoint->IsActiveSelf()) << "the drone stands aside";
  // The first visit explains the controls, step by step, and then never again.
  for (int step = 0; step < DecalTutorial::StageCount; ++step) Play("tap tutorialNext\nwait 0.1");
  EXPECT_TRUE(Stats().HasFlag(DecalTab::TutorialFlag));

  // A picture lands where the handle points, and follows the handle's drag.
  Play("tap Decal_4\nwait 0.5");
  ASSERT_EQ(Edited().decals.size(), 1u);
  const std::shared_ptr<Decal> bolt = Edited().decals[0];
  EXPECT_FALSE(Runtime().output->mesh->indices.empty());
  const Vec3 first = bolt->position;
  EXPECT_NE(first, Vec3(0));
  Play("drag decalHandle 80 -40\nwait 0.3");
  EXPECT_GT(Distance(bolt->position, first), 0.1f);
  // Held controls turn and stretch it; the picker tints it.
  Play("hold HorizontalDecalRotatePlus\nwait 1\nrelease HorizontalDecalRotatePlus");
  EXPECT_GT(bolt->extraRotationAngle, 20);
  Play("hold HorizontalDecalScalePlus\nwait 1\nrelease HorizontalDecalScalePlus");
  Play("hold VerticalDecalScaleMinus\nwait 0.5\nrelease VerticalDecalScaleMinus");
  EXPECT_GT(bolt->scale.x, 1.08f);
  EXPECT_LT(bolt->scale.z, 0.97f);
  EXPECT_EQ(bolt->scale.y, 3);
  Play("drag band0 0 400\ndrag decalColour 400 -400\nwait 0.3");
  EXPECT_EQ(bolt->colorHexCode, "FF0000");
  Shoot("tinted");
  Play("tap deselectDecal\nwait 0.3");
  EXPECT_NE(bolt->pivotPosition, Vec3(0));
  const Vec3 placed = bolt->position;

  // A second decal goes on top; the layers put it under the first.
  Play("drag 900,300 -250 0\nwait 0.5\ntap Decal_13\nwait 0.5\ntap deselectDecal\nwait 0.3");
  ASSERT_EQ(Edited().decals.size(), 2u);
  EXPECT_EQ(Edited().decals[1]->decalIndex, 13);
  Shoot("two");
  // Picked from the list, a decal stays where it was until the handle or the camera moves.
  Play("tap PlacedDecal_13\nwait 0.3\ntap layersButton\ntap decalDown\nwait 0.3");
  EXPECT_EQ(Edited().decals[0]->decalIndex, 13);
  EXPECT_EQ(Edited().decals[1], bolt);
  Play("tap deselectDecal\ntap PlacedDecal_4\nwait 0.3");
  EXPECT_EQ(bolt->position, placed);
  // Deleting takes the selected one away; so does letting the handle go off the car.
  Play("tap deleteDecal\nwait 0.3");
  ASSERT_EQ(Edited().decals.size(), 1u);
  EXPECT_EQ(Edited().decals[0]->decalIndex, 13);
  Play("tap Decal_12\nwait 0.3");
  ASSERT_EQ(Edited().decals.size(), 2u);
  Play("drag decalHandle 0 600\nwait 0.3");
  EXPECT_EQ(Edited().decals.size(), 1u);
  // With nothing selected, the handle's controls are gone and the layers change nothing.
  Play("tap Decal_9\nwait 0.3\ntap deselectDecal\nwait 0.3");
  ASSERT_EQ(Edited().decals.size(), 2u);
  Shoot("layers");

  // Leaving the tab stores the decals with the car, through a restart.
  Play("tap garageTab0\nwait 0.5");
  EXPECT_TRUE(looks.garageMesh->IsActiveSelf());
  EXPECT_FALSE(looks.NightObj.front()->IsActiveSelf());
  EXPECT_TRUE(looks.DayObj.front()->IsActiveSelf());
  EXPECT_EQ(Environment::Current().sky, looks.DaySky);
  EXPECT_TRUE(Garage::Instance->droneSpawnPoint->IsActiveSelf());
  ASSERT_EQ(Stats().GetSelectedCar()->decals.size(), 2u);
  EXPECT_EQ(Stats().GetSelectedCar()->decals[1]->decalIndex, 9);
  game.reset();
  GameInstance::playerStats = nullptr;
  Start("MainMenu");
  GameInstance::playerStats = PlayerStats::GetStats();
  ASSERT_EQ(Stats().GetSelectedCar()->decals.size(), 2u);
  Play("wait 1\ntap GarageButton\nwait 1");
  Shoot("restart");
  EXPECT_EQ(Runtime().UsedProjectors().size(), 2u);
  EXPECT_FALSE(Runtime().output->mesh->indices.empty());

  // On the road the car wears them too.
  GameInstance::carSaveData = Stats().GetSelectedCar();
  game.reset();
  Start("OpenWorld");
  game->Wait(1.5f);
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->LocalPlayer);
  const Ref<CarModificationBuilder> onRoad =
      GameManager::Instance->LocalPlayer->FindInChildren<CarModificationBuilder>();
  ASSERT_TRUE(onRoad && onRoad->decalRuntime);
  EXPECT_EQ(onRoad->decalRuntime->UsedProjectors().size(), 2u);
  EXPECT_FALSE(onRoad->decalRuntime->output->mesh->indices.empty());
  for (int mode = 0; mode < 6; ++mode) {
    Play("key C\nwait 0.5");
    Shoot(fmt::format("road{}", mode));
  }
}

TEST_F(DecalJourney, ACarHoldsTenDecalsAndOnlyWhitePicturesTakeATint) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"garageCapacity":2,"purchasedCars":[{"name":"Nissan_350z"}],
          "playerPrefsFlags":["SeenGarageTutorial","Tutorial_Decals"]})");
  Start("MainMenu");
  Play("wait 1\ntap GarageButton\nwait 1\ntap garageTab3\nwait 0.5");
  const std::size_t slots = Runtime().a_Projector.size();
  const DecalTab& tab = *GaragePanel::Instance->tabs[GaragePanel::Decals]->Find<DecalTab>();
  for (std::size_t i = 0; i < slots; ++i) {
    Play(fmt::format("tap Decal_{}\nwait 0.1\ntap deselectDecal", i));
    EXPECT_FALSE(tab.HasSelection());
  }
  ASSERT_EQ(Edited().decals.size(), slots);
  Play("tap Decal_0\nwait 0.2");
  Play("expect \"NO MORE ROOM\"");
  EXPECT_EQ(Edited().decals.size(), slots);
  Play("key Escape\nwait 0.2\nexpect-no \"NO MORE ROOM\"");
  // With one selected, a picture replaces its own, and a coloured one leaves no tint to pick.
  Play("tap PlacedDecal_3\nwait 0.2");
  const auto third = Edited().decals[3];
  third->colorHexCode = "00FF00";
  Play("scroll decalCatalogue -20\nwait 0.3\ntap Decal_40\nwait 0.2");
  EXPECT_EQ(third->decalIndex, 40);
  EXPECT_EQ(third->colorHexCode, "FFFFFF");
  EXPECT_FALSE(tab.colorRelatedObject->IsActiveSelf());
  Play("tap Decal_35\nwait 0.2");
  EXPECT_TRUE(tab.colorRelatedObject->IsActiveSelf());
  Shoot("full");
  Play("tap deselectDecal\ntap garageTab0\nwait 0.5");
  EXPECT_EQ(Stats().GetSelectedCar()->decals.size(), slots);
}

TEST_F(DecalJourney, TheStudioAndTheWardrobeReadFromTheRightInArabic) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"garageCapacity":2,"purchasedCars":[{"name":"Nissan_350z"}],
          "playerPrefsFlags":["SeenGarageTutorial","Tutorial_Decals"]})");
  Start("MainMenu");
  Play(
      "wait 1\ntap OptionsButton\ntap arabic\nkey Escape\nwait 0.5\ntap GarageButton\nwait 1\ntap garageTab3\nwait "
      "0.5");
  Play("expect الملصقات\ntap Decal_0\nwait 0.5\nexpect تدوير");
  Shoot("arabic");
  Play("tap deselectDecal\ntap driversButton\nwait 2\nexpect السائقون");
  Shoot("arabic-drivers");
}

}  // namespace
}  // namespace tavix
