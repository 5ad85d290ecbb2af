// The city's police as a player meets them: patrolling the ring for minutes on end, and chasing the own car through
// the streets, round the blocks, once it has passed one of them too fast.
#include <gmock/gmock.h>

#include <cmath>

#include "game/playscene/game_manager.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/police/police_chase.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "platform/navigation.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

class Police : public Journey {
 protected:
  VKT_CarControllerV3& OnTheRoad() {
    Start("OpenWorld");
    game->Wait(1.5f);
    const Ref<GameManager> manager = GameManager::Instance;
    EXPECT_TRUE(manager && manager->LocalPlayer);
    const Ref<VKT_CarControllerV3> car = manager->LocalPlayer->FindInChildren<VKT_CarControllerV3>();
    EXPECT_TRUE(car);
    return *car;
  }
  static std::vector<Ref<VKT_AICarController>> PoliceCars() { return Scene::FindAll<VKT_AICarController>(); }
  static void Park(VKT_CarControllerV3& car, Vec3 at, float yaw) {
    car.rigid->velocity = car.rigid->angularVelocity = {};
    car.node.SetPose(at, Euler(0, yaw, 0));
  }
};

TEST_F(Police, SlowTheyPatrolTheRingForFiveMinutesWithoutGettingStuckForGood) {
  VKT_CarControllerV3& own = OnTheRoad();
  ASSERT_TRUE(Scene::Find<NavMeshSurface>() && Scene::Find<NavMeshSurface>()->IsBaked()) << "the streets are baked";
  const auto cars = PoliceCars();
  ASSERT_GE(cars.size(), 2u);
  // Out of their way, in the drift plaza.
  Park(own, {100, 0.05f, 100}, 0);
  std::vector<int> passed(cars.size(), 0);
  for (int minute = 0; minute < 5; ++minute) {
    game->Wait(60);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      ASSERT_TRUE(cars[i]);
      EXPECT_FALSE(cars[i]->IsChasing()) << "a parked car is not chased";
      EXPECT_GT(cars[i]->totalWaypointPassed, passed[i]) << "police car " << i << " moved on in minute " << minute;
      passed[i] = cars[i]->totalWaypointPassed;
    }
  }
}

TEST_F(Police, PassingOneFastStartsAChaseThatFollowsRoundTheBlock) {
  VKT_CarControllerV3& own = OnTheRoad();
  game->Wait(3);
  const auto cars = PoliceCars();
  ASSERT_FALSE(cars.empty());
  VKT_AICarController& police = *cars.front();
  ASSERT_FALSE(police.IsChasing());
  // Past it at 60 m/s, ahead of it in its lane.
  const Vec3 ahead = police.node.Position() + police.node.Forward() * 40.f + Vec3(0, 0.3f, 0);
  own.node.SetPose(ahead, police.node.Rotation());
  own.rigid->velocity = police.node.Forward() * 60.f;
  game->Until("the chase starts", [&] { return police.IsChasing(); }, 3);
  const Ref<PoliceChase> chase = own.node.FindInParents<PoliceChase>();
  ASSERT_TRUE(chase);
  EXPECT_TRUE(chase->IsBeingChased());

  // The own car waits in the next street over, behind a block of buildings: the way there is by the roads.
  const Vec3 from = police.node.Position();
  // The crossing a block nearer the centre on both axes, from the one nearest the police car: the roads run every
  // 200 m.
  const auto inward = [](float at) {
    const float crossing = std::round(at / 200) * 200;
    return crossing + (crossing > 0 ? -200.f : 200.f);
  };
  const auto road = NavMesh::SamplePosition({inward(from.x), 0, inward(from.z)}, 10);
  ASSERT_TRUE(road);
  Park(own, *road + Vec3(0, 0.05f, 0), 0);
  const std::vector<Vec3> way = NavMesh::FindPath(from, *road);
  ASSERT_GE(way.size(), 3u) << "round a corner";
  float nearest = 1e9f, lowest = 1;
  game->Until(
      "the police car is close behind",
      [&] {
        own.rigid->velocity = {};
        lowest = std::min(lowest, police.node.Up().y);
        nearest = std::min(nearest, Length(police.node.Position() - own.node.Position()));
        return nearest < 25;
      },
      60);
  EXPECT_TRUE(police.IsChasing());
  // Round the corners on its wheels, not over the kerb on its roof.
  EXPECT_GT(lowest, 0.7f) << "the police car leaned over by " << std::acos(lowest) * 57.3f << " degrees";
}

}  // namespace
}  // namespace tavix
