// The lane race's chase camera: a few metres behind the chase's point in the open, drawn in where a wall stands behind
// it, and never stopped by a car.
#include "game/playscene/camera/camera_collision.h"

#include "../vehicle/car_fixture.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"

namespace tavix {
namespace {

class ChaseGuard : public CarTest {
 protected:
  void SetUp() override {
    Spawn("Toyota_Camry");
    Node& rig = Node::Create("VKT_Camera");
    eye = &rig.AddChild("Camera").Add<Camera>();
    chase = &rig.Add<VKT_Camera>();
    chase->cam = *eye;
    guard = &rig.Add<CameraCollision>();
    chase->SetPlayerCar(car->node);
    RunSeconds(2);
  }

  /// How far behind the chase's own point the lens stands, along its view.
  float Behind() const {
    const Vec3 chasePoint = car->node.Position() - car->node.Forward() * chase->TPSDistance;
    return Dot(chasePoint - eye->node.Position(), eye->node.Forward());
  }

  Node& WallBehind(float metres, const std::string& tag = "") {
    Node& wall = Node::Create("wall");
    wall.SetPosition(car->node.Position() - car->node.Forward() * (chase->TPSDistance + metres) + Vec3(0, 2, 0));
    wall.Add<BoxCollider>().size = {20, 6, 0.2f};
    if (!tag.empty()) {
      wall.tag = tag;
      wall.Add<Rigidbody>().isKinematic = true;
    }
    return wall;
  }

  VKT_Camera* chase = nullptr;
  CameraCollision* guard = nullptr;
  Camera* eye = nullptr;
};

TEST_F(ChaseGuard, StandsThreeMetresBackInTheOpenAndComesInBeforeAWall) {
  EXPECT_NEAR(guard->CurrentDistance(), CameraCollision::OriginalDistance, 1e-3f);
  EXPECT_FALSE(guard->protecting());
  EXPECT_NEAR(Behind(), 3, 0.2f);

  WallBehind(1.5f);
  RunSeconds(0.5f);
  EXPECT_TRUE(guard->protecting());
  EXPECT_LT(guard->CurrentDistance(), 1.6f);
  EXPECT_GT(guard->CurrentDistance(), 1);
  EXPECT_LT(Behind(), 1.6f);
}

TEST_F(ChaseGuard, ACarBehindIsNoWallAndALensLeftStillIsNotPushedAgain) {
  WallBehind(1.5f, "Player");
  RunSeconds(0.5f);
  EXPECT_FALSE(guard->protecting());
  EXPECT_NEAR(Behind(), 3, 0.2f);

  // Left where it was, the lens is not pushed back again frame after frame.
  chase->SetEnabled(false);
  RunSeconds(0.5f);
  EXPECT_NEAR(Behind(), 3, 0.2f);
}

}  // namespace
}  // namespace tavix
