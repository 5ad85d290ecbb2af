/*
 * Turns touches, the pointer, the wheel and keys into presses, clicks, drags, hovers and typing,
 * once per Run(). Fingers go first and typing last, so a field that loses the focus to a touch
 * gets no keystroke of that frame. A control counts its holders, fingers and keys alike, and hears
 * one press and one release however many there are. Handlers run in the middle of these steps, so
 * lists are moved out or copied before events go out, and references are tested again after a
 * call.
 */
#include "engine/ui/dispatcher.h"

#include <algorithm>

#include "engine/input/typing.h"
#include "engine/ui/inspect.h"

namespace tavix::engine {
namespace {

constexpr float TapSlack = 10.f / 720;  ///< Of the window's height.
constexpr int RecheckFrames = 8;        ///< Widgets may come and go under a resting mouse or a held key.

// Set while a dispatcher lives; the static functions that look here do nothing or answer empty
// without one.
Dispatcher* present = nullptr;

bool IsUsable(const Ref<Control>& control) { return control && control->IsRunning() && control->IsInteractable(); }
bool IsTimeToRecheck() { return Time::Frame() % RecheckFrames == 0; }
bool Has(const auto& list, const auto& item) { return std::ranges::find(list, item) != list.end(); }

std::vector<Ref<Control>> UsableControlsOn(const Ref<Node>& node) {
  auto controls = node ? node->FindAll<Control>() : std::vector<Ref<Control>>{};
  std::erase_if(controls, [](const auto& control) { return !IsUsable(control); });
  return controls;
}

/// The nearest usable drag area at or above `node` that `accepts`.
template <class Accepts>
Ref<DragArea> FindDragArea(Ref<Node> node, const Accepts& accepts) {
  // Starts at the node itself, so an area on it wins over one further up. `accepts` runs only on
  // usable areas and may act on them, as TurnWheel() does with OnWheel().
  for (; node; node = node->Parent()) {
    for (const Ref<DragArea>& area : node->FindAll<DragArea>()) {
      if (IsUsable(area) && accepts(*area)) return area;
    }
  }
  return nullptr;
}

bool AnyKey(bool (*test)(Key)) {
  for (int key = 1; key < static_cast<int>(Key::Count); ++key) {
    if (test(static_cast<Key>(key))) return true;
  }
  return false;
}

/// The controls that keys can reach: those above the topmost thing that fills the window. A drag area that fills it
/// is a surface to steer a camera on, not a cover.
std::vector<Ref<Control>> UncoveredControls() {
  std::vector<Ref<Control>> controls;
  for (const Shown& shown : SurveyScreen()) {
    // Two opposite corners, one pixel in, stand for the whole window: at 1280 by 720, (1, 1) and
    // (1279, 719).
    const bool covers = shown.TakesTouchAt(Vec2(1)) && shown.TakesTouchAt(Screen::Size() - 1.f);
    // The survey comes bottom first, so this drops what lies beneath, while the cover's own
    // controls are added after it.
    if (covers && !shown.rect->Find<DragArea>()) controls.clear();
    // A rectangle that is only a part of a control names another one here; skipping it keeps the
    // control from being listed twice.
    if (shown.control != shown.rect) continue;
    for (const Ref<Control>& control : UsableControlsOn(shown.rect->node)) controls.push_back(control);
  }
  return controls;
}

}  // namespace

Dispatcher::Dispatcher() { present = this; }
Dispatcher::~Dispatcher() { present = nullptr; }

void Dispatcher::Run() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase == Touch::Phase::Began) Land(touch);
    const auto found = fingers_.find(touch.id);
    if (found == fingers_.end()) continue;
    // The last movement counts before the lift, so travel in the final frame can still make a drag
    // instead of a click.
    Move(found->second, touch);
    if (touch.phase == Touch::Phase::Ended) {
      Lift(found->second, true);
      fingers_.erase(found);
    }
  }
  Hover();
  TurnWheel();
  // Before new presses, so holds whose key is up or whose control is no longer usable are gone by
  // then.
  ReleaseKeys();
  if (AnyKey(Input::WasPressed) || (IsTimeToRecheck() && AnyKey(Input::IsHeld))) PressKeys();
  TypeInFocus();
}

void Dispatcher::Press(const Ref<Control>& control, const Pointer& pointer) {
  // Only the step from 0 to 1 is heard. With a finger and a key on one control the count reaches
  // 2, and Release() stays silent at 1 and speaks at 0.
  if (!control || ++control->presses_ > 1) return;
  if (!control->inputButton.empty()) Input::SetButton(control->inputButton, true);
  control->OnPress(pointer);
  if (control) control->onPress.Raise(pointer);
}

void Dispatcher::Release(const Ref<Control>& control, const Pointer& pointer) {
  // A list that Lift() has moved out can still name a control that Forget() has released; the test
  // for 0 keeps the count from going below it.
  if (!control || control->presses_ == 0 || --control->presses_ > 0) return;
  if (!control->inputButton.empty()) Input::SetButton(control->inputButton, false);
  control->OnRelease(pointer);
  if (control) control->onRelease.Raise(pointer);
}

void Dispatcher::Click(const Ref<Control>& control) {
  // The press or release just before may have turned the control off.
  if (!IsUsable(control)) return;
  control->OnClick();
  if (control) control->onClick.Raise();
}

void Dispatcher::Forget(Control& control) {
  if (!present) return;
  const Ref<Control> forgotten(control);
  for (auto& [id, finger] : present->fingers_) std::erase(finger.pressed, forgotten);
  std::erase_if(present->keyHolds_, [&](const KeyHold& hold) { return hold.control == forgotten; });
  std::erase(present->hovered_, forgotten);
  // Raises no onExit, and Hover() stays silent too once it finds the flag cleared.
  control.hovered_ = false;
  // Makes the one Release() below the last: a count of 3 becomes 1, then 0, and the control hears
  // a single release. A count of 0 stays, and nothing is heard.
  control.presses_ = std::min(control.presses_, 1);
  Release(forgotten, {Input::Pointer()});
}

void Dispatcher::Land(const Touch& touch) {
  Finger& finger = fingers_[touch.id];
  // The id may still belong to an earlier finger that never ended; its controls get their release,
  // but no click. A new finger is empty, and nothing happens.
  Lift(finger, false);
  finger = {{touch.position, {}, touch.position}, WidgetAt(touch.position)};
  if (focus_ && finger.target != &focus_->node) SetFocus(nullptr);
  for (const Ref<Control>& control : UsableControlsOn(finger.target)) {
    if (!IsUsable(control)) continue;
    // Noted before the press, so that Forget() finds it here if the handler ends the control.
    finger.pressed.push_back(control);
    Press(control, finger.pointer);
  }
}

void Dispatcher::Move(Finger& finger, const Touch& touch) {
  if (touch.delta == Vec2{}) return;
  finger.pointer.position = touch.position;
  finger.pointer.delta = touch.delta;
  if (!finger.strayed) BeginDrag(finger);
  if (const Ref<DragArea> area = finger.dragged; IsUsable(area)) {
    area->OnDrag(finger.pointer);
    if (area) area->onDrag.Raise(finger.pointer);
  }
}

// Tried on each movement until the finger strays. From then on it has its area, or none until it
// lands again.
void Dispatcher::BeginDrag(Finger& finger) {
  const Vec2 travel = finger.pointer.position - finger.pointer.start;
  const Ref<DragArea> area = FindDragArea(finger.target, [&](DragArea& each) { return each.TakesDrag(travel); });
  // A drag area that was touched directly follows at once; one further up must be sure that it is no tap.
  const bool direct = area && finger.target == &area->node;
  // In a window 720 high the slack is 10 pixels, in one 1440 high it is 20.
  if (!direct && Length(travel) < TapSlack * Screen::Size().y) return;
  finger.strayed = true;
  // Without an area the controls stay pressed, and lifting over the same target still clicks them.
  if (!area) return;

  finger.dragged = area;
  // The first OnDrag(), which follows in Move(), gets the whole travel since the landing, so
  // nothing is lost to the slack.
  finger.pointer.delta = travel;
  // An area further up takes the finger away from what it pressed; the emptied list leaves Lift()
  // nothing to click.
  if (!direct) {
    for (const Ref<Control>& control : std::exchange(finger.pressed, {})) Release(control, finger.pointer);
  }
  if (area) area->onDragBegin.Raise(finger.pointer);
}

void Dispatcher::Lift(Finger& finger, bool mayClick) {
  const Pointer pointer = finger.pointer;
  // A directly touched area drags from the first movement it takes, so a shaky tap on it may have
  // `dragged` set and must still click.
  const bool wasDragged = finger.dragged && Distance(pointer.start, pointer.position) >= TapSlack * Screen::Size().y;
  const bool clicks = mayClick && !wasDragged && finger.target && WidgetAt(pointer.position) == finger.target;
  for (const Ref<Control>& control : std::exchange(finger.pressed, {})) {
    Release(control, pointer);
    if (clicks) Click(control);
  }
  if (const Ref<DragArea> area = std::exchange(finger.dragged, nullptr)) {
    area->OnDragEnd(pointer);
    if (area) area->onDragEnd.Raise(pointer);
  }
}

void Dispatcher::Hover() {
  const bool moved = std::exchange(hoverPoint_, Input::Pointer()) != Input::Pointer();
  if (!moved && (hovered_.empty() || !IsTimeToRecheck())) return;
  const Controls now = UsableControlsOn(WidgetAt(hoverPoint_));
  // The member holds the new list before the first event, while both loops run over lists of their
  // own. Exits go before enters.
  for (const Ref<Control>& control : std::exchange(hovered_, now)) {
    if (control && !Has(now, control) && std::exchange(control->hovered_, false)) control->onExit.Raise();
  }
  for (const Ref<Control>& control : now) {
    if (IsUsable(control) && !std::exchange(control->hovered_, true)) control->onEnter.Raise();
  }
}

void Dispatcher::TurnWheel() {
  if (Input::Pinch() == 0) return;
  FindDragArea(WidgetAt(Input::Pointer()), [](DragArea& area) { return area.OnWheel(Input::Pinch()); });
}

void Dispatcher::ReleaseKeys() {
  const auto isOver = [](const KeyHold& hold) { return !Input::IsHeld(hold.key) || !IsUsable(hold.control); };
  // Searches anew after each release, since a handler may change the list and leave an iterator
  // dangling. The hold is copied and erased first for the same reason.
  while (true) {
    const auto found = std::ranges::find_if(keyHolds_, isOver);
    if (found == keyHolds_.end()) return;
    const KeyHold hold = *found;
    keyHolds_.erase(found);
    Release(hold.control, hold.pointer);
  }
}

void Dispatcher::PressKeys() {
  keysTaken_.clear();
  for (const Ref<Control>& control : UncoveredControls()) {
    // The conditional yields a copy of the keys, so the loop outlasts a handler that destroys the
    // control.
    for (const Key key : control ? control->keys : std::vector<Key>{}) {
      const auto same = [&](const KeyHold& hold) { return hold.control == control && hold.key == key; };
      if (!Input::IsHeld(key) || !IsUsable(control) || std::ranges::any_of(keyHolds_, same)) continue;
      const Vec2 middle = control->rect.WindowRect().Center();
      const Pointer pointer{middle, {}, middle};
      keyHolds_.push_back({control, key, pointer});
      Press(control, pointer);
      // A key that was already down when the control appeared presses it without a click.
      if (!Input::WasPressed(key)) continue;
      keysTaken_.push_back(key);
      Click(control);
    }
  }
}

void Dispatcher::ClickKeyed(Key key) {
  const Controls controls = UncoveredControls();
  const auto keyed = [key](const Ref<Control>& control) {
    return control && IsUsable(control) && std::ranges::find(control->keys, key) != control->keys.end();
  };
  // The topmost one: the controls come bottom first.
  const auto found = std::ranges::find_if(controls.rbegin(), controls.rend(), keyed);
  if (found == controls.rend()) return;
  // Before the click, so that TookKey() already answers true within its handlers.
  keysTaken_.push_back(key);
  Click(*found);
}

bool Dispatcher::TookKey(Key key) {
  return present && std::ranges::find(present->keysTaken_, key) != present->keysTaken_.end();
}

Ref<TextField> Dispatcher::Focus() { return present ? present->focus_ : nullptr; }

void Dispatcher::SetFocus(Ref<TextField> field) {
  if (!present) return;
  // Changed before either field is shown again, so that Focus() answers the new one by then.
  const Ref<TextField> old = std::exchange(present->focus_, field);
  SetTyping(static_cast<bool>(field));
  if (old) old->Show();
  if (field) field->Show();
}

void Dispatcher::TypeInFocus() {
  if (focus_ && !IsUsable(focus_)) SetFocus(nullptr);
  for (const Keystroke& stroke : Keystrokes()) {
    // Read afresh for each stroke, as Enter, Escape or Tab may move the focus while strokes are
    // left.
    const Ref<TextField> field = focus_;
    if (!field) return;
    // Before the submit, so that a handler may set the focus again and keep it.
    if (stroke.key == Key::Enter || stroke.key == Key::Escape) SetFocus(nullptr);
    if (stroke.key == Key::Enter && field->onSubmit.IsHeard()) field->onSubmit.Raise(std::string(field->Value()));
    // A field that does nothing with Return of its own hands it to the button that shows ENTER, as a form does.
    if (stroke.key == Key::Enter && !field->onSubmit.IsHeard()) ClickKeyed(Key::Enter);
    if (stroke.key == Key::Tab) FocusNextField();
    if (field && field == focus_) stroke.text.empty() ? field->Edit(stroke.key) : field->Type(stroke.text);
  }
  if (focus_) focus_->ShowCaret();
}

void Dispatcher::FocusNextField() {
  Controls fields = UncoveredControls();
  std::erase_if(fields, [](const Ref<Control>& control) { return !control.As<TextField>(); });
  const auto found = std::ranges::find(fields, Ref<Control>(focus_));
  // Wraps round: of three fields, the one after index 2 is (2 + 1) % 3 = 0. If the focused field
  // is covered, it is not in the list and the focus stays.
  if (found != fields.end()) fields[(found - fields.begin() + 1) % fields.size()].As<TextField>()->SetFocus(true);
}

}  // namespace tavix::engine

namespace tavix {

bool Control::TakesKey(Key key) {
  // Asked first, since the click may have removed the control that took the key.
  if (engine::Dispatcher::TookKey(key)) return true;
  return std::ranges::any_of(engine::UncoveredControls(), [key](const Ref<Control>& control) {
    return control && std::ranges::find(control->keys, key) != control->keys.end();
  });
}

}  // namespace tavix
