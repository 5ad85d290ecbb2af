/*
 * Moves a bar rightwards by a fixed step on each update and puts it back on the left once it is
 * past the screen.
 */
#include "game/shell/motion/processing.h"

#include "platform/input.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

constexpr float StepPerFrame = 10;

}  // namespace

void Processing::OnEnable() {
  if (!bar) return;
  ToStart();
  running_ = false;  // It moves from the next frame on.
}

void Processing::ToStart() { bar->position.x = -(bar->Size().x + Screen::Size().x); }

void Processing::OnUpdate() {
  if (!bar) return;
  if (!running_) {
    running_ = true;
    return;
  }
  // A bar 200 wide on a screen 1000 wide starts at -1200 and goes back once it reaches 1200.
  if (bar->position.x - bar->Size().x >= Screen::Size().x) ToStart();
  bar->position.x += StepPerFrame;
}

}  // namespace tavix
