// The controls' press feedback and the world's trigger marker, run frame by frame.
#include "game/playscene/hud/hud_widgets.h"

#include <gmock/gmock.h>

#include "engine/input/feed.h"
#include "engine/physics/physics_system.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/rect.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using testing::FloatNear;

struct HudWidgets : SceneTest {
  // Positions are relative to the parent, so a rectangle nested in an arrow has its x measured
  // from that arrow.
  static UiRect& Rect(Node& parent, std::string name, float x, float width) {
    UiRect& rect = parent.AddChild(std::move(name)).Add<UiRect>();
    rect.position = {x, 0};
    rect.size = {width, 10};
    return rect;
  }
  // Members are initialised after the SceneTest base, so the scene is already set up when this
  // node is created.
  Node& canvas = Node::Create("Canvas");
};

TEST_F(HudWidgets, ASidewaysArrowStartsFiveWidthsOutAndComesRoundBelowMinusFive) {
  // The arguments are x, width and the step to the left. From -40 a step of 20 gives -60, which is
  // below -5 * 10, so the arrow returns to +50; from -30 it lands on exactly -50 and stays.
  EXPECT_EQ(SlideArrow(50, 10, 20), 30);
  EXPECT_EQ(SlideArrow(-40, 10, 20), 50);
  EXPECT_EQ(SlideArrow(-30, 10, 20), -50) << "at -5 widths it is still there";
  Node& arrow = canvas.AddChild("Arrow");
  UiRect& rect = arrow.Add<UiRect>();
  rect.size = {10, 10};
  arrow.Add<ArrowEffectSideways>();
  // No frame has run yet: adding the component is enough to put the arrow at 5 * 10.
  EXPECT_EQ(rect.position.x, 50);
}

TEST_F(HudWidgets, AStripOfArrowsScrollsLeftAndEachComesRoundBehindTheNext) {
  Node& strip = canvas.AddChild("Strip");
  auto& effect = strip.Add<ArrowEffect>();
  for (int i = 0; i < 3; ++i) {
    // The arrows stand at 0, 10 and 20, each one width from the next.
    UiRect& arrow = Rect(strip, "Arrow", i * 10.f, 10);
    Rect(arrow.node, "Chevron", 0, 10);
    effect.arrows.push_back(arrow);
  }
  // Each frame moves an arrow one unit to the left, so five frames bring the first to -5. Its
  // child is shifted by +5 to make up for it.
  RunFrames(5);
  EXPECT_EQ(effect.arrows[0]->position.x, -5);
  EXPECT_EQ(effect.arrows[0]->node.Child(0).Get<UiRect>().position.x, 5) << "the child keeps its place";
  // Eleven frames in all. The first arrow would reach -11, past its width of 10, while the second
  // still stands at 0 from the frame before, so the first goes to 0 + 10. The second then moves to
  // -1.
  RunFrames(6);
  // Below minus its width, the first comes round behind the second, which moves on after it in the same frame.
  EXPECT_EQ(effect.arrows[0]->position.x, 10);
  EXPECT_EQ(effect.arrows[1]->position.x, -1);
  // 10 + -10 is 0 on the strip, the same place as -5 + 5 earlier: the child cancels even the jump
  // of its arrow.
  EXPECT_EQ(effect.arrows[0]->node.Child(0).Get<UiRect>().position.x, -10) << "still where it was on screen";
}

TEST_F(HudWidgets, AGearArrowBouncesAndComesBackToExactlyWhereItStarted) {
  for (const bool up : {true, false}) {
    Node& button = canvas.AddChild("Gear", {0, 40, 0});
    auto& arrows = button.Add<GearArrows>();
    arrows.moveUp = up;
    // The resting height is noted in this frame, before the press. The bounce is measured from it
    // and returns to it.
    RunFrames(1);
    EXPECT_EQ(arrows.startYPos, 40);
    arrows.Press();
    // Well inside the bounce; the further half second below is enough to finish it.
    RunSeconds(0.2f);
    // One check serves both directions: the height must be above 40 for an arrow that moves up and
    // must not be for the other.
    EXPECT_EQ(button.LocalPosition().y > 40, up) << up;
    RunSeconds(0.5f);
    EXPECT_THAT(button.LocalPosition().y, FloatNear(40, 1e-4f)) << up;
  }
}

TEST_F(HudWidgets, ATriggerMarkersRingsBreatheAgainstEachOtherWhileItsIconBobsAndTurns) {
  Node& marker = Node::Create("Marker");
  Node& outer = marker.AddChild("Outer");
  Node& inner = marker.AddChild("Inner");
  Node& icon = marker.AddChild("Icon");
  auto& breathing = marker.Add<TriggerAnimation>();
  breathing.outter = outer;
  breathing.inner = inner;
  breathing.icon = icon;
  breathing.outterSmall = Vec3(1);
  breathing.outterBig = Vec3(1.2f);
  breathing.innerBig = Vec3(1);
  breathing.innerSmall = Vec3(0.8f);
  breathing.iconSmall = {0, 2, 0};
  breathing.iconBig = {0, 3, 0};
  // The first frame places the icon at its small position, although its node was created at the
  // origin.
  RunFrames(1);
  EXPECT_EQ(icon.LocalPosition(), Vec3(0, 2, 0));
  // A phase lasts about 2.5 seconds, so each of these two waits ends near a turning point, where
  // the values stand close to their limits.
  RunSeconds(2.5f);
  EXPECT_THAT(outer.LocalScale().x, FloatNear(1.2f, 0.01f)) << "phase A: the outer ring grows";
  EXPECT_THAT(inner.LocalScale().x, FloatNear(0.8f, 0.01f)) << "and the inner one shrinks";
  EXPECT_THAT(icon.LocalPosition().y, FloatNear(3, 0.01f));
  RunSeconds(2.5f);
  EXPECT_THAT(outer.LocalScale().x, FloatNear(1, 0.01f)) << "phase B: back";
  EXPECT_THAT(inner.LocalScale().x, FloatNear(1, 0.01f));
  EXPECT_THAT(icon.LocalPosition().y, FloatNear(2, 0.01f));
  // Half a phase into the next round. The outer ring must be more than a quarter of the way from 1
  // to 1.2, which shows that the cycle has started again.
  RunSeconds(1.25f);
  EXPECT_GT(outer.LocalScale().x, 1.05f) << "and again, for ever";
  EXPECT_GT(icon.LocalEulerAngles().y, 1) << "turning all the while";
}

TEST_F(HudWidgets, AWorldArrowLightsUnderThePointerAndAReleaseOnItNamesItsWay) {
  auto& feed = loop.Add<engine::InputFeed>();
  // The pointer is tested with a ray against colliders, so the arrows need a physics system and a
  // box.
  loop.Add<engine::PhysicsSystem>();
  Node& eye = Node::Create("Main Camera");
  eye.tag = Camera::MainTag;
  eye.Add<Camera>();
  // One arrow 20 m ahead, one past the reach of the pointer's ray.
  const auto place = [](float metres, int way) -> Arrow& {
    Node& node = Node::Create("Arrow");
    node.SetPosition({0, 0, metres});
    node.Add<BoxCollider>().size = Vec3(2);
    node.Add<MeshRenderer>(nullptr, Material::Unlit());
    Arrow& arrow = node.Add<Arrow>();
    arrow.subWay = way;
    return arrow;
  };
  Arrow& near = place(20, 2);
  std::vector<int> chosen;
  near.CallBack.Subscribe(owner, [&](int way) { chosen.push_back(way); });
  // A corner of the screen, where the ray misses the arrow ahead, to see the resting colour first.
  feed.MovePointer({0, 0});
  RunFrames(2);
  ASSERT_TRUE(near.myMat);
  EXPECT_EQ(near.myMat->color, near.mainColor);

  // The ray through the middle of the screen runs straight ahead from the camera and meets the
  // arrow at z = 20.
  feed.MovePointer(Screen::Size() / 2.f);
  RunFrames(2);
  EXPECT_EQ(near.myMat->color, near.hoverColor);
  EXPECT_TRUE(chosen.empty()) << "only a release chooses";
  // Press and release are kept frames apart, so that the arrow sees each change by itself.
  feed.PressPointer(true);
  RunFrames(2);
  feed.PressPointer(false);
  RunFrames(2);
  EXPECT_EQ(chosen, std::vector<int>{2});

  // Removed first, as it stands on the same line of sight and would catch the ray meant for the
  // arrow behind it.
  near.node.Destroy();
  // The box is 2 m deep, so even its near face is 4 m beyond the reach.
  Arrow& far = place(Arrow::Reach + 5, 3);
  far.CallBack.Subscribe(owner, [&](int way) { chosen.push_back(way); });
  RunFrames(2);
  EXPECT_EQ(far.myMat->color, far.mainColor);
  feed.PressPointer(true);
  RunFrames(2);
  feed.PressPointer(false);
  RunFrames(2);
  // Still the single choice from the near arrow; way 3 was not reported.
  EXPECT_EQ(chosen, std::vector<int>{2});
}

}  // namespace
}  // namespace tavix
