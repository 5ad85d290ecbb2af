/*
 * Holds the quit flag and the frame rate for the whole program; Quit only raises the flag for
 * others to poll, and a rate below 1 becomes 1.
 */
#include "platform/application.h"

#include <algorithm>

namespace tavix {
namespace {
bool quitting = false;
int frameRate = 30;
}  // namespace

std::string Application::Version() { return TAVIX_VERSION; }
void Application::Quit() { quitting = true; }
bool Application::IsQuitting() { return quitting; }
void Application::SetFrameRate(int framesPerSecond) { frameRate = std::max(framesPerSecond, 1); }
int Application::FrameRate() { return frameRate; }

}  // namespace tavix
