// The in-play hints as a player meets them: the first after one to two minutes, in its own slot, and none at all
// when they are switched off.
#include "game/playscene/hud/car_dashboard_hints.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/tips.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class InPlayHints : public SceneTest {
 protected:
  // Three hints with the arena's own in the middle, so that a turn which moves on from the first
  // has to step over it to reach the third.
  InPlayHints() {
    Tips& tips = Node::Create("Tips").Add<Tips>();
    tips.InGameHints = {{"a", Hint_Type::TopLeft, "Drift to earn coins", "a"},
                        {"b", Hint_Type::Tafjeer, "Burn out", "b"},
                        {"c", Hint_Type::TopRight, "Leave from here", "c"}};
    // Must match the place of the Tafjeer hint in the list above, counted from 0.
    tips.TafjeerIndex = 1;
  }

  CarDashboard_Hints& Build() {
    Node& holder = Node::Create("hud");
    // The last two parameters are references to the presenter's own fields, so building a slot
    // also wires it up. The text sits on a child of the panel that carries the fade.
    const auto slot = [&](const char* name, Ref<CanvasGroup>& back, Ref<Text>& text) {
      Node& panel = holder.AddChild(name);
      panel.Add<UiRect>().size = {56, 56};
      back = panel.Add<CanvasGroup>();
      Node& line = panel.AddChild("text");
      line.Add<UiRect>();
      text = line.Add<Text>();
    };
    auto& hints = holder.Add<CarDashboard_Hints>();
    slot("topLeft", hints.topLeftBack, hints.topLeftText);
    slot("topRight", hints.topRightBack, hints.topRightText);
    return hints;
  }
};

TEST_F(InPlayHints, TheFirstComesWithinTwoMinutesInItsSlotAndTheArenaHintIsLeftOut) {
  // Set before Build, so that the presenter finds the settings in place from its first frame.
  GameInstance::playerSettings.showHints = true;
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
  CarDashboard_Hints& hints = Build();
  // Just short of the one-minute minimum: nothing may show, and the shared hint index may not have
  // moved.
  RunSeconds(59);
  EXPECT_EQ(hints.topLeftBack->alpha, 0);
  EXPECT_EQ(Tips::hintIndex(), 0);
  // 59 + 61 makes 120 seconds, the latest moment at which the first hint may come.
  ASSERT_TRUE(RunUntil([&] { return hints.topLeftBack->alpha > 0.9f; }, 61));
  // The index already points past the hint that is on screen, so the next turn starts its search
  // at 1.
  EXPECT_EQ(Tips::hintIndex(), 1);
  ASSERT_TRUE(RunUntil([&] { return hints.topLeftText->text == "Drift to earn coins"; }, 1))
      << hints.topLeftText->text << " alpha " << hints.topLeftBack->alpha;
  // Once faded out, the text goes back to "!". Waiting for both conditions avoids catching the
  // moment when just one of them holds.
  ASSERT_TRUE(RunUntil([&] { return hints.topLeftBack->alpha == 0 && hints.topLeftText->text == "!"; }, 8));
  // The next turn skips the arena's own hint.
  ASSERT_TRUE(RunUntil([&] { return hints.topRightText->text == "Leave from here"; }, 240));
  // The third hint belongs to the other corner, so this slot keeps its resting text.
  EXPECT_EQ(hints.topLeftText->text, "!");
  // The search began at 1, skipped the arena hint, showed 2 and moved on to 3, which is one past
  // the end of the list.
  EXPECT_EQ(Tips::hintIndex(), 3);
}

TEST_F(InPlayHints, SwitchedOffNoneShowsAndThePresenterIsGone) {
  GameInstance::playerSettings.showHints = false;
  CarDashboard_Hints& hints = Build();
  // Taken before any frame runs, because the presenter removes itself and its fields must not be
  // read afterwards. The panel is on a child node of its own and stays.
  Ref<CanvasGroup> panel = hints.topLeftBack;
  RunSeconds(300);
  EXPECT_FALSE(Scene::Find<CarDashboard_Hints>());
  EXPECT_EQ(panel->alpha, 0);
}

}  // namespace
}  // namespace tavix
