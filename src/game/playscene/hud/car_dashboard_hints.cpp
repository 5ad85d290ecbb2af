/*
 * Runs a loop of tips: wait, pick the next hint, animate it, wait again. OnStart strips the slots
 * that the scene or a room rules out, then starts the loop unless hints are switched off. Schedule
 * picks a hint and ShowHint passes it to Show with the slot of its kind; Show then calls Restart,
 * which keeps the loop going.
 */
#include "game/playscene/hud/car_dashboard_hints.h"

#include "game/playscene/play_rules.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/tips.h"
#include "platform/random.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace tavix {
namespace {

// Clears the references too: Show takes an empty one for a removed slot, and OnStart then measures
// another panel.
void Remove(Ref<CanvasGroup>& back, Ref<Text>& text) {
  if (back) back->node.Destroy();
  if (text) text->node.Destroy();
  back = nullptr;
  text = nullptr;
}

}  // namespace

void CarDashboard_Hints::OnStart() {
  for (const Ref<CanvasGroup>& back : {topLeftBack, topRightBack, slowMoBack, tafjeerBack, testDriveBack}) {
    if (back) back->alpha = 0;
  }
  const std::string& scene = Scene::Name();
  if (scene == "Tafjeer") {
    Remove(topRightBack, topRightText);
    Remove(testDriveBack, testDriveText);
  } else if (scene == "TestDrive") {
    Remove(topRightBack, topRightText);
    Remove(topLeftBack, topLeftText);
    Remove(tafjeerBack, tafjeerText);
  } else {
    Remove(tafjeerBack, tafjeerText);
    Remove(testDriveBack, testDriveText);
  }
  if (Rooms::InRoom()) Remove(slowMoBack, slowMoText);
  // Has to follow the removals: in TestDrive the top-left panel is gone and the test-drive one
  // gives the size. With neither, orgScale keeps its default.
  const Ref<CanvasGroup>& first = topLeftBack ? topLeftBack : testDriveBack;
  if (first) orgScale = first->node.Get<UiRect>().size.x;
  if (!GameInstance::playerSettings.showHints) {
    Destroy();
    return;
  }
  Restart(-1);
}

void CarDashboard_Hints::Restart(float waitTime) { StartRoutine(Schedule(waitTime)); }

Routine CarDashboard_Hints::Schedule(float waitTime) {
  co_await Seconds(waitTime < 0 ? static_cast<float>(Random().Range(60, 120)) : waitTime);
  if (!Tips::Instance) co_return;
  const auto next =
      NextHint(Tips::Instance->InGameHints, Tips::hintIndex(), Tips::Instance->TafjeerIndex, Rooms::InRoom());
  if (!next) co_return;
  // Stored before the hint shows, so one whose slot is gone is still passed: hint 4 stores 5.
  Tips::SetHintIndex(*next + 1);
  ShowHint(*next);
}

void CarDashboard_Hints::ShowHint(int index) {
  if (!Tips::Instance || index < 0 || index >= static_cast<int>(Tips::Instance->InGameHints.size())) return;
  switch (Tips::Instance->InGameHints[index].hintType) {
    case Hint_Type::TopLeft:
      StartRoutine(Show(topLeftBack, topLeftText, index));
      break;
    case Hint_Type::TopRight:
      StartRoutine(Show(topRightBack, topRightText, index));
      break;
    case Hint_Type::SlowMo:
      StartRoutine(Show(slowMoBack, slowMoText, index));
      break;
    case Hint_Type::Tafjeer:
      StartRoutine(Show(tafjeerBack, tafjeerText, index));
      break;
    case Hint_Type::TestDrive:
      StartRoutine(Show(testDriveBack, testDriveText, index));
      break;
  }
}

Routine CarDashboard_Hints::Show(Ref<CanvasGroup> back, Ref<Text> text, int index) {
  // A slot removed for this scene costs a turn, and the next hint follows soon.
  if (!back || !text) {
    Restart(2);
    co_return;
  }
  co_await Animate(back->alpha).To(1, 0.5f).With(Ease::InOutElastic);
  if (!back || !text || !Tips::Instance) co_return;
  const InGameHint& hint = Tips::Instance->InGameHints.at(index);
  text->color = Colors::White.WithAlpha(0);
  text->text = GameInstance::playerSettings.language == PlayerSettings::Language::Arabic ? hint.arabic : hint.english;
  co_await NextFrame();
  if (!back || !text) co_return;
  UiRect& panel = back->node.Get<UiRect>();
  const float width = text->PreferredSize().x + 50;
  // From here the panel widens at 1 s, the words fade in at 1.5 s, and at 6 s it shrinks and fades
  // out, its height staying at orgScale. The "!" put back at the end is what the next hint opens
  // with.
  Animate(panel.size).To({width, orgScale}, 0.5f).With(Ease::OutSine).After(1).Then([this, text] {
    if (text) Animate(text->color.a).To(1, 0.2f).With(Ease::OutSine);
  });
  Animate(panel.size).To({orgScale, orgScale}, 0.5f).With(Ease::OutSine).After(6);
  Animate(back->alpha).To(0, 0.2f).With(Ease::OutSine).After(6).Then([text] {
    if (text) text->text = "!";
  });
  // Counted from the start of the animation, which is over after 6.5 s, long before the shortest
  // wait.
  Restart(static_cast<float>(Random().Range(120, 240)));
}

}  // namespace tavix
