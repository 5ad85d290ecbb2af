// The city's props as a player meets them: a closed lane of cones that a fast car sends flying, and that stands
// again half a minute later, once the player is looking elsewhere.
#include <gmock/gmock.h>

#include "game/playscene/game_manager.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/world/destructable.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

class Props : public Journey {
 protected:
  VKT_CarControllerV3& OnTheRoad() {
    Start("OpenWorld");
    game->Wait(1.5f);
    const Ref<VKT_CarControllerV3> car = GameManager::Instance->LocalPlayer->FindInChildren<VKT_CarControllerV3>();
    EXPECT_TRUE(car);
    return *car;
  }
};

TEST_F(Props, AFastCarKnocksConesFlyingAndTheyStandAgainOnceUnseen) {
  VKT_CarControllerV3& car = OnTheRoad();
  std::vector<std::pair<Ref<Destructable>, Vec3>> cones;
  for (const Ref<Destructable>& prop : Scene::FindAll<Destructable>()) {
    const Vec3 at = prop->node.Position();
    if (std::abs(at.x - 203.5f) < 0.1f && at.z > 40 && at.z < 80) cones.emplace_back(prop, at);
  }
  ASSERT_GE(cones.size(), 10u) << "the closed lane";
  // Up the closed lane from well behind it.
  car.rigid->velocity = car.rigid->angularVelocity = {};
  car.node.SetPose({203.5f, 0.05f, -60}, {});
  Play("keydown Up\nwait 7.5");
  EXPECT_GT(car.speed, 60);
  Play("keyup Up");
  int knocked = 0;
  for (const auto& [cone, at] : cones) {
    if (cone->broken && Length(cone->node.Position() - at) > 1) ++knocked;
  }
  EXPECT_GE(knocked, 5) << "the cones in its path fly";

  // Parked beyond them, looking back at where they fell: they stay down while seen.
  car.rigid->velocity = car.rigid->angularVelocity = {};
  car.node.SetPose({203.5f, 0.05f, 120}, Euler(0, 180, 0));
  game->Wait(32);
  knocked = 0;
  for (const auto& [cone, at] : cones) knocked += Length(cone->node.Position() - at) > 1;
  EXPECT_GE(knocked, 1) << "not put back before the player's eyes";
  // Far off, round a corner: back in their places.
  car.node.SetPose({100, 0.05f, 100}, {});
  game->Wait(2);
  for (const auto& [cone, at] : cones) {
    EXPECT_LT(Length(cone->node.Position() - at), 0.01f);
    EXPECT_FALSE(cone->broken);
  }
}

}  // namespace
}  // namespace tavix
