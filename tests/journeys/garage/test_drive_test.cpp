// The test drive from the garage: the player's own car with its free handling and billed wheels, and a store car
// that is only borrowed. With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/garage/garage.h"
#include "game/garage/test_drive_tab.h"
#include "game/online/online_manager.h"
#include "game/playscene/hud/car_dashboard_hints.h"
#include "game/shell/game_instance.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/journey.h"

namespace tavix {
namespace {

class TestDriveJourney : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS"))
      Play(fmt::format("screenshot {}/testdrive-{}.png", folder, name));
  }
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
  static std::vector<std::string> Cars() {
    std::vector<std::string> cars;
    for (const auto& car : Stats().purchasedCars) cars.push_back(car->ToJson());
    return cars;
  }
  void InTheTestDrive() {
    game->Until("the test drive", [] { return Scene::Name() == "TestDrive"; }, 10);
    game->Until(
        "the panel has the car",
        [] { return TD_AdjustTab::Instance && TD_AdjustTab::Instance->carModificationBuilder; }, 5);
  }
};

TEST_F(TestDriveJourney, TheOwnCarIsTunedForFreeAndItsWheelsArePaidForThere) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"coins":100000,"garageCapacity":3,"purchasedCars":[{"name":"Nissan_350z"},{"name":"Ford_Crown_Victoria"}],
          "playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  // The second car, a rim changed, then the test drive: discarding leaves both cars as they were.
  const std::vector<std::string> before = Cars();
  Play("wait 1\ntap GarageButton\nwait 1\ntap 230,364\nwait 1.5\ntap garageTab1\nwait 0.5");
  ASSERT_EQ(Stats().selectedCarIndex, 1);
  Play("scroll adjustScroll -6\nwait 0.3\ntap rimsNext\ntap rimsNext\nwait 0.3\ntap TestDriveButton\nwait 0.3");
  Shoot("discard");
  Play("tap yes");
  InTheTestDrive();
  EXPECT_EQ(Cars(), before);
  TD_AdjustTab& panel = *TD_AdjustTab::Instance;
  CarModificationBuilder& car = *panel.carModificationBuilder;
  EXPECT_EQ(car.saveData()->name, "Ford_Crown_Victoria");

  // Handling changes the car and costs nothing; a rim is billed and paid here.
  const int mass = car.carMass();
  Play("tap tuneCar\nwait 0.3\nscroll tdAdjustScroll -1\nwait 0.3\ndrag mass 80 0\nwait 0.3");
  EXPECT_NE(car.carMass(), mass);
  ASSERT_TRUE(car.carController && car.carController->rigid);
  EXPECT_EQ(car.carController->rigid->mass, static_cast<float>(car.carMass())) << "it drives heavier or lighter";
  EXPECT_EQ(panel.purchaseBillScript->totalValue, 0);
  Shoot("handling");
  // The axle chooser puts a change on the front alone, and the sliders show the axle chosen.
  Play("scroll tdAdjustScroll 1\nwait 0.3\ntap sideNext\nwait 0.2\ndrag stiffness 60 0\nwait 0.3");
  EXPECT_NE(car.saveData()->suspensionStiffness.x, car.saveData()->suspensionStiffness.y);
  Play("tap sideNext\nwait 0.2");
  EXPECT_EQ(panel.sliders[1]->slider->Value(), car.saveData()->suspensionStiffness.y);
  Play("tap sideNext\nwait 0.2");
  Play("scroll tdAdjustScroll -6\nwait 0.3\ntap rimsNext\ntap rimsNext\nwait 0.3");
  const int price = panel.purchaseBillScript->totalValue;
  EXPECT_GT(price, 0);
  Shoot("bill");
  const float rim = car.saveData()->rims.x;
  Play("tap pay\nwait 0.3");
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 100000 - price);
  EXPECT_EQ(Stats().GetSelectedCar()->rims.x, rim);
  const int tunedMass = car.carMass();

  // Leaving asks first, Return answers it as its LEAVE does, and takes the free handling home.
  Play("tap leaveDrive\nwait 0.3");
  Shoot("leave");
  Play("key Return");
  game->Until("the menu", [] { return Scene::Name() == "MainMenu"; }, 10);
  EXPECT_EQ(Stats().GetSelectedCar()->carMass, tunedMass);
  EXPECT_EQ(Stats().purchasedCars[0]->ToJson(), before[0]);
}

TEST_F(TestDriveJourney, ItsHintComesUpUnderTheTitleAndTheOpenWorldsCornersCostTheirTurns) {
  Start("TestDrive");
  game->Wait(1);
  const Ref<CarDashboard_Hints> hints = Scene::Find<CarDashboard_Hints>();
  ASSERT_TRUE(hints);
  EXPECT_FALSE(hints->topLeftBack) << "the open world's corners are gone";
  EXPECT_FALSE(hints->slowMoBack) << "and there is no slow motion here";
  ASSERT_TRUE(hints->testDriveText);
  game->Until(
      "the test drive's hint",
      [&] { return hints->testDriveText->text.starts_with("A test drive") && hints->testDriveBack->alpha > 0.99f; },
      150);
  Play("wait 2");
  Shoot("hint");
  Play("expect \"nothing is banked\"");
}

TEST_F(TestDriveJourney, ThePanelSlidesInAndOutInAFifthOfASecondAndTheButtonTurnsOver) {
  Start("TestDrive");
  game->Wait(1);
  TD_AdjustTab& tab = *TD_AdjustTab::Instance;
  Node& card = *tab.panel;
  Node& face = tab.showHideButton->image->node;
  const auto turned = [&face] { return Degrees(2 * std::acos(std::min(1.f, std::abs(face.LocalRotation().w)))); };
  const auto driving = [&tab] { return tab.carUI.front()->IsActiveSelf(); };
  Play("tap tuneCar\nwait 0.1");
  // Half way: coming in from the left, over the dark band; the driving controls have gone.
  EXPECT_TRUE(card.IsActive());
  EXPECT_LT(card.LocalPosition().x, -50);
  EXPECT_TRUE(tab.black->IsActive());
  EXPECT_FALSE(driving());
  EXPECT_NEAR(turned(), 90, 25);
  Play("wait 0.15");
  EXPECT_EQ(card.LocalPosition(), Vec3(0));
  EXPECT_NEAR(turned(), 180, 0.5f);
  Play("tap tuneCar\nwait 0.1");
  // On the way out the band and the controls wait for it to be gone.
  EXPECT_LT(card.LocalPosition().x, -50);
  EXPECT_TRUE(tab.black->IsActive());
  EXPECT_FALSE(driving());
  Play("wait 0.15");
  EXPECT_FALSE(card.IsActive());
  EXPECT_FALSE(tab.black->IsActive());
  EXPECT_TRUE(driving());
  EXPECT_NEAR(turned(), 0, 0.5f);
}

TEST_F(TestDriveJourney, PresetsAreSavedLoadedAndDeletedWithTheOwnCar) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"garageCapacity":2,"purchasedCars":[{"name":"Nissan_350z"}],"playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  Play("wait 1\ntap GarageButton\nwait 1\ntap \"TEST DRIVE\"");
  InTheTestDrive();
  TD_AdjustTab& panel = *TD_AdjustTab::Instance;
  CarModificationBuilder& car = *panel.carModificationBuilder;
  Play("tap tuneCar\nwait 0.3\nscroll tdAdjustScroll -1\nwait 0.3\ndrag mass 80 0\nwait 0.3");
  const int heavy = car.carMass();
  // Return in the name saves, as the box's button does.
  Play("tap SaveNewPresetButton\ntap PresetNameInput\ntype Heavy\nkey Return\nwait 0.3\nexpect-no \"SAVE PRESET\"");
  // Saved with the car at once, with the free handling of the drive, and kept by the car's own record too.
  ASSERT_EQ(Stats().GetSelectedCar()->waznyehPresets.size(), 1u);
  EXPECT_EQ(Stats().GetSelectedCar()->waznyehPresets[0].Name, "Heavy");
  EXPECT_EQ(Stats().GetSelectedCar()->waznyehPresets[0].carMass, heavy);
  EXPECT_EQ(Stats().GetSelectedCar()->carMass, heavy);
  EXPECT_EQ(car.saveData()->waznyehPresets.size(), 1u);
  EXPECT_EQ(PlayerStats::GetStats()->GetSelectedCar()->waznyehPresets.size(), 1u) << "and stored";
  Play("expect Heavy\ndrag mass -200 0\nwait 0.3");
  ASSERT_NE(car.carMass(), heavy);
  Play("tap loadPreset\nwait 0.3");
  EXPECT_EQ(car.carMass(), heavy);
  Shoot("presets");
  Play("tap removePreset\nwait 0.2\ntap RemoveButton\nwait 0.3");
  EXPECT_TRUE(Stats().GetSelectedCar()->waznyehPresets.empty());
  EXPECT_TRUE(car.saveData()->waznyehPresets.empty());
  Play("expect-no Heavy");
}

TEST_F(TestDriveJourney, AStoreCarIsOnlyBorrowed) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"coins":5000,"garageCapacity":2,"purchasedCars":[{"name":"Nissan_350z"}],
          "playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  const std::vector<std::string> before = Cars();
  Play("wait 1\ntap GarageButton\nwait 1\ntap storeButton\nwait 0.3\ntap category2\nwait 1.5\ntap 106,334\nwait 1");
  Shoot("store-stand");
  Play("tap storeTestDrive");
  InTheTestDrive();
  TD_AdjustTab& panel = *TD_AdjustTab::Instance;
  EXPECT_NE(panel.carModificationBuilder->saveData()->name, "Nissan_350z");
  Play(
      "tap tuneCar\nwait 0.3\nscroll tdAdjustScroll -1\nwait 0.3\ndrag mass 80 0\nwait 0.3\nscroll tdAdjustScroll "
      "-6\nwait 0.3\ntap rimsNext\ntap rimsNext\nwait 0.3");
  Shoot("store");
  EXPECT_EQ(panel.purchaseBillScript->totalValue, 0);
  // A borrowed car keeps no presets.
  EXPECT_FALSE(panel.presets.saveNewPresetButton->interactable);
  EXPECT_TRUE(panel.presets.presetsParent->Children().empty());
  // Nor does storing the driven car put it in place of the player's own.
  panel.SaveCar();
  EXPECT_EQ(Cars(), before);
  Play("tap leaveDrive\nwait 0.3\ntap leave");
  game->Until("the menu", [] { return Scene::Name() == "MainMenu"; }, 10);
  EXPECT_EQ(Cars(), before);
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 5000);
  ASSERT_TRUE(GameInstance::carSaveData);
  EXPECT_EQ(GameInstance::carSaveData->name, "Nissan_350z");
}

TEST_F(TestDriveJourney, LeavingEndsTheConnectionAndTheMenusGoOnlineAfterwards) {
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"garageCapacity":2,"purchasedCars":[{"name":"Nissan_350z"}],"playerPrefsFlags":["SeenGarageTutorial"]})");
  Start("MainMenu");
  // Online play asks for the microphone each time: refused the first, put off the second.
  const auto toLobby = [](const std::string& microphone) {
    return "wait 1\ntap PlayButton\nwait 0.3\ntap online\nwait 6" + microphone +
           "\ntap ModsButton\nuntil text \"QUICK JOIN\"\nwait 1";
  };
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    Play("wait 1\ntap GarageButton\nwait 1\ntap \"TEST DRIVE\"");
    InTheTestDrive();
    if (online) {
      GameInstance::ConnectToRooms(OnlineManager::OnlineVersion);
      game->Until("connected", [] { return Rooms::State() == RoomsState::OnMaster; }, 10);
    }
    Play("tap leaveDrive\nwait 0.3\ntap leave");
    game->Until("the menu", [] { return Scene::Name() == "MainMenu"; }, 10);
    EXPECT_FALSE(Rooms::IsConnected());
    PastTheGreetings();
    PastTheOffer();
    // The menus make their own connection, and an ended one is no lost one.
    Play(toLobby(online ? PastTheMicrophone : NotNowToTheMicrophone));
    EXPECT_TRUE(Rooms::InLobby());
    EXPECT_FALSE(NoteMessage::IsShowing());
    Play("key Escape\nwait 0.5\nkey Escape\nwait 0.3\nkey Escape\nwait 1");
    EXPECT_FALSE(Rooms::IsConnected());
  }
}

}  // namespace
}  // namespace tavix
