/*
 * Checks the garage's orbit camera: first the plain functions for pinching and for limiting a
 * turn, then the moving camera in a small scene. The fixture puts the orbit camera and its field
 * of view zoom on one node, with a pivot to circle and a spot to look at from the special views.
 * The tests ask for a view, let time pass until the camera has settled, and compare its position
 * and angles with the ones expected. The distances, limits and field of view set in the fixture
 * are the home view that the camera has to come back to.
 */
#include "game/garage/orbit_camera.h"

#include "game/garage/camera_fov_zoom.h"
#include "game/garage/pinch.h"
#include "game/shell/layout/safe_area.h"
#include "game/shell/menus/main_menu.h"
#include "platform/camera.h"
#include "platform/ui/canvas.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

TEST(OrbitCameraRules, APinchMovesByItsGainPerHundredPixelsFromItsSecondFrame) {
  EXPECT_FLOAT_EQ(PinchChange(0, 300, 5), 0);  // The first frame only records the spread.
  // Fingers 100 pixels further apart give the gain with a minus sign, and closing by 100 gives it
  // with a plus. The optional last argument turns the sign round.
  EXPECT_FLOAT_EQ(PinchChange(200, 300, 5), -5);
  EXPECT_FLOAT_EQ(PinchChange(300, 200, 5), 5);
  EXPECT_FLOAT_EQ(PinchChange(200, 300, 5, -1), 5);
}

TEST(OrbitCameraRules, ALimitedTurnStopsAtTheEndsOfItsRange) {
  struct Case {
    float turned, velocity, low, high, allowed;
  };
  // A turn is cut to what is left of the range: at 50 with a limit of 60, a velocity of 20 gives
  // 10. At the end of the range, or with a range of 0 to 0, nothing is left.
  for (const Case& c : {Case{50, 20, -60, 60, 10}, Case{-50, -20, -60, 60, -10}, Case{0, 10, -60, 60, 10},
                        Case{0, -5, 0, 30, 0}, Case{-5, -10, -10, 30, -5}, Case{0, 3, 0, 0, 0}}) {
    EXPECT_FLOAT_EQ(LimitedTurn(c.turned, c.velocity, c.low, c.high), c.allowed) << c.turned << " " << c.velocity;
  }
}

class OrbitCameraTest : public SceneTest {
 protected:
  OrbitCameraTest() {
    Node& eye = Node::Create("eye");
    eye.Add<Camera>().fieldOfView = 55;
    zoom = eye.Add<CameraFOVZoom>();
    orbit = eye.Add<ZentraOrbitCamera>();
    Node& pivot = Node::Create("pivot");
    pivot.SetPosition({0, 0.7f, 0});
    orbit->target = pivot;
    orbit->distance = 4.8f;
    orbit->minDistance = 3;
    orbit->maxDistance = 6.5f;
    orbit->yMinLimit = -10;
    orbit->yMaxLimit = 30;
    Node& stand = Node::Create("spot");
    stand.SetPosition({1, 0.1f, 0});
    stand.SetRotation(Euler(0, 40, 0));
    spot = stand;
    // The frames come last, so the camera starts with its target, distance and limits already set.
    RunFrames(2);
  }
  const Node& Eye() const { return orbit->node; }
  // Measured from where the camera really is, not from the distance it was asked to keep.
  float Distance() const { return Length(Eye().Position() - orbit->Pivot()); }

  Ref<ZentraOrbitCamera> orbit;
  Ref<CameraFOVZoom> zoom;
  Ref<Node> spot;
};

TEST_F(OrbitCameraTest, TheDroneAndDriverViewsTakeTheirAnglesRangesAndZoom) {
  struct View {
    const char* name;
    std::function<void(ZentraOrbitCamera&, const Node&)> take;
    Vec3 angles, pivot;
    float fov, distance;
    Vec2 fovRange, distanceRange;
    bool canZoom;
    float y;  ///< Pitch turned since: a close-up's range of 0 to 0 takes back the -5 it is given.
  };
  using Take = std::function<void(ZentraOrbitCamera&, const Node&)>;
  const Take drone = [](ZentraOrbitCamera& camera, const Node& at) { camera.Drone(at); };
  const Take driver = [](ZentraOrbitCamera& camera, const Node& at) { camera.Char(at); };
  // The two close-ups differ just in the height they are given, 1.05 and 0.6, and their pivots lie
  // the same 0.45 apart, at 1.75 and 1.3.
  const Take head = [](ZentraOrbitCamera& camera, const Node& at) { camera.CharBodyPart(at, 1.05f, true); };
  const Take body = [](ZentraOrbitCamera& camera, const Node& at) { camera.CharBodyPart(at, 0.6f, false); };
  // clang-format off
  const View views[] = {
      {"drone",  drone,  {20, 240, 0}, {1, 0.4f, 0},  25, 2, {20, 30}, {1.5f, 2.5f}, true,  -5},
      {"driver", driver, {10, 190, 0}, {0, 1.1f, 0},  35, 4, {30, 45}, {3, 4.5f},    true,  -5},
      // A close-up holds the camera 1 m from the pivot.
      {"head",   head,   {10, 270, 0}, {0, 1.75f, 0}, 40, 1, {30, 60}, {3, 6.5f},    false, 0},
      {"body",   body,   {10, 180, 0}, {0, 1.3f, 0},  55, 1, {30, 60}, {3, 6.5f},    false, 0},
  };
  // clang-format on
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    // One camera takes the views one after another, so each view must replace what the last one
    // left. The head view, for example, has to widen the driver's distance range of 3 to 4.5 back
    // to 6.5.
    view.take(*orbit, *spot);
    RunSeconds(2);
    EXPECT_NEAR(Eye().EulerAngles().x, view.angles.x, 0.1f);
    if (std::string_view(view.name) == "driver") {
      // Its yaw range, -80 to -10 of its heading, swings the camera into it from 0 as the turn ends.
      EXPECT_GE(orbit->x, -80);
      EXPECT_LE(orbit->x, -10);
      // With a heading of 190 the allowed yaw runs from 110 to 180; the extra 0.1 is tolerance.
      EXPECT_GT(Eye().EulerAngles().y, view.angles.y - 80 - 0.1f);
      EXPECT_LT(Eye().EulerAngles().y, view.angles.y - 10 + 0.1f);
    } else {
      EXPECT_NEAR(Eye().EulerAngles().y, view.angles.y, 0.1f);
    }
    EXPECT_NEAR(Length(orbit->Pivot() - view.pivot), 0, 0.01f);
    EXPECT_NEAR(zoom->fov(), view.fov, 0.1f);
    EXPECT_NEAR(Distance(), view.distance, 0.05f);
    EXPECT_EQ(Vec2(zoom->minFov, zoom->maxFov), view.fovRange);
    EXPECT_EQ(Vec2(orbit->minDistance, orbit->maxDistance), view.distanceRange);
    EXPECT_EQ(orbit->canZoom, view.canZoom);
    EXPECT_EQ(zoom->canZoom, view.canZoom);
    EXPECT_FLOAT_EQ(orbit->y, view.y);
    EXPECT_FALSE(orbit->focused);  // Only the wheel and smoke views are focused.
  }
}

TEST_F(OrbitCameraTest, HomeComesBackOnlyFromAFocusedViewAndNotInTheDecalStudio) {
  // The drone view does not count as focused, so the ResetFocus below is ignored and the pitch
  // stays at the drone's 20.
  orbit->Drone(*spot);
  RunSeconds(0.5f);
  orbit->ResetFocus();
  RunSeconds(1);
  EXPECT_NEAR(Eye().EulerAngles().x, 20, 0.1f);

  // Set by hand, so that the decal mode is the only thing left that can hold the camera back.
  orbit->focused = true;
  orbit->IsDecalMode = true;
  orbit->ResetFocus();
  RunSeconds(1);
  EXPECT_NEAR(Eye().EulerAngles().x, 20, 0.1f);

  // Now both conditions are met. The drone view had changed the distance to 2 and the field of
  // view to 25, so 4.8 and 55 show that the home values were restored.
  orbit->IsDecalMode = false;
  orbit->ResetFocus();
  RunSeconds(2);
  EXPECT_NEAR(Eye().EulerAngles().x, 5, 0.1f);
  EXPECT_NEAR(Eye().EulerAngles().y, 174, 0.1f);
  EXPECT_NEAR(Distance(), 4.8f, 0.05f);
  EXPECT_NEAR(zoom->fov(), 55, 0.5f);
  EXPECT_EQ(Vec2(orbit->yMinLimit, orbit->yMaxLimit), Vec2(-10, 30));
  EXPECT_FALSE(orbit->focused);
  EXPECT_FLOAT_EQ(orbit->y, -5);
}

TEST_F(OrbitCameraTest, TheEntranceStartsLevelAndCloseAndSettlesIntoTheHomeView) {
  // No frame runs before the next checks: the starting pose must be in place as soon as the call
  // returns, or the first picture would show the camera elsewhere.
  orbit->StartScene(0);
  EXPECT_NEAR(Eye().EulerAngles().x, 0, 0.01f);
  EXPECT_FLOAT_EQ(orbit->distance, 4);
  EXPECT_FLOAT_EQ(zoom->fov(), 50);
  RunSeconds(2.5f);
  EXPECT_NEAR(Eye().EulerAngles().x, 5, 0.1f);
  EXPECT_NEAR(Distance(), 4.8f, 0.05f);
  EXPECT_NEAR(zoom->fov(), 55, 0.5f);
}

TEST_F(OrbitCameraTest, TheEntranceGrowsTheMenuInFromLargerAndClear) {
  Node& menuNode = Node::Create("MainMenu");
  MainMenu& menu = menuNode.Add<MainMenu>();
  Node& panel = menuNode.AddChild("SafeArea");
  menu.safeArea = panel.Add<iOSSafeArea>();
  CanvasGroup& group = panel.Add<CanvasGroup>();
  // Lets the menu start before the entrance begins, since nothing here hands the menu to the
  // camera.
  RunFrames(1);

  orbit->StartScene(0);
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.1f);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  RunSeconds(0.5f);
  EXPECT_GT(group.alpha, 0.5f);  // Eased out: more than half way at half time.
  EXPECT_LT(group.alpha, 1);
  // Halfway between 1.1 and 1 is 1.05, so the scale too must be past its middle at half time.
  EXPECT_LT(panel.LocalScale().x, 1.05f);
  EXPECT_GT(panel.LocalScale().x, 1);
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(panel.LocalScale().y, 1);
}

TEST_F(OrbitCameraTest, TheDecalViewLooksAlongTheProjectorAndNeverRolls) {
  orbit->MatchDecalRotation(Euler(0, 0, 0));
  EXPECT_FLOAT_EQ(orbit->y, -5);
  RunFrames(1);
  // Turned 90 about its own right, to look straight down, then 30 about its own up.
  const Vec3 forward = Eye().Rotation() * Axis::Forward;
  // Looking straight down gives a y of -1. The 30 degree turn about the camera's own up tilts that
  // to -cos(30), about -0.87.
  EXPECT_NEAR(forward.y, -std::cos(Radians(30)), 0.01f);
  EXPECT_NEAR(Eye().EulerAngles().z, 0, 0.01f);
  // A roll of 35 forced on the camera must be gone one frame later.
  orbit->node.SetRotation(Euler(10, 20, 35));
  RunFrames(1);
  EXPECT_NEAR(Eye().EulerAngles().z, 0, 0.01f);
}

}  // namespace
}  // namespace tavix
