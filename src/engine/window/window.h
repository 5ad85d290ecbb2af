// The window and its OpenGL ES 3.0 context.
#pragma once

#include "platform/input.h"
#include "platform/texture.h"

struct SDL_Window;

namespace tavix::engine {

class Window {
 public:
  enum class Mode { Visible, Offscreen };

  /// Makes the context current on this thread and sets Screen::Size(). Throws StartupError.
  Window(int width, int height, Mode mode);
  Window(const Window&) = delete;
  ~Window();

  void Present();
  /// What has been drawn since the last Present().
  Picture Capture() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

/// For a run with no window; 1280x720 until it is set.
void SetScreenSize(int width, int height);
/// For a run with no window, or as the display reports it; landscape-left until it is set.
void SetScreenOrientation(Screen::Orientation orientation);
/// As the display's own orientation code has it.
void SetDisplayOrientation(int displayOrientation);

}  // namespace tavix::engine
