// How a chase ends: busted beside a police car, the car impounded and bailed out with a ticket or not at all;
// outrunning them; and a wrecked police car that comes back.
#include <gmock/gmock.h>

#include "game/playscene/hud/chase_panels.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/police/police_chase.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "support/journey.h"

namespace tavix {
namespace {

class ChaseEnd : public Journey {
 protected:
  void SetUp() override {
    Start("OpenWorld");
    game->Wait(1.5f);
    own = Scene::Find<PoliceChase>();
    ASSERT_TRUE(own);
    car = own->node.FindInChildren<VKT_CarControllerV3>();
    police = Scene::FindAll<VKT_AICarController>().front();
  }
  /// Past the first police car at 60 m/s, ahead of it in its lane.
  void StartAChase() {
    const Vec3 ahead = police->node.Position() + police->node.Forward() * 40.f + Vec3(0, 0.3f, 0);
    car->node.SetPose(ahead, police->node.Rotation());
    car->rigid->velocity = police->node.Forward() * 60.f;
    game->Until("the chase starts", [&] { return police->IsChasing(); }, 3);
  }
  void Hold(Vec3 at) {
    car->rigid->velocity = car->rigid->angularVelocity = {};
    car->node.SetPose(at, car->node.Rotation());
  }

  Ref<PoliceChase> own;
  Ref<VKT_CarControllerV3> car;
  Ref<VKT_AICarController> police;
};

TEST_F(ChaseEnd, FifteenSlowSecondsBesideOneIsABustAndATicketBailsTheCarOut) {
  // The player's own saved car is the one that gets impounded.
  PlayerStats& stats = *GameInstance::playerStats;
  stats.purchasedCars.push_back(std::make_shared<CarSaveData>(CarSaveData::GetDefaultCar("Toyota_Camry")));
  stats.selectedCarIndex = static_cast<int>(stats.purchasedCars.size()) - 1;
  StartAChase();
  Play("wait 1\nscreenshot chase.png");
  EXPECT_TRUE(own->IsBeingChased());
  EXPECT_FALSE(Scene::FindNode("gameplayTextBubble")) << "no room's chat bubble lies over the chase panel offline";
  EXPECT_FALSE(Scene::FindNode("gameplayEmojiBubble"));
  // Standing still just ahead of it: it catches up, and the bust fills.
  Hold(police->node.Position() + police->node.Forward() * 12.f + Vec3(0, 0.3f, 0));
  game->Until(
      "busted",
      [&] {
        car->rigid->velocity = {};
        return ChasePanels::Instance->IsBusted();
      },
      40);
  Play("wait 1\nscreenshot busted.png");
  EXPECT_FALSE(own->IsBeingChased());
  const auto selected = GameInstance::playerStats->GetSelectedCar();
  ASSERT_TRUE(selected);
  EXPECT_TRUE(selected->LockedUntil.value > 0) << "impounded";

  // Without a ticket the box says so; with one the car is free.
  GameInstance::playerStats->bailTickets = Encryption::EncryptInt(0);
  Play("tap BailoutButtonBust\nwait 0.5\nexpect \"Out of Tickets\"\nscreenshot no-ticket.png\ntap OK\nwait 0.5");
  EXPECT_TRUE(ChasePanels::Instance->IsBusted());
  GameInstance::playerStats->bailTickets = Encryption::EncryptInt(1);
  Play("tap BailoutButtonBust\nwait 0.5");
  EXPECT_FALSE(ChasePanels::Instance->IsBusted());
  // The panel fades away over a second, and is gone at its end.
  const float fading = ChasePanels::Instance->BustGroup->alpha;
  EXPECT_GT(fading, 0);
  EXPECT_LT(fading, 1);
  Play("wait 1");
  EXPECT_FALSE(ChasePanels::Instance->BustUi->IsActiveSelf());
  EXPECT_EQ(ChasePanels::Instance->BustFade->alpha, 0) << "the bust's red leaves the screen with the card";
  EXPECT_EQ(Encryption::DecryptInt(GameInstance::playerStats->bailTickets), 0);
  EXPECT_EQ(GameInstance::playerStats->GetSelectedCar()->LockedUntil.value, 0) << "bailed out";
}

TEST_F(ChaseEnd, OutrunningThemIsAnEscapeAndAWreckedPoliceCarComesBack) {
  StartAChase();
  // Far off, out of their reach for fifteen seconds.
  game->Until(
      "escaped",
      [&] {
        Hold({police->node.Position().x + 400, 0.3f, police->node.Position().z});
        return !own->IsBeingChased();
      },
      20);
  EXPECT_FALSE(ChasePanels::Instance->IsBusted());
  Play("screenshot escaped.png");

  const Vec3 home = police->node.Position();
  police->node.SetPose(home + Vec3(0, 0, 30), police->node.Rotation());
  police->SetHealth(0);
  game->Wait(1);
  EXPECT_FALSE(police->Find<VKT_CarControllerV3>()->canControl) << "written off";
  game->Wait(20);
  EXPECT_EQ(police->Health(), VKT_AICarController::MAX_HEALTH) << "repaired";
  EXPECT_TRUE(police->Find<VKT_CarControllerV3>()->canControl);
}

}  // namespace
}  // namespace tavix
