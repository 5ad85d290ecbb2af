// The garage played by taps: buying a car and a slot, tuning and painting it, paying and coming back to it.
// With TAVIX_SHOTS set to a folder, its pictures are kept there.
#include "game/garage/garage.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/inspect.h"
#include "game/garage/camera_fov_zoom.h"
#include "game/garage/car_impounded_panel.h"
#include "game/garage/car_side_indicator.h"
#include "game/garage/catalogue.h"
#include "game/garage/garage_panel.h"
#include "game/garage/garage_tutorial.h"
#include "game/garage/orbit_camera.h"
#include "game/garage/purchase_bill.h"
#include "game/online/online_manager.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "support/journey.h"

namespace tavix {
namespace {

class GarageJourney : public Journey {
 protected:
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/garage-{}.png", folder, name));
  }
  /// The bottom of the hues, then the top right of the square.
  void PickRed() { Play("drag band0 0 400\ndrag colourPicker 400 -400\nwait 0.3"); }
  static int Coins() { return Wallet::Balance(Currency::Coins); }
  static int BlueCoins() { return Wallet::Balance(Currency::PremiumCoins); }
  /// Straight into the menu as a player who has seen the garage's walk and owns `cars`, records joined by commas.
  void InTheMenu(const std::string& cars, int coins = 0, int capacity = 3) {
    GameInstance::playerStats = PlayerStats::FromJson(fmt::format(
        R"({{"coins":{},"garageCapacity":{},"purchasedCars":[{}],"playerPrefsFlags":["SeenGarageTutorial"]}})", coins,
        capacity, cars));
    Start("MainMenu");
  }
  /// The record is stored by a first run; this one comes through the logos, where the ads and the backend start.
  void StartThroughTheLogos(const std::string& record) {
    GameInstance::playerStats = PlayerStats::FromJson(record);
    Start("MainMenu");
    GameInstance::SaveStats();
    game.reset();
    GameInstance::playerStats = nullptr;
    Start();
    Play("until text English\ntap English\nuntil scene MainMenu");
    PastTheGreetings();
  }
  /// What the store says is left of the limited car on the stand.
  static int StockShown() {
    const std::string& said = GaragePanel::Instance->stockText->text;
    const auto colon = said.find(": ");
    return colon == std::string::npos ? -1 : std::stoi(said.substr(colon + 2));
  }
  static PlayerStats& Stats() { return *GameInstance::playerStats; }
  /// The names of the controls under `panel` that show and that a touch on their middle would reach.
  static std::vector<std::string> ReachableIn(const Node& panel) {
    std::vector<std::string> reachable;
    for (const engine::VisibleWidget& shown : engine::VisibleWidgets()) {
      if (!shown.isControl || !shown.node || !IsWithin(*shown.node, panel)) continue;
      if (engine::WidgetAt(shown.rect.Center()) == shown.node) reachable.push_back(shown.name);
    }
    return reachable;
  }
  static bool IsWithin(const Node& node, const Node& panel) {
    for (Ref<Node> at(const_cast<Node&>(node)); at; at = at->Parent()) {
      if (at.Get() == &panel) return true;
    }
    return false;
  }
};

TEST_F(GarageJourney, BuysTunesPaintsAndPays) {
  InTheMenu(R"({"name":"Ford_Crown_Victoria"})", 13499, 2);
  Play("wait 1\ntap GarageButton\nwait 1");
  Shoot("cars-english");

  // A priced car asks first; one coin short of the pick-up changes nothing.
  Play("expect PLATES\nexpect DRIVERS\ntap storeButton\nwait 0.3\ntap category2\nwait 1.5\nexpect \"GARAGE / BUY\"");
  Shoot("store-english");
  // The store's car is not the player's to tune, paint, plate, decorate or drive with a driver.
  for (const char* tab : {"ADJUST", "COLORS", "PLATES", "DECALS", "DRIVERS", "PRESETS"}) {
    Play(fmt::format("expect-no {}", tab));
  }
  Play("tap BuyButton\nwait 0.3\nexpect \"BUY FOR 13500?\"");
  Shoot("confirm-english");
  Play("tap yes\nwait 0.5\nexpect \"NOT ENOUGH COINS\"");
  EXPECT_EQ(Coins(), 13499);
  EXPECT_EQ(Stats().purchasedCars.size(), 1u);
  Play("key Escape\nwait 0.2");
  Wallet::Add(Currency::Coins, 1);
  Play("tap BuyButton\nwait 0.3\ntap yes\nwait 1.5");
  EXPECT_EQ(Coins(), 0);
  ASSERT_EQ(Stats().purchasedCars.size(), 2u);
  EXPECT_EQ(Stats().GetSelectedCar()->name, "GMC_Sierra_13");

  // Paint that cannot be paid for stays on the bill; the store is a tap away, and back again.
  Play("tap garageTab2\nwait 0.5\nexpect \"GARAGE / COLORS\"");
  PickRed();
  Play("tap pay\nwait 0.3\nexpect \"NOT ENOUGH COINS\"\ntap yes\nwait 0.5\nexpect \"TEST STORE\"");
  Play("key Escape\nwait 0.5\nexpect \"GARAGE / COLORS\"\nexpect-no \"NOT ENOUGH COINS\"");
  EXPECT_EQ(Coins(), 0);
  EXPECT_NE(Stats().GetSelectedCar()->bodyColor, "FF0000");
  EXPECT_TRUE(GaragePanel::Instance->bill->IsEnabled);

  // Paint it and pay; a handling slider reaches the record for nothing.
  Wallet::Add(Currency::Coins, 100000);
  PickRed();
  Shoot("colour-english");
  ASSERT_TRUE(Garage::Instance && Garage::Instance->carModificationBuilder);
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->bodyColor, "FF0000");
  // The smoke is shown on a burnout, which ends with the part.
  Play("tap smokePart\nwait 2\nexpect \"GARAGE / SMOKE\"");
  Shoot("smoke-english");
  const auto controller = Garage::Instance->car->Find<VKT_CarControllerV3>();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->engineRunning && controller->mainMenuBurnout);
  Play("tap rimsPart\nwait 0.3");
  EXPECT_FALSE(controller->mainMenuBurnout);
  EXPECT_EQ(controller->gasInput, 0);
  PickRed();
  // The light's colour leaves it off; its switch puts it on.
  Play("tap underlightPart\nwait 0.3");
  PickRed();
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->underlightColor.substr(6), "00");
  Play("tap underlightOn\nwait 0.3");
  Shoot("underlight-english");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->underlightColor, "FF0000A8");
  // Pulse and police flashing take turns.
  const CarModificationBuilder& builder = *Garage::Instance->carModificationBuilder;
  Play("tap police\nwait 0.2\ntap pulse\nwait 0.2");
  EXPECT_TRUE(builder.underlightPulse());
  EXPECT_FALSE(builder.underlightPolice());
  Play("tap police\nwait 0.2");
  EXPECT_FALSE(builder.underlightPulse());
  EXPECT_TRUE(builder.underlightPolice());
  Play("tap police\nwait 0.2");
  EXPECT_FALSE(builder.underlightPolice());
  // Words on the glass are kept as typed and billed.
  Play("tap glassPart\nwait 0.3\ntap frontGlassText\ntype TAVIX\ntap ink2\ntap writeOnGlass\nwait 0.3");
  Shoot("glass-english");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->FrontGlassText, "TAVIX");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->frontGlassTextColor, "F26522");
  Play("tap garageTab1\nwait 0.5");
  Shoot("adjust-first");
  Play("scroll adjustScroll -2\nwait 0.3\ndrag traction 40 0\nwait 0.5");
  Shoot("adjust-english");
  const float traction = Stats().GetSelectedCar()->traction;
  EXPECT_EQ(traction, Garage::Instance->carModificationBuilder->saveData()->traction);
  Play("tap pay\nwait 0.5");
  EXPECT_EQ(Coins(), 100000 - 3000 - 2 * 1500 - 4000 - 1000 - 1000 / 2);
  EXPECT_EQ(Stats().GetSelectedCar()->bodyColor, "FF0000");
  EXPECT_EQ(PlayerStats::GetStats()->GetSelectedCar()->bodyColor, "FF0000");

  // Both slots hold a car: the next slot costs 25000, the one after 50000.
  const int paid = Coins();
  Play("tap garageTab0\nwait 1\ntap addSlot\nwait 0.3\nexpect \"PURCHASE FOR 25000?\"\ntap yes\nwait 0.5");
  EXPECT_EQ(Stats().garageCapacity, 3);
  EXPECT_EQ(Coins(), paid - 25000);
  Play("tap addSlot\nwait 0.3\nexpect \"PURCHASE FOR 50000?\"\nkey Escape\nwait 0.3");
  // Selling the pick-up refunds half its price, undiscounted.
  Play("tap sellCar\nwait 0.3\nexpect \"SELL FOR 6750\"\ntap yes\nwait 1.5");
  ASSERT_EQ(Stats().purchasedCars.size(), 1u);
  EXPECT_EQ(Stats().GetSelectedCar()->name, "Ford_Crown_Victoria");
  EXPECT_EQ(Coins(), paid - 25000 + 6750);
}

TEST_F(GarageJourney, ASlotBoughtFromTheStoresOfferLeavesTheCarOnTheStandToBuy) {
  InTheMenu(R"({"name":"Ford_Crown_Victoria"})", 40000, 1);
  Play("wait 1\ntap GarageButton\nwait 1\ntap storeButton\nwait 0.3\ntap category2\nwait 1.5");
  Play(
      "tap BuyButton\nwait 0.3\ntap yes\nwait 0.5\nexpect \"GARAGE FULL\"\nexpect \"PURCHASE FOR 25000?\"\ntap "
      "yes\nwait 0.5");
  EXPECT_EQ(Stats().garageCapacity, 2);
  EXPECT_EQ(Coins(), 15000);
  EXPECT_EQ(Stats().purchasedCars.size(), 1u);
  Play("expect \"GARAGE / BUY\"\ntap BuyButton\nwait 0.3\ntap yes\nwait 1.5");
  ASSERT_EQ(Stats().purchasedCars.size(), 2u);
  EXPECT_EQ(Stats().GetSelectedCar()->name, "GMC_Sierra_13");
  EXPECT_EQ(Coins(), 1500);
}

TEST_F(GarageJourney, TheSlotOfferSaysGarageFullOnlyWhenItIs) {
  InTheMenu(R"({"name":"Ford_Crown_Victoria"})", 40000, 3);
  Play("wait 1\ntap GarageButton\nwait 1\ntap addSlot\nwait 0.3\nexpect \"ONE MORE SLOT\"\nexpect-no \"GARAGE FULL\"");
  // Return buys it, as the box's main action.
  Play("key Return\nwait 0.5\nexpect-no \"ONE MORE SLOT\"");
  EXPECT_EQ(Stats().garageCapacity, 4);
}

TEST_F(GarageJourney, ReturnAnswersTheBuySellAndPresetBoxes) {
  InTheMenu(R"({"name":"Ford_Crown_Victoria"})", 100000, 3);
  Play("wait 1\ntap GarageButton\nwait 1\ntap storeButton\nwait 0.3\ntap category2\nwait 1.5\ntap BuyButton\nwait 0.3");
  Play("expect \"BUY THIS CAR?\"\nkey Return\nwait 1.5\nexpect-no \"BUY THIS CAR?\"");
  ASSERT_EQ(Stats().purchasedCars.size(), 2u);
  Play(
      "tap garageTab1\nwait 0.5\ntap SaveNewPresetButton\nwait 0.3\ntap PresetNameInput\ntype Drift\nkey Return\nwait "
      "0.3");
  EXPECT_EQ(Stats().GetSelectedCar()->waznyehPresets.size(), 1u);
  Play(
      "expect-no \"SAVE PRESET\"\ntap garageTab0\nwait 0.5\ntap sellCar\nwait 0.3\nexpect \"SELL THIS CAR?\"\nkey "
      "Return\nwait 1.5");
  EXPECT_EQ(Stats().purchasedCars.size(), 1u);
  Play("expect-no \"SELL THIS CAR?\"");
}

TEST_F(GarageJourney, TheStoreOverTheGarageTakesEveryTouchAndTheFirstEscape) {
  InTheMenu(R"({"name":"Ford_Crown_Victoria"})");
  Play("wait 1\ntap GarageButton\nwait 1");
  const Node& garage = *MainMenu::Instance->garagePanel;
  ASSERT_THAT(ReachableIn(garage), testing::Contains("addSlot"));
  // As the boxes that are short of coins open it, over the garage.
  const auto openTheStore = [this] {
    MainMenu::Instance->OpenIAP();
    Play("wait 1\nexpect \"TEST STORE\"");
  };
  openTheStore();
  ASSERT_TRUE(garage.IsActive());
  EXPECT_THAT(ReachableIn(garage), testing::IsEmpty());
  EXPECT_THAT(ReachableIn(*TitleBar::Instance->backButton), testing::ElementsAre("BackButton"));
  // The back button and Escape each close the store alone, and the garage is live again.
  Play("tap BackButton\nwait 0.5\nexpect-no \"TEST STORE\"");
  EXPECT_THAT(ReachableIn(garage), testing::Contains("addSlot"));
  openTheStore();
  Play("key Escape\nwait 0.5\nexpect-no \"TEST STORE\"");
  EXPECT_TRUE(garage.IsActive());
  EXPECT_FALSE(GaragePanel::Instance->capacityPopup->IsActive());
  EXPECT_EQ(BackManager::Count(), 1) << "the garage's own";
}

TEST_F(GarageJourney, HandlingIsFreePaintIsDiscardedAndPaymentsOutliveARestart) {
  InTheMenu(R"({"name":"Nissan_350z"})", 50000, 3);
  Play("wait 1\ntap OptionsButton\ntap arabic\nkey Escape\nwait 0.5\ntap GarageButton\nwait 1");
  Shoot("cars-arabic");
  Play("tap storeButton\nwait 0.3\ntap category5\nwait 1.5");
  Shoot("store-arabic");
  Play("tap myCarsButton\nwait 1\ntap garageTab1\nwait 0.5");
  ASSERT_TRUE(Garage::Instance && Garage::Instance->carModificationBuilder);
  const CarSaveData stock = CarSaveData::GetDefaultCar("Nissan_350z");
  for (const char* slider : {"suspension", "stiffness", "damping", "antiRoll", "mass"}) {
    Play(fmt::format("drag {} 60 0\nwait 0.2", slider));
  }
  Play("scroll adjustScroll -2\nwait 0.3");
  for (const char* slider : {"traction", "sidewaySlip"}) Play(fmt::format("drag {} 60 0\nwait 0.2", slider));
  Shoot("adjust-arabic");
  const CarSaveData& tuned = *Garage::Instance->carModificationBuilder->saveData();
  const CarSaveData& stored = *Stats().GetSelectedCar();
  EXPECT_NE(stored.suspension, stock.suspension);
  EXPECT_NE(stored.suspensionStiffness, stock.suspensionStiffness);
  EXPECT_NE(stored.suspensionDamping, stock.suspensionDamping);
  EXPECT_NE(stored.antiHorRoll, stock.antiHorRoll);
  EXPECT_NE(stored.carMass, stock.carMass);
  EXPECT_NE(stored.traction, stock.traction);
  EXPECT_NE(stored.sidewaySlip, stock.sidewaySlip);
  EXPECT_EQ(tuned.ToJson(), stored.ToJson());
  EXPECT_EQ(Coins(), 50000);
  // A rim is stepped onto both axles at once, and billed for each; on the rear alone, once.
  const CarModificationBuilder& builder = *Garage::Instance->carModificationBuilder;
  Play("scroll adjustScroll -2\nwait 0.3\ntap rimsNext\nwait 0.3\nexpect \"2 / 20\"");
  EXPECT_EQ(builder.selectedFrontRim(), 1);
  EXPECT_EQ(builder.selectedRearRim(), 1);
  const int twoRims = GaragePanel::Instance->bill->totalValue;
  EXPECT_GT(twoRims, 0);
  Play("tap discard\nwait 0.3\ntap sideNext\ntap sideNext\nwait 0.3");
  ASSERT_EQ(CarSideIndicator::selectedSide, Axle::Rear);
  Play("tap rimsPrevious\nwait 0.3");
  EXPECT_EQ(builder.selectedFrontRim(), 0);
  EXPECT_EQ(builder.selectedRearRim(), 19);
  EXPECT_EQ(GaragePanel::Instance->bill->totalValue * 2, twoRims);
  Play("tap discard\nwait 0.3\ntap sideNext\nwait 0.3");
  EXPECT_EQ(CarSideIndicator::selectedSide, Axle::Both);

  // Paint that is discarded goes; paint that is paid for stays, through a restart.
  Play("tap garageTab2\nwait 0.5");
  PickRed();
  Shoot("colour-arabic");
  Play("tap discard\nwait 0.5");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->saveData()->bodyColor, stored.bodyColor);
  PickRed();
  Play("tap pay\nwait 0.5");
  EXPECT_EQ(Coins(), 47000);
  const std::string paint = Stats().GetSelectedCar()->bodyColor;
  EXPECT_EQ(paint, "FF0000");

  const float traction = stored.traction;
  game.reset();
  GameInstance::playerStats = nullptr;

  // A new run reads the record from the data folder.
  Start("MainMenu");
  GameInstance::playerStats = PlayerStats::GetStats();
  ASSERT_EQ(Stats().purchasedCars.size(), 1u);
  EXPECT_EQ(Stats().GetSelectedCar()->bodyColor, paint);
  EXPECT_EQ(Stats().GetSelectedCar()->traction, traction);
  EXPECT_EQ(Coins(), 47000);
}

TEST_F(GarageJourney, TheCameraOrbitsZoomsAndFramesAWheelButNotFromTheMenus) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Play("wait 1\ntap GarageButton\nwait 1");
  ASSERT_TRUE(Garage::Instance && Garage::Instance->cam);
  const Ref<ZentraOrbitCamera> orbit = Garage::Instance->cam->node.Find<ZentraOrbitCamera>();
  ASSERT_TRUE(orbit);
  const Node& eye = Garage::Instance->cam->node;

  // A drag that starts on a card leaves the camera; one that starts on the car turns it.
  float yaw = eye.EulerAngles().y;
  Play("drag 200,400 300 0\nwait 0.5");
  EXPECT_NEAR(eye.EulerAngles().y, yaw, 0.5f);
  Play("drag 800,450 -300 0\nwait 0.5");
  EXPECT_GT(std::abs(eye.EulerAngles().y - yaw), 20);
  const float far = Length(eye.Position() - Garage::Instance->car->Position());
  Play("scroll 800,450 4\nwait 1");
  EXPECT_LT(Length(eye.Position() - Garage::Instance->car->Position()), far - 1);
  Shoot("orbit-english");

  // Both axles are framed from the side; one axle's wheel, close up.
  Play("tap garageTab1\nwait 1.5");
  EXPECT_TRUE(orbit->focused);
  const CarModificationBuilder& builder = *Garage::Instance->carModificationBuilder;
  const Vec3 front = builder.frontLeftWheelSpawnPoint->Position(), rear = builder.rearLeftWheelSpawnPoint->Position();
  EXPECT_GT(Length(eye.Position() - front), 5);
  Play("tap sideNext\nwait 1.5\nexpect FRONT");
  EXPECT_LT(Length(eye.Position() - front), 4);
  Shoot("wheel-english");
  Play("tap sideNext\nwait 1.5\nexpect REAR");
  EXPECT_LT(Length(eye.Position() - rear), 4);
  Play("tap sideNext\nwait 0.5\nexpect ALL");
  // The smoke is filmed at the driven wheel.
  Play("tap garageTab2\nwait 0.5\ntap smokePart\nwait 1.5");
  const bool rearDriven = builder.carController->_wheelTypeChoise == VKT_CarControllerV3::WheelType::RWD;
  EXPECT_TRUE(orbit->focused);
  EXPECT_LT(Length(eye.Position() - (rearDriven ? rear : front)), 6);
  Shoot("smoke-framed-english");
  Play("tap garageTab0\nwait 1");
  EXPECT_FALSE(orbit->focused);
}

namespace {

/// 0..360 degrees, as the engine reads angles back.
float Turned(float degrees) { return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f); }

}  // namespace

TEST_F(GarageJourney, EachViewHasItsOwnHeadingFieldOfViewDistanceAndTurningRange) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Play("wait 2\ntap GarageButton\nwait 1.5");
  ASSERT_TRUE(Garage::Instance && Garage::Instance->cam);
  const Ref<ZentraOrbitCamera> orbit = Garage::Instance->cam->node.Find<ZentraOrbitCamera>();
  const Ref<CameraFOVZoom> zoom = Garage::Instance->cam->node.Find<CameraFOVZoom>();
  ASSERT_TRUE(orbit && zoom);
  const Node& eye = Garage::Instance->cam->node;
  const bool rearDriven =
      Garage::Instance->carModificationBuilder->carController->_wheelTypeChoise == VKT_CarControllerV3::WheelType::RWD;

  struct View {
    const char* steps;
    Vec2 angles;  ///< Pitch and yaw.
    float fov, distance;
    Vec2 yawRange;  ///< Where dragging can take it, or (0, 0) where it turns freely.
  };
  const View views[] = {
      {"", {5, 174}, 55, 4.8f, {0, 0}},
      {"tap garageTab1\nwait 1.5", {1, 90}, 60, orbit->maxDistance, {55, 175}},
      {"tap sideNext\nwait 1.5", {1, 115}, 30, 3, {80, 175}},
      {"tap sideNext\nwait 1.5", {1, 65}, 30, 3, {30, 125}},
      {"tap garageTab2\nwait 0.5\ntap smokePart\nwait 1.5",
       {1, rearDriven ? 315.f : 155.f},
       30,
       3,
       rearDriven ? Vec2(315, 345) : Vec2(155, 185)},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.steps);
    Play(view.steps);
    EXPECT_NEAR(eye.EulerAngles().x, view.angles.x, 0.5f);
    EXPECT_NEAR(eye.EulerAngles().y, view.angles.y, 0.5f);
    EXPECT_NEAR(eye.EulerAngles().z, 0, 0.01f);
    EXPECT_NEAR(Garage::Instance->cam->fieldOfView, view.fov, 0.5f);
    EXPECT_NEAR(Length(eye.Position() - orbit->Pivot()), view.distance, 0.1f);
    if (view.yawRange == Vec2(0)) continue;
    // Dragged hard each way, it stops at the ends of its range.
    for (const float way : {1.f, -1.f}) {
      const std::string drag = fmt::format("drag 700,450 {} 0\nwait 0.3\n", way * 500);
      Play(drag + drag + drag + drag + drag + "wait 1.5");
      const float end = way > 0 ? view.yawRange.y : view.yawRange.x;
      EXPECT_NEAR(Turned(eye.EulerAngles().y), Turned(end), 1) << "dragged " << way;
    }
  }

  // Home again, the pitch keeps between level and 40 degrees down.
  Play("tap garageTab0\nwait 1.5");
  EXPECT_NEAR(eye.EulerAngles().y, 174, 0.5f);
  EXPECT_NEAR(zoom->targetFov, 55, 0.5f);
  for (const auto& [way, end] : {std::pair{1.f, 40.f}, std::pair{-1.f, 0.f}}) {
    Play(fmt::format("drag 900,300 0 {}\nwait 0.3\ndrag 900,300 0 {}\nwait 1.5", way * 500, way * 500));
    EXPECT_NEAR(Turned(eye.EulerAngles().x + 180) - 180, end, 1) << "dragged " << way;
  }
}

TEST_F(GarageJourney, TheCarsTabIsTitledForBuyingEachTimeTheTabsSwitchToIt) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Play("wait 1\ntap GarageButton\nwait 1\nexpect \"GARAGE / BUY\"");
  Play("tap garageTab1\nwait 0.5\nexpect \"GARAGE / ADJUST\"\ntap garageTab0\nwait 1\nexpect \"GARAGE / BUY\"");
  // The owned-car list's own switch names the garage alone.
  Play("tap storeButton\nwait 1\ntap myCarsButton\nwait 1\nexpect GARAGE\nexpect-no \"GARAGE / BUY\"");
}

TEST_F(GarageJourney, TheOwnedCarsAndStoreSwitchLightsTheChosenOneWhicheverWayItIsReached) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Play("wait 1\ntap GarageButton\nwait 1");
  const GaragePanel& panel = *GaragePanel::Instance;
  const auto lit = [](const Ref<Button>& button) { return button->node.FindChild("on")->IsActiveSelf(); };
  const auto expectChosen = [&](bool store, const std::string& after) {
    EXPECT_EQ(lit(panel.storeButton), store) << after;
    EXPECT_EQ(lit(panel.myCarsButton), !store) << after;
    EXPECT_EQ(panel.storeButton->interactable, !store) << after;
    EXPECT_EQ(panel.myCarsButton->interactable, store) << after;
  };
  expectChosen(false, "opening the garage");
  const struct {
    const char* taps;
    bool store;
  } steps[] = {{"tap storeButton\nwait 0.5", true},
               {"tap category1\nwait 1.5", true},
               {"tap myCarsButton\nwait 1", false},
               {"tap garageTab1\nwait 0.5\ntap garageTab0\nwait 1", false}};
  for (const auto& [taps, store] : steps) {
    Play(taps);
    expectChosen(store, taps);
  }
}

TEST_F(GarageJourney, TheTabsGoByTheirNumbersAndTheChosenOneStandsLarger) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Stats().playerPrefsFlags.push_back("Tutorial_Decals");  // The studio's walk-through would cover the bar.
  Play("wait 1\ntap GarageButton\nwait 1");
  GaragePanel& panel = *GaragePanel::Instance;
  const auto sizeOf = [&panel](int tab) { return panel.tabButtons[tab]->rect.Size(); };
  const auto iconOf = [&panel](int tab) { return panel.tabButtons[tab]->node.FindChild("icon")->Get<UiRect>().Size(); };
  const Vec2 adjust = sizeOf(GaragePanel::Adjust), icon = iconOf(GaragePanel::Adjust);
  const struct {
    int tab;
    const char* button;
    const char* title;
  } tabs[] = {{1, "garageTab1", "GARAGE / ADJUST"}, {2, "garageTab2", "GARAGE / COLORS"},
              {3, "garageTab3", "GARAGE / DECALS"}, {4, "garageTab4", "GARAGE / LICENSE PLATES"},
              {0, "garageTab0", "GARAGE / BUY"},    {5, nullptr, "GARAGE / SAVED PRESETS"}};
  for (const auto& [tab, button, title] : tabs) {
    if (button) {
      Play(fmt::format("tap {}\nwait 0.5", button));
    } else {
      panel.ChangeTab(tab);
      Play("wait 0.3");
    }
    Play(fmt::format("expect \"{}\"", title));
    EXPECT_EQ(panel.currentTab, tab);
    EXPECT_FALSE(panel.tabButtons[tab]->interactable) << tab;
    EXPECT_TRUE(panel.tabButtons[tab]->node.FindChild("on")->IsActiveSelf()) << tab;
  }
  // The presets' own button is never offered, and there is no tab past them.
  EXPECT_FALSE(panel.tabButtons[GaragePanel::PresetsTab]->node.IsActiveSelf());
  panel.ChangeTab(GaragePanel::Adjust);
  panel.ChangeTab(6);
  EXPECT_EQ(panel.currentTab, GaragePanel::Adjust);
  // The chosen tab and its icon are 1.41 times their size; the one left goes back to its own.
  Play("wait 0.2");
  EXPECT_NEAR(sizeOf(GaragePanel::Adjust).x, adjust.x * 1.41f, 0.5f);
  EXPECT_NEAR(sizeOf(GaragePanel::Adjust).y, adjust.y * 1.41f, 0.5f);
  EXPECT_NEAR(iconOf(GaragePanel::Adjust).x, icon.x * 1.41f, 0.5f);
  Play("tap garageTab2\nwait 0.3");
  EXPECT_EQ(sizeOf(GaragePanel::Adjust), adjust);
  EXPECT_EQ(iconOf(GaragePanel::Adjust), icon);
  EXPECT_TRUE(panel.tabButtons[GaragePanel::Adjust]->interactable);
  EXPECT_FALSE(panel.tabButtons[GaragePanel::Adjust]->node.FindChild("on")->IsActiveSelf());
}

TEST_F(GarageJourney, TheDriversAndTheDronesComeAndGoThroughABlackThatTakesTheTouches) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Play("wait 1\ntap GarageButton\nwait 1");
  const Image& fade = *GaragePanel::Instance->fadeBackground;
  // Blackening for 0.2 s, black for 0.5 s, clearing for 0.2 s; the touches are taken until it has cleared.
  for (const char* way : {"driversButton", "garageTab0", "droneButton", "BackButton"}) {
    Play(fmt::format("tap {}\nwait 0.1", way));
    EXPECT_TRUE(fade.node.IsActive() && fade.blocksPointer) << way;
    EXPECT_GT(fade.color.a, 0.2f) << way;
    EXPECT_LT(fade.color.a, 0.8f) << way;
    Play("wait 0.2");
    EXPECT_FLOAT_EQ(fade.color.a, 1) << way;
    Play("wait 0.3");
    EXPECT_FLOAT_EQ(fade.color.a, 1) << way;
    Play("wait 0.2");
    EXPECT_LT(fade.color.a, 0.8f) << way;
    EXPECT_TRUE(fade.blocksPointer) << way;
    Play("wait 0.2");
    EXPECT_FALSE(fade.node.IsActive() || fade.blocksPointer) << way;
  }
  // The back key waits for the black too: the drones do not open over the main menu, nor the garage after them.
  for (const char* way : {"droneButton", "BackButton"}) {
    Play(fmt::format("tap {}\nwait 0.1\nkey Escape\nwait 1\nexpect-no \"HALL OF FAME\"", way));
  }
  // Each went where it leads; back from the drones the cars tab names itself.
  Play("expect \"GARAGE / BUY\"");
  EXPECT_EQ(GaragePanel::Instance->currentTab, GaragePanel::Cars);
  EXPECT_TRUE(GaragePanel::Instance->node.IsActive());
  EXPECT_TRUE(Garage::Instance->car && Garage::Instance->car->IsActive());
}

TEST_F(GarageJourney, AnotherCarIsChosenOnlyAQuarterOfASecondAfterTheLastOneIsShown) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Play("wait 1\ntap GarageButton\nwait 1\ntap storeButton\nwait 0.5\ntap category1\nwait 1.5");
  const std::vector<CatalogueCar>& cars = Catalogue::Category(1);
  ASSERT_GE(cars.size(), 3u);
  // The second tile's car is shown half a second after the touch; the third, touched just after, is not taken.
  Play("tap 230,376\nwait 0.6\ntap 354,376\nwait 1");
  EXPECT_EQ(Garage::Instance->shownCarName, cars[1].name);
  Play("tap 354,376\nwait 1");
  EXPECT_EQ(Garage::Instance->shownCarName, cars[2].name);
}

TEST_F(GarageJourney, TheRimsArePaintedOnTheAxleChosenBesideThem) {
  CarSideIndicator::selectedSide = Axle::Both;
  InTheMenu(R"({"name":"Nissan_350z"})", 100000, 3);
  Play("wait 1\ntap GarageButton\nwait 1\ntap garageTab2\nwait 0.5\ntap rimsPart\nwait 0.5");
  Play("tap rimSideNext\nwait 0.5\nexpect FRONT");
  const CarSaveData& edited = *Garage::Instance->carModificationBuilder->saveData();
  const std::string rear = edited.rearRimColor;
  ASSERT_NE(rear, "FF0000");
  PickRed();
  EXPECT_EQ(edited.frontRimColor, "FF0000");
  EXPECT_EQ(edited.rearRimColor, rear);
  Shoot("front-rims-english");
  // It is the tuning's own choice of axle.
  Play("tap garageTab1\nwait 0.5\nexpect FRONT");
}

TEST_F(GarageJourney, TheShareButtonKeepsAPictureOfTheCarAndTheTabItWasOn) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Play("wait 1\ntap GarageButton\nwait 1\ntap driversButton\nwait 1");
  const auto pictures = [] {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Application::DataFolder())) {
      count += entry.path().extension() == ".png";
    }
    return count;
  };
  const int before = pictures();
  Play("tap ScreenshotButton\nwait 1");
  EXPECT_EQ(pictures(), before + 1);
  EXPECT_EQ(GaragePanel::Instance->currentTab, GaragePanel::Drivers);
  EXPECT_TRUE(GaragePanel::Instance->isTakingScreenshot);
  // Back from the share, the panel keeps its tab; a visit after that starts on the cars again.
  GaragePanel::Instance->node.SetActive(false);
  GaragePanel::Instance->node.SetActive(true);
  EXPECT_EQ(GaragePanel::Instance->currentTab, GaragePanel::Drivers);
  EXPECT_FALSE(GaragePanel::Instance->isTakingScreenshot);
  GaragePanel::Instance->node.SetActive(false);
  GaragePanel::Instance->node.SetActive(true);
  EXPECT_EQ(GaragePanel::Instance->currentTab, GaragePanel::Cars);
  // Where the tab's own controls take the corner, there is no share button.
  Play("tap garageTab2\nwait 0.5");
  EXPECT_FALSE(GaragePanel::Instance->shareButton->IsActive());
}

TEST_F(GarageJourney, TheSignInReminderPassesOverTheTabsAndLeavesThemTheirTaps) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  Play("wait 1\ntap GarageButton\nwait 58\nuntil text \"Sign in to keep\"\nwait 0.3");
  Shoot("reminder-english");
  Play("tap garageTab2\nwait 0.5");
  EXPECT_EQ(GaragePanel::Instance->currentTab, GaragePanel::Colour);
}

TEST_F(GarageJourney, AFreshInstallTakesAFreeCarByTapsDrivesItEarnsAndSpends) {
  GameInstance::playerStats = nullptr;
  Start();
  Play("until text English\ntap English\nuntil scene MainMenu\nwait 2");
  ASSERT_TRUE(GameInstance::playerStats);
  EXPECT_TRUE(Stats().purchasedCars.empty());
  // The garage opens by itself; the back key does nothing until a car is taken.
  Play("expect \"WELCOME TO YOUR GARAGE\"\nkey Escape\nwait 0.3\nexpect \"WELCOME TO YOUR GARAGE\"");
  // The walk keeps to the cars.
  for (const char* away : {"DRONES", "DRIVERS", "PLATES", "DECALS"}) Play(fmt::format("expect-no {}", away));
  Shoot("tutorial-english");
  for (int screen = 0; screen < GarageTutorial::StoreScreen; ++screen) Play("tap tutorialNext\nwait 0.3");
  EXPECT_EQ(Stats().garageCapacity, GarageTutorial::TutorialSlots);
  Play("wait 1.5\nexpect \"PICK A CAR\"\nexpect GET\nexpect-no CATEGORIES\nexpect-no ADJUST");
  Shoot("tutorial-store-english");
  Play("tap BuyButton\nwait 1\nexpect \"YOUR FIRST CAR\"\nexpect ADJUST\nexpect-no DRIVERS\ntap tutorialNext");
  // The account is offered a moment after the last screen.
  Play("wait 0.1\nexpect-no \"NEW ACCOUNT\"\nwait 0.9\nexpect \"NEW ACCOUNT\"");
  ASSERT_EQ(Stats().purchasedCars.size(), 1u);
  EXPECT_EQ(Stats().purchasedCars[0]->name, Catalogue::Category(0).front().name);
  EXPECT_TRUE(Stats().HasFlag(GarageTutorial::SeenFlag));
  const int kept = Coins();
  EXPECT_EQ(kept, GarageTutorial::KeptCoins);
  // The account is offered; going back past it leaves the player in the menu.
  // Back on the bare menu, the news that waited for it greets the player.
  Play("key Escape\nwait 0.3\nkey Escape\nwait 0.5" + PastTheNews + "\nexpect PLAY");
  // The menu's card tells of the car just taken.
  Play("expect \"YOUR CAR\"\nexpect-no \"IN THE SHOWROOM\"");

  // Drive it: a drift in the city pays, and leaving banks it.
  Play("tap PlayButton\ntap offline\nwait 6\ntap OpenWorldButton\nwait 0.5\ntap offlineStartButton");
  Play("until scene OpenWorld\nwait 1.5");
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->LocalPlayer);
  VKT_CarControllerV3& car = *GameManager::Instance->LocalPlayer->FindInChildren<VKT_CarControllerV3>();
  const Ref<CarModificationBuilder> driven =
      GameManager::Instance->LocalPlayer->FindInChildren<CarModificationBuilder>();
  ASSERT_TRUE(driven && driven->saveData());
  EXPECT_EQ(driven->saveData()->name, Stats().purchasedCars[0]->name);
  car.rigid->velocity = car.rigid->angularVelocity = {};
  car.node.SetPose({100, 0.05f, 48}, {});
  Play("wait 1\nkeydown Up\nwait 3\nkeydown Right\nkeydown Space\nwait 1\nkeyup Space\nwait 2");
  Play("keyup Right\nkeyup Up\nkeydown Down\nwait 3\nkeyup Down\nwait 2");
  const int earned = Encryption::DecryptInt(CarDashboard::Instance->totals.coins);
  EXPECT_GT(earned, 0);
  // An ad may come first; it closes by itself.
  Play("tap BackToMenu\ntap leave\nwait 6\nuntil scene MainMenu\nwait 2" + PastTheNews);
  PastTheOffer();
  EXPECT_EQ(Coins(), kept + earned);

  // Spend it: paint, paid from what was kept and earned.
  Play("tap GarageButton\nwait 1.5\ntap garageTab2\nwait 0.5");
  PickRed();
  Play("tap pay\nwait 0.5");
  EXPECT_EQ(Coins(), kept + earned - 3000);
  EXPECT_EQ(PlayerStats::GetStats()->GetSelectedCar()->bodyColor, "FF0000");
}

TEST_F(GarageJourney, ReturnPressedOnThroughTheWalkStopsAtTheAccountsPanel) {
  GameInstance::playerStats = nullptr;
  Start();
  Play("until text English\ntap English\nuntil scene MainMenu\nwait 2");
  for (int screen = 0; screen < GarageTutorial::StoreScreen; ++screen) Play("key Return\nwait 0.3");
  Play("wait 1.5\ntap BuyButton\nwait 1\nexpect \"YOUR FIRST CAR\"");
  // The last screen's Return, then more at a player's pace, while the garage gives way to the menu.
  Play("key Return\nwait 0.1\nkey Return\nwait 0.1\nkey Return\nwait 1\nexpect \"NEW ACCOUNT\"");
  EXPECT_FALSE(MainMenu::Instance->playPanel->IsActive()) << "a game was started under the account's panel";
  EXPECT_TRUE(MainMenu::Instance->startPanel->IsActive());
  EXPECT_EQ(BackManager::Count(), 1) << "the account's panel, and nothing held on the way";
  Play("key Escape\nwait 0.3\nexpect \"SIGN IN\"\nkey Escape\nwait 0.5\nexpect-no \"SIGN IN\"");
  EXPECT_FALSE(MainMenu::Instance->playPanel->IsActive());
}

TEST_F(GarageJourney, AProfileLoadedMidWalkStartsItAgainOrEndsIt) {
  GameInstance::playerStats = nullptr;
  Start();
  Play("until text English\ntap English\nuntil scene MainMenu\nwait 2");
  for (int screen = 0; screen < 5; ++screen) Play("tap tutorialNext\nwait 0.3");
  ASSERT_TRUE(GarageTutorial::Instance && GarageTutorial::Instance->IsRunning());
  EXPECT_EQ(Stats().garageCapacity, GarageTutorial::TutorialSlots);

  // Still new: back to the first screen, the first balance and no slots, and the slots are not given twice.
  GameInstance::playerStats = PlayerStats::FromJson(R"({"coins":0})");
  OnlineManager::Instance->onPlayerProfileLoaded.Raise();
  Play("wait 0.5\nexpect \"WELCOME TO YOUR GARAGE\"");
  EXPECT_EQ(GarageTutorial::Instance->currentScreen, 0);
  EXPECT_EQ(Stats().garageCapacity, 0);
  for (int screen = 0; screen < 5; ++screen) Play("tap tutorialNext\nwait 0.3");
  EXPECT_EQ(Stats().garageCapacity, GarageTutorial::TutorialSlots);

  // A car of the account's own: the walk ends at once and gives back the bar and the back key, and the coins stay.
  GameInstance::playerStats = PlayerStats::FromJson(
      R"({"coins":1234,"garageCapacity":3,"purchasedCars":[{"name":"Nissan_350z"}],
          "playerPrefsFlags":["SeenGarageTutorial"]})");
  OnlineManager::Instance->onPlayerProfileLoaded.Raise();
  Play("wait 1\nexpect-no \"THE STORE\"\nexpect-no DRIVERS");
  EXPECT_FALSE(GarageTutorial::Instance->IsRunning());
  EXPECT_TRUE(BackManager::canBack);
  EXPECT_FALSE(TitleBar::Instance->IsInTutorial());
  EXPECT_EQ(Coins(), 1234);
  EXPECT_EQ(Stats().garageCapacity, 3);
  Play("key Escape\nwait 0.5");
  PastTheAdvert();
  Play(PastTheNews + "\nexpect PLAY");
}

TEST_F(GarageJourney, AnImpoundedCarCountsDownAVideoTakesAnHourAndAHalfOffAndABlueCoinFreesIt) {
  const std::int64_t lockedUntil = *run.dateMs + 2 * 3'600'000;  // From where the game's clock starts.
  StartThroughTheLogos(fmt::format(
      R"({{"garageCapacity":3,"playerPrefsFlags":["SeenGarageTutorial"],
          "purchasedCars":[{{"name":"Nissan_350z","LockedUntil":{{"value":{}}}}},{{"name":"BMW_M3_E46"}}]}})",
      lockedUntil));
  ASSERT_EQ(Stats().purchasedCars.size(), 2u);
  // Not driven, not worked on, not sold.
  Play("wait 1\ntap PlayButton\nwait 0.5\nexpect \"CAR IMPOUNDED\"\nexpect \"01h 59m\"\nexpect \"-1h 30m\"");
  Shoot("impound-english");
  EXPECT_EQ(Scene::Name(), "MainMenu");
  Play("tap closeImpound\ntap GarageButton\nwait 1.5\nexpect \"01h 59m\"\ntap garageTab1\nwait 0.5");
  EXPECT_TRUE(MainMenu::Instance->CarImpoundedPanel->node.IsActive());
  EXPECT_FALSE(GaragePanel::Instance->tabs[GaragePanel::Adjust]->IsActive());
  Shoot("impound-garage-english");
  Play("tap sellCar\nwait 0.3\nexpect-no \"SELL THIS CAR?\"");

  // A video takes an hour and a half off, counted from the impound as it was shown.
  Play("tap WatchAdButton\nwait 2");
  Shoot("impound-ad");
  Play("wait 7.5");
  EXPECT_EQ(Stats().purchasedCars[0]->LockedUntil.value, lockedUntil - CarImpoundedPanel::AdReleaseMs);
  EXPECT_EQ(PlayerStats::GetStats()->purchasedCars[0]->LockedUntil.value, lockedUntil - 5'400'000);
  Play("expect \"00h 29m\"\nexpect \"Unlock now\"");
  // Without a blue coin the coin frees nothing; with one, the car goes free at once.
  Play("tap BlueCoinButton\nwait 0.3\nexpect \"NO BLUE COIN\"\nkey Escape\nwait 0.3");
  Wallet::Add(Currency::PremiumCoins, 1);
  Play("tap BlueCoinButton\nwait 1.5\nexpect-no \"CAR IMPOUNDED\"");
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 0);
  EXPECT_EQ(PlayerStats::GetStats()->purchasedCars[0]->LockedUntil.value, 0);
  // Its tile is free of its lock too.
  Play("expect-no \"00h 29m\"");
  Play("tap garageTab1\nwait 0.5");
  EXPECT_TRUE(GaragePanel::Instance->tabs[GaragePanel::Adjust]->IsActive());
}

TEST_F(GarageJourney, APresetOutlivesAPaymentAndARestartAndTheStockHandlingIsBilled) {
  InTheMenu(R"({"name":"Nissan_350z"})", 50000, 3);
  Play("wait 1\ntap GarageButton\nwait 1\ntap garageTab1\nwait 0.5\ndrag mass 80 0\nwait 0.2");
  const int mass = Stats().GetSelectedCar()->carMass;
  EXPECT_NE(mass, CarSaveData::GetDefaultCar("Nissan_350z").carMass);
  Play("tap SaveNewPresetButton\nwait 0.3\ntap PresetNameInput\ntype Drift\ntap SavePresetButton\nwait 0.3");
  ASSERT_EQ(Stats().GetSelectedCar()->waznyehPresets.size(), 1u);
  EXPECT_EQ(Stats().GetSelectedCar()->waznyehPresets[0].carMass, mass);
  Shoot("preset-english");

  // The stock handling goes on the bill; paying keeps it, and the preset too.
  Play("scroll adjustScroll -4\nwait 0.3\ntap ResetDefaultSetup\nwait 0.3\nexpect Mass");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->carMass(), CarSaveData::GetDefaultCar("Nissan_350z").carMass);
  const PurchaseBill& bill = *GaragePanel::Instance->bill;
  EXPECT_TRUE(bill.IsEnabled);
  EXPECT_GE(bill.totalValue, 1500) << "the mass line at least";
  const int total = bill.totalValue;
  Play("tap pay\nwait 0.5");
  EXPECT_EQ(Coins(), 50000 - total);
  EXPECT_EQ(Stats().GetSelectedCar()->carMass, CarSaveData::GetDefaultCar("Nissan_350z").carMass);
  ASSERT_EQ(Stats().GetSelectedCar()->waznyehPresets.size(), 1u);
  // Loading it puts the mass back on the car alone, and on the bill.
  Play("tap loadPreset\nwait 0.3");
  EXPECT_EQ(Garage::Instance->carModificationBuilder->carMass(), mass);
  EXPECT_TRUE(bill.IsEnabled);
  // Leaving the garage asks first; putting the car back as it was lets it close.
  Play("key Escape\nwait 0.3\nexpect \"UNPAID CHANGES\"\nkey Escape\nwait 0.3\nexpect-no \"UNPAID CHANGES\"");
  EXPECT_TRUE(GaragePanel::Instance->node.IsActive());
  Play("key Escape\nwait 0.3\ntap yes\nwait 0.5\nexpect PLAY");
  EXPECT_FALSE(GaragePanel::Instance->node.IsActive());
  EXPECT_EQ(Garage::Instance->carModificationBuilder->carMass(), Stats().GetSelectedCar()->carMass);

  game.reset();
  GameInstance::playerStats = nullptr;
  Start("MainMenu");
  GameInstance::playerStats = PlayerStats::GetStats();
  ASSERT_EQ(Stats().GetSelectedCar()->waznyehPresets.size(), 1u);
  EXPECT_EQ(Stats().GetSelectedCar()->waznyehPresets[0].Name, "Drift");
}

TEST_F(GarageJourney, LimitedCarsGoAgainstTheStockAndABundleComesWithItsSkin) {
  StartThroughTheLogos(
      R"({"garageCapacity":3,"purchasedCars":[{"name":"Nissan_350z"}],"playerPrefsFlags":["SeenGarageTutorial"]})");
  Play("tap ProfileButton\nwait 0.5\ntap NewAccountButton\nwait 0.3");
  Play("tap Username\ntype driver\ntap Email\ntype driver@example.com\ntap Password\ntype secret1");
  Play("tap RegisterButton\nwait 3\nkey Escape\nwait 0.5");
  ASSERT_TRUE(OnlineManager::Instance->IsAuthenticated());
  Wallet::Add(Currency::PremiumCoins, 199);

  Play("tap GarageButton\nwait 1.5\ntap storeButton\nwait 0.3\ntap category5\nwait 2\nexpect \"Available Quantity\"");
  // One blue coin short: the pop-up names the currency, and nothing changes.
  Play("tap BuyButton\nwait 0.3\ntap yes\nwait 2\nexpect \"NOT ENOUGH BLUE COINS\"\nkey Escape\nwait 0.3");
  EXPECT_EQ(Stats().purchasedCars.size(), 1u);
  EXPECT_EQ(BlueCoins(), 199);
  Wallet::Add(Currency::PremiumCoins, 201);
  Shoot("limited-english");
  const int left = StockShown();
  ASSERT_GT(left, 0);
  Play("tap BuyButton\nwait 0.3\nexpect \"BUY FOR 200?\"\ntap yes\nwait 2");
  ASSERT_EQ(Stats().purchasedCars.size(), 2u);
  EXPECT_EQ(Stats().GetSelectedCar()->name, "Premium_Corvette_Police");
  EXPECT_EQ(BlueCoins(), 200);
  Play("tap storeButton\nwait 0.3\ntap category5\nwait 2");
  EXPECT_EQ(StockShown(), left - 1);

  // Sold back for half, and the copy goes back to the stock.
  Play("tap myCarsButton\nwait 1\ntap sellCar\nwait 0.3\nexpect \"SELL FOR 100\"\ntap yes\nwait 2");
  ASSERT_EQ(Stats().purchasedCars.size(), 1u);
  EXPECT_EQ(BlueCoins(), 300);
  Play("tap storeButton\nwait 0.3\ntap category5\nwait 2");
  EXPECT_EQ(StockShown(), left);

  // A bundle brings its driver, and its skin is the player's to switch at once and for nothing.
  Play("tap categoriesBack\nwait 0.3\ntap category4\nwait 2\ntap BuyButton\nwait 0.3\ntap yes\nwait 2");
  ASSERT_EQ(Stats().GetSelectedCar()->name, "Skin_Hyundai_Accent_13");
  EXPECT_EQ(BlueCoins(), 295);
  EXPECT_THAT(Stats().purchasedCharacters, testing::Contains("Character_Skin_Hyundai_Accent_13"));
  // It comes with its skin on; switching it is stored at once and costs nothing.
  Play("tap garageTab2\nwait 0.5\ntap stickersPart\nwait 0.3");
  EXPECT_TRUE(Garage::Instance->carModificationBuilder->enableSkin());
  Shoot("skin-english");
  Play("tap skinToggle\nwait 0.5");
  EXPECT_FALSE(PlayerStats::GetStats()->GetSelectedCar()->enableSkin);
  EXPECT_FALSE(GaragePanel::Instance->bill->IsEnabled);
  Play("tap skinToggle\nwait 0.5");
  EXPECT_TRUE(PlayerStats::GetStats()->GetSelectedCar()->enableSkin);
  EXPECT_FALSE(GaragePanel::Instance->bill->IsEnabled);
  // A sticker goes over the paint: the skin comes off, stored at once, and the sticker is billed.
  Play("tap sticker2\nwait 0.5");
  EXPECT_FALSE(PlayerStats::GetStats()->GetSelectedCar()->enableSkin);
  EXPECT_TRUE(GaragePanel::Instance->bill->IsEnabled);
  EXPECT_EQ(Garage::Instance->carModificationBuilder->sticker(), 1);
}

TEST_F(GarageJourney, SlowEveryTabOnEveryStockCarLeavesTheBillEmpty) {
  InTheMenu(R"({"name":"Nissan_350z"})", 0, 3);
  // The buttons are pressed through their own events: the reminder to sign in comes by once a minute.
  const auto press = [this](const Ref<Button>& button, float seconds) {
    button->onClick.Raise();
    Play(fmt::format("wait {}", seconds));
  };
  Play("wait 1\ntap GarageButton\nwait 1");
  GaragePanel& panel = *GaragePanel::Instance;
  press(panel.tabButtons[GaragePanel::Adjust], 0.3f);
  for (const CatalogueCar& car : Catalogue::All()) {
    auto record = std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar(car.name));
    record->name = car.name;
    Stats().purchasedCars = {record};
    Stats().selectedCarIndex = 0;
    press(panel.tabButtons[GaragePanel::Cars], 1.2f);
    press(panel.tabButtons[GaragePanel::Adjust], 0.3f);
    press(panel.tabButtons[GaragePanel::Colour], 0.3f);
    for (const Ref<Button>& part : panel.paintButtons) press(part, 0.2f);
    ASSERT_TRUE(Garage::Instance->EditsSelectedCar()) << car.name;
    EXPECT_FALSE(panel.bill->IsEnabled) << car.name;
    EXPECT_EQ(panel.bill->totalValue, 0) << car.name;
  }
}

}  // namespace
}  // namespace tavix
