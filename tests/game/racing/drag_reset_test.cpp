// A drag car that lies on its roof is put back on the lane it started in, and a finished one is left alone; a gear
// dropped above its speed brakes the car on the engine.
#include "../vehicle/car_fixture.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag/race_place.h"
#include "game/shell/game_instance.h"

namespace tavix {
namespace {

class DragReset : public CarTest {
 protected:
  DragReset() { game.gameType = GameType::DRAG_RACE; }

  /// A drag car that started on the lane at x = 3.5, heading 90 degrees, and has come to rest upside down.
  VKT_CarControllerV3& Overturned() {
    VKT_CarControllerV3& controller = Spawn(content::AllCars().front().name, {3.5f, 0, 0}, Euler(0, 90, 0));
    drag = controller.node.Add<Networked_DRCar>();
    RunFrames(2);
    controller.node.SetPose({6, 2, 40}, Euler(0, 70, 180));
    return controller;
  }

  GameInstance& game = Node::Create("Game").Add<GameInstance>();
  Ref<Networked_DRCar> drag;
};

TEST_F(DragReset, ARolledOverCarReturnsToItsLaneFacingDownTheStrip) {
  VKT_CarControllerV3& car = Overturned();
  ASSERT_TRUE(RunUntil([&] { return car.resetTime > 3; }, 5));
  RunFrames(1);
  EXPECT_NEAR(car.node.Position().x, 3.5f, 0.3f) << "back on its own lane";
  EXPECT_GT(car.node.Position().z, 30) << "where it was along the strip";
  EXPECT_GT(car.node.Up().y, 0.9f);
  EXPECT_NEAR(Dot(car.node.Forward(), Vec3{1, 0, 0}), 1, 0.05f) << "facing as it started";
  EXPECT_GT(car.resetTime, 3) << "kept, so that another roll-over is put right at once";

  car.node.SetPose({8, 2, 40}, Euler(0, 0, 180));
  RunFrames(1);
  EXPECT_NEAR(car.node.Position().x, 3.5f, 0.3f);
}

TEST_F(DragReset, AFinishedCarIsLeftWhereItLies) {
  VKT_CarControllerV3& car = Overturned();
  ASSERT_TRUE(drag->racePlace);
  drag->racePlace->finished = true;
  RunSeconds(4);
  EXPECT_GT(car.resetTime, 3);
  EXPECT_GT(car.node.Position().x, 5) << "a finished racer stays put";
  car.DuvaZudoResetCar();
  EXPECT_GT(car.node.Position().x, 5);
}

TEST_F(DragReset, DroppingAGearAboveItsSpeedBrakesOnTheEngineUntilTheCarIsDownToIt) {
  VKT_CarControllerV3& car = Spawn(content::AllCars().front().name);
  car.node.Add<Networked_DRCar>();
  RunSeconds(1.5f);
  ASSERT_TRUE(car.duvaZudo);
  car.currentGear = 3;
  car.rigid->velocity = car.node.Forward() * ((car.gearSpeed[1] + car.gearSpeed[2]) / 2 / 3.6f);
  car.StartRoutine(car.ChangingGear(1, true));
  ASSERT_TRUE(RunUntil([&] { return !car.changingGear; }, 1));
  RunFrames(1);
  EXPECT_GE(car.rigid->drag, 0.5f);
  EXPECT_LE(car.rigid->drag, 1);
  car.rigid->velocity = car.node.Forward() * (car.gearSpeed[1] * 0.5f / 3.6f);
  RunFrames(2);
  EXPECT_FLOAT_EQ(car.rigid->drag, 0.05f) << "back to its own once down to the gear's speed";
}

}  // namespace
}  // namespace tavix
