// The drag race's rules on one car: the shift windows and their ratings, the stream, the places and the reward.
#include <gmock/gmock.h>

#include "../vehicle/car_fixture.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/dr_end_race_ui.h"
#include "game/racing/drag/drag_race.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag/race_place.h"
#include "game/shell/language/translation.h"

namespace tavix {
namespace {

using Quality = Networked_DRCar::DR_ShiftQuality;

// Fixture whose car has fixed gearing: DragCar() spawns the first car of the content list, then
// overwrites its gear count and top revs, so the expected windows below don't depend on that car's
// own figures.
class DragRules : public CarTest {
 protected:
  Networked_DRCar& DragCar() {
    VKT_CarControllerV3& controller = Spawn(content::AllCars().front().name);
    controller.totalGears = 6;
    controller.maxEngineRPM = 7000;
    return controller.node.Add<Networked_DRCar>();
  }
};

TEST_F(DragRules, EachGearHasItsWindowAndAShiftIsRatedAgainstIt) {
  Networked_DRCar& drag = DragCar();
  VKT_CarControllerV3& car = *drag.CarScript;
  // The windows are fractions of 1.1 times the top revs, here 7700. Gear 0 therefore runs from
  // 0.78 x 7700 = 6006 to 0.98 x 7700 = 7546, and gear 4 starts at 6776.
  const float top = 7000 * 1.1f;
  EXPECT_NEAR(drag.GetShiftRange(0).x, 0.78f * top, 0.5f);
  EXPECT_NEAR(drag.GetShiftRange(0).y, 0.98f * top, 0.5f);
  EXPECT_NEAR(drag.GetShiftRange(4).x, 0.88f * top, 0.5f);
  // Gears count from 0, so with six gears index 5 is the last one, and it answers with the window
  // of index 4.
  EXPECT_EQ(drag.GetShiftRange(5), drag.GetShiftRange(4)) << "the top gear's is clamped";

  // Gear 0: window [0.78, 0.98] x top, margin 0.1 x top.
  const struct {
    float rpm;
    Quality quality;
  } cases[] = {{0.78f * top, Quality::Perfect}, {0.98f * top, Quality::Perfect}, {0.68f * top, Quality::Good},
               {0.67f * top, Quality::Bad},     {1.09f * top, Quality::Bad},     {1.07f * top, Quality::Good}};
  // With the margin of 770, Good reaches down to 5236 and up to 8316. So 0.68 is still Good and
  // 0.67 is Bad, while 1.07 is Good and 1.09 is Bad.
  for (const auto& [rpm, quality] : cases) {
    car.currentGear = 0;
    car.engineRPM = rpm;
    EXPECT_EQ(drag.GetShiftQuality(), quality) << rpm / top;
  }
}

TEST_F(DragRules, NoShiftPastTheTopGearOrDuringOneAndNoneBelowTheFirst) {
  Networked_DRCar& drag = DragCar();
  VKT_CarControllerV3& car = *drag.CarScript;
  RunFrames(2);
  EXPECT_FALSE(drag.ShiftDown());
  // Index 5 is the last of the six gears, so there is nothing to shift up into.
  car.currentGear = 5;
  EXPECT_EQ(drag.ShiftUp(), Quality::Error);
  car.currentGear = 2;
  car.changingGear = true;
  EXPECT_EQ(drag.ShiftUp(), Quality::Error);
  EXPECT_FALSE(drag.ShiftDown());
  car.changingGear = false;
  // The lower edge belongs to the window, so revs exactly on it rate Perfect.
  car.engineRPM = drag.GetShiftRange(2).x;
  EXPECT_EQ(drag.ShiftUp(), Quality::Perfect);
  // An accepted shift leaves the flag set, and that flag is what refused both requests above.
  EXPECT_TRUE(car.changingGear);
}

TEST_F(DragRules, TheRewardFollowsThePlaceAndTheDifficulty) {
  const struct {
    int position, difficulty, coins;
  } cases[] = {{0, 2, 1500}, {0, 0, 500}, {1, 1, 500}, {3, 0, 50}, {3, 2, 150}, {4, 2, 0}, {-1, 2, 0}};
  // Positions count from 0 for the winner, and the listed rewards grow with difficulty + 1: the
  // winner's 500 becomes 500 x 3 = 1500 at difficulty 2. Position 4 and the unplaced -1 pay
  // nothing.
  for (const auto& [position, difficulty, coins] : cases) {
    EXPECT_EQ(DR_EndRaceUI::RewardFor(position, difficulty), coins) << position << " " << difficulty;
  }
  EXPECT_EQ(DR_EndRaceUI::CoinsLine(3000), IsArabic() ? "3000 - ةﺰﺋﺎﺠﻟا" : "Reward - 3000");
  EXPECT_EQ(DR_EndRaceUI::TimeLine(12.34f), IsArabic() ? "12.3 - ﺖﻗﻮﻟا" : "Time - 12.3s");
}

TEST_F(DragRules, PlacesFollowTheDistanceAndTiesKeepTheirOrder) {
  Node& hub = Node::Create("race");
  DragRace& race = hub.Add<DragRace>();
  std::vector<Ref<Networked_DRCar>> cars;
  // Cars 0 and 2 tie at 300, and the huge negative distance stands for a car that has finished.
  // Ascending order is then car 3, car 1, car 0, car 2.
  for (const float distance : {300.f, 200.f, 300.f, -3'000'000.f}) {
    Node& node = Node::Create("car");
    Networked_DRCar& car = node.Add<Networked_DRCar>();
    car.DistanceRemained = distance;
    car.racePlace = node.AddChild("place").Add<RacePlace>();
    cars.emplace_back(car);
  }
  race.dr_Cars = cars;
  race.SortPlaces();
  EXPECT_EQ(cars[3]->racePlace->Place(), 1) << "a finisher leads the cars still running";
  EXPECT_EQ(cars[1]->racePlace->Place(), 2);
  EXPECT_EQ(cars[0]->racePlace->Place(), 3) << "a tie keeps the earlier order";
  EXPECT_EQ(cars[2]->racePlace->Place(), 4);
  EXPECT_EQ(RacePlace::ColorOf(5), RacePlace::ColorOf(1)) << "a slot past the four wraps round";
}

TEST_F(DragRules, TheRevNeedleSlidesEndToEndOverItsArc) {
  DR_CarDashboard& hud = Node::Create("hud").Add<DR_CarDashboard>();
  hud.RPM_NeedleStartPosition = -250;
  hud.RPM_NeedleEndPosition = 250;
  hud.RPM_NeedleMinY = 1;
  hud.RPM_NeedleMaxY = 5;
  const struct {
    float r, x, y;
  } cases[] = {
      {0, -250, 1},            // no revs: the left end
      {0.5f, 0, 5},            // halfway: the top of the arc
      {0.25f, -125, 3.8284f},  // sin(pi/4) of the climb
      {1, 250, 1},             // 1.1 x the top revs: the right end
      {1.2f, 250, 1},          // beyond it the needle rests there
      {-0.1f, -250, 1},
  };
  // x is linear, -250 + 500r, and y is 1 + 4 sin(pi r), so r = 0.25 gives -125 and 1 + 4 x 0.7071
  // = 3.8284. Outside 0 to 1, r is held at the nearer end.
  for (const auto& c : cases) {
    const Vec2 at = hud.NeedlePosition(c.r);
    EXPECT_NEAR(at.x, c.x, 1e-3f) << c.r;
    EXPECT_NEAR(at.y, c.y, 1e-3f) << c.r;
  }
}

}  // namespace
}  // namespace tavix
