// The collectible event in the city: animals roam round the own car, and one run over counts for the play.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "game/online/remote_config.h"
#include "game/playscene/event/event_objects_spawner.h"
#include "game/playscene/event/sheep_movement.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/world/zones.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

class CollectibleEvent : public Journey {
 protected:
  void StartWith(bool active) {
    // As the server gives it.
    RemoteConfig::remoteConfig.Events = {ActiveEventData{.IsActive = active}};
    Start("OpenWorld");
    game->Wait(0.1f);
  }
  static std::vector<Ref<SheepMovement>> Roaming() { return Scene::FindAll<SheepMovement>(); }
};

TEST_F(CollectibleEvent, AnimalsRoamRoundTheCarAndOneRunOverCounts) {
  StartWith(true);
  ASSERT_TRUE(EventObjectsSpawner::Instance) << "the city carries the event";
  const Ref<CarDashboard> hud = CarDashboard::Instance;
  ASSERT_TRUE(hud && hud->PlayerCar);
  // How far from the car each one was when it came out. Where few areas lie in reach it takes a while.
  std::map<const SheepMovement*, float> cameOutAt;
  const auto watch = [&] {
    const auto out = Roaming();
    for (const Ref<SheepMovement>& animal : out) {
      cameOutAt.try_emplace(animal.Get(), Length(animal->node.Position() - hud->PlayerCar->Position()));
    }
    return out.size() == 15;
  };
  game->Until("one out for each spawn routine", watch, 30);
  game->Wait(1);
  const auto animals = Roaming();
  EXPECT_EQ(animals.size(), 15u) << "no more than that";
  for (const auto& [animal, away] : cameOutAt) {
    EXPECT_GT(away, 99.5f);
    EXPECT_LT(away, 250.5f);
  }
  // They come down on the streets, where one may land on a passing car's roof.
  int grounded = 0;
  for (const Ref<SheepMovement>& animal : animals) {
    EXPECT_LT(animal->node.Position().y, 2.5f) << "on the ground, or on a car";
    grounded += animal->node.Position().y < 1;
  }
  EXPECT_GE(grounded, 12);

  // Into one on the open road, at speed: not one on a car or beside a wall, which the car would scrape.
  const auto clear = [](const Ref<SheepMovement>& animal) {
    if (animal->node.Position().y >= 1) return false;
    for (const Ref<Collider>& near :
         Physics::OverlapSphere(animal->node.Position() + Vec3(0, 1, 0), 4, AllLayers & ~MaskOf(9))) {
      if (!near->isTrigger && !near->node.IsWithin(animal->node)) return false;
    }
    return true;
  };
  const auto onTheRoad = std::ranges::find_if(animals, clear);
  ASSERT_NE(onTheRoad, animals.end());
  SheepMovement& sheep = **onTheRoad;
  VKT_CarControllerV3& car = *hud->PlayerCar->FindInChildren<VKT_CarControllerV3>();
  const Vec3 at = sheep.node.Position();
  const Vec3 towards = Normalized(sheep.node.Forward());
  car.node.SetPose(at - towards * 12.f + Vec3(0, 0.1f, 0), LookRotation(towards));
  car.rigid->velocity = towards * 25.f;
  // The others keep out of the way.
  for (const Ref<SheepMovement>& other : animals) {
    if (other.Get() != &sheep) other->node.SetPosition(other->node.Position() + Vec3(0, 0, 2000));
  }
  Play("wait 1");
  EXPECT_EQ(Encryption::DecryptInt(hud->totals.eventCollectibles), 1);
  EXPECT_TRUE(sheep.Glow->IsActiveSelf()) << "glowing as it rises";
  game->Wait(1.5f);
  EXPECT_TRUE(sheep.Coin->IsActiveSelf()) << "a coin in its place";
  EXPECT_EQ(Encryption::DecryptInt(hud->totals.eventCollectibles), 1) << "counted once";
  // With the rest gone beyond 500 m, every one of them comes back near the car.
  game->Until(
      "all out again",
      [&] {
        const auto out = Roaming();
        return out.size() == 15 && std::ranges::all_of(out, [&](const Ref<SheepMovement>& animal) {
                 return Length(animal->node.Position() - car.node.Position()) < 265;
               });
      },
      30);
}

TEST_F(CollectibleEvent, WithTheEventOffNoAnimalComes) {
  StartWith(false);
  game->Wait(3);
  EXPECT_FALSE(EventObjectsSpawner::Instance);
  EXPECT_TRUE(Roaming().empty());
}

TEST_F(CollectibleEvent, ThePawInTheMenuShowsTheLifetimeCatchAndLeavingPaysForThePlay) {
  StartWith(true);
  // One caught in this play, on top of 99 from before: the hundredth brings the blue coins.
  GameInstance::playerStats->eventCollectibleCount = Encryption::EncryptInt(99);
  const std::int64_t coins = Encryption::DecryptInt(GameInstance::playerStats->coins);
  const std::int64_t blue = Encryption::DecryptInt(GameInstance::playerStats->premiumCoins);
  CarDashboard::Instance->AddEventCollectible();
  Play("key Escape\nwait 0.3\ntap leave\nuntil scene MainMenu\nwait 1");
  EXPECT_EQ(Encryption::DecryptInt(GameInstance::playerStats->eventCollectibleCount), 100);
  EXPECT_EQ(Encryption::DecryptInt(GameInstance::playerStats->coins), coins + 500);
  EXPECT_EQ(Encryption::DecryptInt(GameInstance::playerStats->premiumCoins), blue + 3);

  Play("tap EventButton\nwait 0.5\nexpect \"SHEEP EVENT\"\nexpect-no PLAY\ntap NEXT\nwait 0.5");
  Play("expect x100\nexpect x50000\nexpect x3\ntap BACK\nwait 0.5\nexpect NEXT\ntap NEXT\nwait 0.5\ntap CLOSE");
  Play("wait 0.5\nexpect-no \"SHEEP EVENT\"\nexpect PLAY");
}

TEST_F(CollectibleEvent, AnAnimalThatStraysOutOfTheCityIsTakenBack) {
  StartWith(true);
  game->Until("an animal out", [] { return !Roaming().empty(); }, 30);
  const auto zones = Scene::FindAll<BurnOutAreaTrigger>();
  const auto edge = std::ranges::find_if(zones, [](const Ref<BurnOutAreaTrigger>& zone) { return zone->Destroyer; });
  ASSERT_NE(edge, zones.end());
  const Ref<SheepMovement> stray = Roaming().front();
  stray->node.SetPosition((*edge)->node.Position() + Vec3(0, 1, 0));
  game->Wait(2);
  EXPECT_FALSE(stray->node.IsActive()) << "back in the pool";
  EXPECT_FALSE(stray->killed) << "not caught: nothing counts";
}

}  // namespace
}  // namespace tavix
