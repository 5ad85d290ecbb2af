/*
 * Opens the SDL window with its OpenGL ES context and keeps the screen size and orientation that
 * Screen reports. The constructor starts video, sets the context attributes, creates window and
 * context, then stores the drawable size and the display's orientation; the destructor takes
 * context, window and video down in reverse. Both screen values are file-level state without a
 * lock, also written by the event handling, and Capture takes its picture size from them.
 */
#include "engine/window/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/startup_error.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace tavix {
namespace {

Vec2 screenSize{1280, 720};
Screen::Orientation screenOrientation = Screen::Orientation::LandscapeLeft;

// Composes the message before shutting video down, since the shutdown could replace SDL's error
// text. A caller with a reason of its own puts it in with SDL_SetError first.
[[noreturn]] void Fail(std::string_view what) {
  const std::string line = fmt::format("{}: {}", what, SDL_GetError());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  throw engine::StartupError(line);
}

void StartVideo(engine::Window::Mode mode) {
  const bool offscreen = mode == engine::Window::Mode::Offscreen;
  if (offscreen) {
    // The override priority makes this win over an SDL_VIDEODRIVER set in the environment. It has
    // to stand before SDL_InitSubSystem, which picks the driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL then leaves SIGINT and SIGTERM alone instead of turning them into SDL_QUIT, which would
    // wait until events are pumped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Asked to find a session that is not there, the libraries below SDL print lines of their own.
  if (!offscreen && !SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
    Fail("Cannot reach a display");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot reach a display");

  // With no display SDL falls back to a driver that shows nothing, and the game would seem to hang.
  if (!offscreen && !SDL_getenv("SDL_VIDEODRIVER") && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
    SDL_SetError("there is no X11 or Wayland session");
    Fail("Cannot reach a display");
  }
}

}  // namespace

namespace engine {

Window::Window(int width, int height, Mode mode) {
  StartVideo(mode);
  // Context attributes take effect only if they are set before the window is created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  window_ = SDL_CreateWindow("Tavix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  // A failed window leaves the context null too, so one check covers both.
  context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
  if (!context_) Fail("Cannot open a window with OpenGL ES 3.0");

  SDL_GL_SetSwapInterval(0);
  // The drawable may differ from the size asked for, so the arguments are overwritten with the
  // real pixels before they are stored.
  SDL_GL_GetDrawableSize(window_, &width, &height);
  SetScreenSize(width, height);
  // A failed lookup gives a negative index, which max turns into display 0.
  SetDisplayOrientation(SDL_GetDisplayOrientation(std::max(SDL_GetWindowDisplayIndex(window_), 0)));
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

Picture Window::Capture() const {
  Picture picture(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // glReadPixels counts rows from the bottom, the picture from the top: with a height of 720, row
  // 0 is read from GL row 719. Reading one row at a time does the flip without a second buffer.
  for (int y = 0; y < picture.height; ++y) {
    glReadPixels(0, picture.height - 1 - y, picture.width, 1, GL_RGBA, GL_UNSIGNED_BYTE, &picture.At(0, y));
  }
  // The framebuffer's alpha is whatever drawing left there, so the picture is made opaque.
  for (Color32& pixel : picture.pixels) pixel.a = 255;
  return picture;
}

void SetScreenSize(int width, int height) { screenSize = {width, height}; }

void SetScreenOrientation(Screen::Orientation orientation) { screenOrientation = orientation; }

void SetDisplayOrientation(int displayOrientation) {
  using enum Screen::Orientation;
  switch (displayOrientation) {
    case SDL_ORIENTATION_LANDSCAPE:
      return SetScreenOrientation(LandscapeLeft);
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      return SetScreenOrientation(LandscapeRight);
    case SDL_ORIENTATION_PORTRAIT:
      return SetScreenOrientation(Portrait);
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return SetScreenOrientation(PortraitUpsideDown);
    default:
      return SetScreenOrientation(Unknown);
  }
}

}  // namespace engine

Vec2 Screen::Size() { return screenSize; }
Screen::Orientation Screen::CurrentOrientation() { return screenOrientation; }

Rect Screen::SafeArea() {
  return {{Settings::Number("screen.inset_left"), 0},
          {screenSize.x - Settings::Number("screen.inset_right"), screenSize.y}};
}

}  // namespace tavix
