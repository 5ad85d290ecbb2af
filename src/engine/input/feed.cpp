/*
 * Turns a stream of device reports into a steady picture of input for each frame. The InputFeed
 * methods only gather reports; ReadInput takes them in order until one must wait, then works out
 * the touch and the lean from the result. Input reads the same shared state, and SetTyping decides
 * whether keys reach the game or become keystrokes. Named axes and buttons bypass the queue and
 * take effect at once.
 */
#include "engine/input/feed.h"

#include <bitset>
#include <deque>
#include <map>
#include <variant>

#include "engine/input/typing.h"

namespace tavix {
namespace {

struct PointerMove {
  Vec2 position;
};
struct PointerPress {
  bool down;
};
struct KeyPress {
  Key key;
  bool down;
};
using Report = std::variant<PointerMove, PointerPress, KeyPress, std::string>;
using Keys = std::bitset<static_cast<int>(Key::Count)>;

// Presses and releases are kept as frame numbers, so they lapse by themselves when the frame
// advances. Frames count up from 0, so -1 matches none.
struct NamedButton {
  bool held = false;
  std::int64_t pressedIn = -1, releasedIn = -1;
};

struct State {
  std::deque<Report> queue;
  float queuedWheel = 0;
  std::int64_t frame = 0;

  Vec2 pointer;
  bool pointerDown = false;
  std::vector<Touch> touches;
  float pinch = 0, lean = 0;

  Keys held, pressed, released;
  Keys hidden;  ///< Down, but taken by a text field.
  bool typing = false;
  std::vector<engine::Keystroke> keystrokes;

  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, NamedButton, std::less<>> buttons;
} state;

// Each Take() answers false for a report that must wait for the next frame: nothing changes twice in one.

bool Take(const PointerMove& move, bool pressChanged) {
  // A move after a press waits, so the press is seen where it happened. Down, move and up queued
  // together take two frames: down in the first, move and up in the second.
  if (!pressChanged) state.pointer = move.position;
  return !pressChanged;
}

bool Take(const PointerPress& press, bool pressChanged) {
  if (!pressChanged) state.pointerDown = press.down;
  return !pressChanged;
}

bool Take(const KeyPress& press, bool) {
  const auto key = static_cast<std::size_t>(press.key);
  // A hidden key stays out of the game even after typing ends; its release clears the mark, and
  // the next press counts again.
  if (state.typing || state.hidden[key]) {
    if (state.typing && press.down) state.keystrokes.push_back({.key = press.key});
    state.hidden[key] = press.down;
  } else if (state.held[key] != press.down) {
    // A tap queued within one frame is split: pressed in this one, released in the next. Whatever
    // is queued behind the release waits too, which keeps the order.
    if (state.pressed[key] || state.released[key]) return false;
    state.held[key] = press.down;
    (press.down ? state.pressed : state.released)[key] = true;
  }
  return true;
}

bool Take(const std::string& text, bool) {
  if (state.typing) state.keystrokes.push_back({.text = text});
  return true;
}

void UpdateTouch(bool wasDown, Vec2 wasAt) {
  using enum Touch::Phase;
  state.touches.clear();
  if (!wasDown && !state.pointerDown) return;
  const Vec2 delta = wasDown ? state.pointer - wasAt : Vec2{};
  const auto phase = !wasDown ? Began : !state.pointerDown ? Ended : delta == Vec2{} ? Stationary : Moved;
  state.touches.push_back({0, phase, state.pointer, delta});
}

/// A hand takes about a fifth of a second to lean a phone by thirty degrees.
void UpdateLean() {
  // It takes about six frames from upright to full lean, and twelve from one side to the other.
  constexpr float FullLean = 0.5f, PerFrame = FullLean / 6;
  state.lean = MoveTowards(state.lean, FullLean * (Input::IsHeld(Key::Right) - Input::IsHeld(Key::Left)), PerFrame);
}

NamedButton ButtonNamed(std::string_view name) {
  const auto found = state.buttons.find(name);
  return found == state.buttons.end() ? NamedButton{} : found->second;
}

}  // namespace

namespace engine {

InputFeed::InputFeed() { state = {}; }

void InputFeed::MovePointer(Vec2 position) { state.queue.push_back(PointerMove{position}); }
void InputFeed::PressPointer(bool down) { state.queue.push_back(PointerPress{down}); }
void InputFeed::TurnWheel(float notches) { state.queuedWheel += notches; }
void InputFeed::TypeText(std::string text) { state.queue.push_back(std::move(text)); }

void InputFeed::PressKey(Key key, bool down) {
  if (key != Key::None) state.queue.push_back(KeyPress{key, down});
}

void InputFeed::ReadInput() {
  ++state.frame;
  state.pressed = state.released = {};
  state.keystrokes.clear();
  state.pinch = std::exchange(state.queuedWheel, 0);

  // Taken before the queue is read: the touch phase and the limit of one press change in a frame
  // both compare with it.
  const bool wasDown = state.pointerDown;
  const Vec2 wasAt = state.pointer;
  const auto take = [&](const auto& report) { return Take(report, state.pointerDown != wasDown); };
  while (!state.queue.empty() && std::visit(take, state.queue.front())) state.queue.pop_front();
  UpdateTouch(wasDown, wasAt);
  UpdateLean();
}

void SetTyping(bool typing) {
  state.typing = typing;
  if (!typing) return;
  // Keys held now are taken from the game with no release reported, and their real release is
  // swallowed later.
  state.hidden |= state.held;
  state.held = state.pressed = {};
}

void PassKey(Key key) {
  const auto index = static_cast<std::size_t>(key);
  if (state.typing) return;
  // The game sees it go down next frame, and up when it truly does.
  const bool stillDown = state.hidden[index];
  state.hidden[index] = false;
  // Pushed to the front in reverse, so the press comes out first. When the key is already up, both
  // are queued, and the release waits one frame behind the press.
  if (!stillDown) state.queue.push_front(KeyPress{key, false});
  state.queue.push_front(KeyPress{key, true});
}

const std::vector<Keystroke>& Keystrokes() { return state.keystrokes; }

}  // namespace engine

bool Input::IsHeld(Key key) { return state.held[static_cast<int>(key)]; }
bool Input::WasPressed(Key key) { return state.pressed[static_cast<int>(key)]; }
bool Input::WasReleased(Key key) { return state.released[static_cast<int>(key)]; }

const std::vector<Touch>& Input::Touches() { return state.touches; }
Vec2 Input::Pointer() { return state.pointer; }
float Input::Pinch() { return state.pinch; }
// The lean is the sideways part of a unit vector: 0 gives (0, -1, 0), and 0.5 gives about (0.5,
// -0.87, 0).
Vec3 Input::Tilt() { return {state.lean, -std::sqrt(1 - state.lean * state.lean), 0}; }

float Input::Axis(std::string_view name) {
  const auto found = state.axes.find(name);
  return found == state.axes.end() ? 0 : found->second;
}

void Input::SetAxis(std::string_view name, float value) { state.axes[std::string(name)] = value; }

bool Input::IsButtonHeld(std::string_view name) { return ButtonNamed(name).held; }
bool Input::WasButtonPressed(std::string_view name) { return ButtonNamed(name).pressedIn == state.frame; }
bool Input::WasButtonReleased(std::string_view name) { return ButtonNamed(name).releasedIn == state.frame; }

void Input::SetButton(std::string_view name, bool held) {
  NamedButton& button = state.buttons[std::string(name)];
  // Only a change stamps the frame, so setting a held button again does not press it twice.
  if (std::exchange(button.held, held) != held) (held ? button.pressedIn : button.releasedIn) = state.frame;
}

}  // namespace tavix
