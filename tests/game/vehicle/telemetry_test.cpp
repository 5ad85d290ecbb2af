// The readings on screen: the car in the player's hands, while the settings ask for them, and no other car.
#include <gmock/gmock.h>

#include "car_fixture.h"
#include "game/vehicle/telemetry/vkt_telemetry.h"

namespace tavix {
namespace {

using ::testing::HasSubstr;

class Telemetry : public CarTest {
 protected:
  // The settings outlive the fixture, so the destructor turns the readings off again for the tests
  // that follow.
  Telemetry() { Settings().useTelemetry = true; }
  ~Telemetry() override { Settings().useTelemetry = false; }

  // A canvas that was never made and one that is switched off both count as not drawn.
  bool Drawn() const {
    const Ref<Node> canvas = car->node.FindChild("Telemetry");
    return canvas && canvas->Get<Canvas>().IsEnabled();
  }
};

TEST_F(Telemetry, ReadsOutTheCarInHandWhileAskedAndGoesWhenItLeavesTheDriversHands) {
  Spawn("Toyota_Camry");
  RunSeconds(1.5f);
  const VKT_Telemetry& readings = car->node.Get<VKT_Telemetry>();
  EXPECT_TRUE(Drawn());
  EXPECT_THAT(readings.EngineText(), HasSubstr("Engine Running : Running\n"));
  EXPECT_THAT(readings.EngineText(), ::testing::ContainsRegex("\nSpeed \\(KM/H\\) [0-9]+\n"));
  // No frame runs between the change of units and the reading, so the text has to be built when it
  // is asked for.
  Settings().units = VKT_Settings::Units::MPH;
  EXPECT_THAT(readings.EngineText(), ::testing::ContainsRegex("\nSpeed \\(MP/H\\) [0-9]+\n"));
  // Put back by hand, because the destructor resets only useTelemetry.
  Settings().units = VKT_Settings::Units::KMH;
  EXPECT_THAT(readings.EngineText(), HasSubstr("Gear No : 1\n"));
  EXPECT_THAT(readings.WheelsText(), HasSubstr("Rear Right Wheel Forward Grip : "));

  car->gasInput = 1;
  RunSeconds(1);
  EXPECT_GT(readings.Bar(0), 0.5f) << "the gas bar";
  EXPECT_EQ(readings.Bar(1), 0) << "the brake bar";
  // The line break in the pattern matters: without it a torque such as 0.5 would match too.
  EXPECT_THAT(readings.WheelsText(), ::testing::Not(HasSubstr("Rear Left Wheel Torque : 0\n")))
      << "the driven wheels pull";

  // Each condition is put back before the next is broken, so each one alone must hide the canvas
  // within a frame.
  car->canControl = false;
  RunFrames(1);
  EXPECT_FALSE(Drawn());
  car->canControl = true;
  car->AIController = true;  // as another player's car, or a police car
  RunFrames(1);
  EXPECT_FALSE(Drawn());
  car->AIController = false;
  Settings().useTelemetry = false;
  RunFrames(1);
  EXPECT_FALSE(Drawn());
}

}  // namespace
}  // namespace tavix
