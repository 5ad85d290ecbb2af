/*
 * Checks how routines, tweens, delays and input events are spread over frames. The simulated loop
 * takes 30 frames to a real second, so durations turn into exact frame counts. Actor supplies the
 * coroutines and records their progress in stage, which the tests poll or compare after running
 * frames. Other tests destroy nodes from inside their own callbacks, or feed several input events
 * before a single frame.
 */
#include "engine/input/feed.h"
#include "engine/input/typing.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class Actor : public Component {
 public:
  int stage = 0;
  float value = 0;

  Routine WaitFor(Wait wait) {
    stage = 1;
    co_await wait;
    stage = 2;
  }
  // Waits for another routine and then for a tween, so stage passes through 1 and 2 before it
  // reaches 3.
  Routine Nest() {
    co_await WaitFor(Frames(2));
    co_await Animate(value).To(1, 0.1f);
    stage = 3;
  }
  Routine DestroyItself() {
    // At 31 characters this string needs storage of its own, so reading it after the node is
    // destroyed shows whether the routine's locals are still alive. They must last until the next
    // co_await, from which the routine is never resumed.
    const std::string local = "long enough to live on the heap";
    co_await NextFrame();
    node.DestroyNow();
    stage = static_cast<int>(local.size());
    co_await NextFrame();
    ADD_FAILURE() << "resumed after its node was destroyed";
  }
};

class Timing : public SceneTest {
 protected:
  int FramesUntil(const std::function<bool()>& condition) {
    // Measured with the loop's own counter, so the result is the number of frames that passed
    // before the condition held.
    const auto before = Time::Frame();
    EXPECT_TRUE(RunUntil(condition));
    return static_cast<int>(Time::Frame() - before);
  }

  Ref<Actor> actor = Node::Create("actor").Add<Actor>();
};

TEST_F(Timing, EachWaitTakesItsOwnNumberOfFrames) {
  Time::SetScale(0.5f);
  // At half speed a frame is 1/30 of a real second but 1/60 of a scaled one, so Seconds(1) takes
  // 60 frames and RealSeconds(1) takes 30. Until needs one frame even though its condition already
  // holds.
  const std::pair<Wait, int> cases[] = {{NextFrame(), 1},     {Frames(3), 3},    {Seconds(1), 60},
                                        {RealSeconds(1), 30}, {EndOfFrame(), 1}, {Until([] { return true; }), 1}};
  for (const auto& [wait, frames] : cases) {
    actor->StartRoutine(actor->WaitFor(wait));
    // The body runs up to its first wait inside StartRoutine, before any frame.
    EXPECT_EQ(actor->stage, 1);
    EXPECT_EQ(FramesUntil([&] { return actor->stage == 2; }), frames);
  }
  actor->StartRoutine(actor->Nest());
  EXPECT_TRUE(RunUntil([&] { return actor->stage == 3; }));
  EXPECT_EQ(actor->value, 1);
}

TEST_F(Timing, HidingANodeEndsItsRoutinesButNotItsTweens) {
  const RoutineHandle routine = actor->StartRoutine(actor->WaitFor(Seconds(0.5f)));
  actor->Animate(actor->value).To(1, 0.5f);
  bool called = false;
  actor->Delay(0.5f, [&] { called = true; });
  actor->node.SetActive(false);
  EXPECT_FALSE(routine.IsRunning());
  // A routine can't be started on a hidden node either; its handle comes back already ended.
  EXPECT_FALSE(actor->StartRoutine(actor->WaitFor(NextFrame())).IsRunning());

  RunSeconds(0.5f);
  EXPECT_TRUE(called);
  EXPECT_EQ(actor->value, 1);
  actor->node.SetActive(true);
  RunSeconds(1);
  // Still 1: showing the node again doesn't revive the routine that hiding it ended.
  EXPECT_EQ(actor->stage, 1);
}

TEST_F(Timing, ATweenReadsItsStartAfterItsDelayAndTheNewerWins) {
  actor->Animate(actor->value).To(4, 1);
  RunSeconds(0.5f);
  // Halfway through, out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the way, and 0.75 of 4 is 3.
  EXPECT_NEAR(actor->value, 3, 0.05f) << "out-quad by default";
  RunSeconds(1);
  actor->value = 0;

  actor->Animate(actor->value).To(20, 1).After(1);
  RunSeconds(0.5f);
  // Changed during the delay. The tween then starts from 10 and, half a second in, stands at 10 +
  // 0.75 * 10 = 17.5; a start read at creation would have given 15.
  actor->value = 10;
  RunSeconds(1);
  EXPECT_NEAR(actor->value, 17.5f, 1e-3f);

  actor->Animate(actor->value).From(0).To(3, 0.1f).With(Ease::Linear).Loop(2, LoopMode::Yoyo);
  // A pass of 0.1 seconds is three frames, so the fourth is one frame into the way back: 3 - 1 =
  // 2. The older tween is still running but has to yield.
  RunFrames(4);
  EXPECT_NEAR(actor->value, 2, 1e-3f);
  RunSeconds(1);
  // The older tween outlasts the newer one and has the last word, ending on its own target.
  EXPECT_EQ(actor->value, 20);
}

TEST_F(Timing, ANodeMayBeDestroyedInTheMiddleOfItsOwnWork) {
  actor->StartRoutine(actor->DestroyItself());

  auto& second = Node::Create("second").Add<Actor>();
  second.Animate(0.f, [&](float) { second.node.DestroyNow(); }).To(1, 1).Then([] { ADD_FAILURE(); });

  auto& third = Node::Create("third").Add<Actor>();
  // Both delays fall due in the same frame. The first destroys the node, so the second must not
  // run, and the call asked for after the destruction must be dropped.
  third.Delay(0.1f, [&] {
    third.node.DestroyNow();
    third.Delay(0.1f, [] { ADD_FAILURE() << "a dead node's call was kept"; });
  });
  third.Delay(0.1f, [] { ADD_FAILURE() << "ran after its node was destroyed in the same frame"; });

  auto &starter = Node::Create("starter").Add<Actor>(), &target = Node::Create("target").Add<Actor>();
  // Started by one node but writing into another: losing the target ends the tween, without its
  // Then, although the starter lives on.
  const Tween tween = starter.Animate(target.value).To(1, 1).Then([] { ADD_FAILURE(); });
  target.node.Destroy();

  RunFrames(2);
  EXPECT_FALSE(actor);
  EXPECT_FALSE(tween.IsRunning());
  // Longer than all the delays and tweens above, so that a callback wrongly kept would have time
  // to report its failure.
  RunSeconds(2);
}

TEST_F(Timing, AClickShorterThanAFrameIsStillSeenToBeginAndEnd) {
  auto& feed = loop.Add<engine::InputFeed>();
  feed.MovePointer({10, 20});
  // Press, release and a further move are all queued before one frame runs. The touch is still
  // given a frame to begin and another to end, both at the place of the click and not at (500,
  // 500).
  for (const bool down : {true, false}) feed.PressPointer(down);
  feed.MovePointer({500, 500});
  for (const auto phase : {Touch::Phase::Began, Touch::Phase::Ended}) {
    RunFrames();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, phase);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(10, 20));
  }
}

TEST_F(Timing, TheKeyThatLeavesATextFieldNeverReachesTheGame) {
  auto& feed = loop.Add<engine::InputFeed>();
  engine::SetTyping(true);
  feed.PressKey(Key::Escape, true);
  RunFrames();
  EXPECT_EQ(engine::Keystrokes().size(), 1u);
  engine::SetTyping(false);
  // The press went to the text field, so the release that arrives after typing has ended must not
  // reach the game as half of a keystroke.
  feed.PressKey(Key::Escape, false);
  RunFrames();
  EXPECT_FALSE(Input::WasReleased(Key::Escape));
}

}  // namespace
}  // namespace tavix
