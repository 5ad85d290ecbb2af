/*
 * Translates SDL events into calls on an InputFeed, with a few that bypass it: a quit request goes
 * to Application, a move to or from the background to Stage, and size or orientation changes to
 * the screen state kept in window.cpp. Events are handled in queue order, so a pointer event that
 * follows a resize is flipped against the new height. Types without a case are dropped. KeyNamed
 * shares the key table with the event path, so a key found by name matches the one the feed gets
 * when it is pressed.
 */
#include "engine/window/events.h"

#include <SDL2/SDL.h>

#include <map>
#include <memory>

#include "engine/scene/stage.h"
#include "engine/window/window.h"
#include "platform/application.h"

namespace tavix::engine {
namespace {

// Letters and digits are mapped by offset, so Key must keep SDL's order, A to Z, then 1 to 9, then
// 0: D lies 3 past SDL_SCANCODE_A and becomes Key::A + 3. A code in neither group gives Key::None.
Key KeyAt(SDL_Scancode code) {
  // Both lists begin with the letters and then the digits.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_0) return Key{static_cast<int>(Key::A) + code - SDL_SCANCODE_A};
  static const std::map<SDL_Scancode, Key> others{
      {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_KP_ENTER, Key::Enter},
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
      {SDL_SCANCODE_TAB, Key::Tab},       {SDL_SCANCODE_BACKSPACE, Key::Backspace},
      {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_DELETE, Key::Delete},
      {SDL_SCANCODE_HOME, Key::Home},     {SDL_SCANCODE_END, Key::End},
      {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
      {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
      {SDL_SCANCODE_LSHIFT, Key::Shift},  {SDL_SCANCODE_RSHIFT, Key::Shift},
      {SDL_SCANCODE_LCTRL, Key::Ctrl},    {SDL_SCANCODE_RCTRL, Key::Ctrl}};
  const auto found = others.find(code);
  return found == others.end() ? Key::None : found->second;
}

/// SDL counts rows from the top.
Vec2 ScreenPoint(int x, int y) { return {x + 0.5f, Screen::Size().y - y - 0.5f}; }

void HandleKey(const SDL_KeyboardEvent& event, InputFeed& feed) {
  const bool down = event.state == SDL_PRESSED;
  if (down && event.keysym.scancode == SDL_SCANCODE_V && event.keysym.mod & KMOD_CTRL) {
    // SDL allocates the clipboard text and the caller must free it, which the unique_ptr does once
    // TypeText has returned.
    feed.TypeText(std::unique_ptr<char, decltype(&SDL_free)>(SDL_GetClipboardText(), &SDL_free).get());
  }
  feed.PressKey(KeyAt(event.keysym.scancode), down);
}

void Handle(const SDL_Event& event, InputFeed& feed) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return Stage::Get().SendPause(event.type == SDL_APP_WILLENTERBACKGROUND);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(event.window.data1, event.window.data2);
      return;
    case SDL_DISPLAYEVENT:
      if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION) {
        SetDisplayOrientation(event.display.data1);
      }
      return;
    case SDL_MOUSEMOTION:
      return feed.MovePointer(ScreenPoint(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      // The move comes first so that the press lands where the click was; at a screen height of
      // 720, row 0 becomes y 719.5.
      feed.MovePointer(ScreenPoint(event.button.x, event.button.y));
      return feed.PressPointer(event.button.state == SDL_PRESSED);
    case SDL_MOUSEWHEEL:
      return feed.TurnWheel(event.wheel.preciseY);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return HandleKey(event.key, feed);
    case SDL_TEXTINPUT:
      return feed.TypeText(event.text.text);
  }
}

}  // namespace

void PumpEvents(InputFeed& feed) {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, feed);
}

std::optional<Key> KeyNamed(const std::string& name) {
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  return code == SDL_SCANCODE_UNKNOWN ? std::nullopt : std::optional(KeyAt(code));
}

}  // namespace tavix::engine
