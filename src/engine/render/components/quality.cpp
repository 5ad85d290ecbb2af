/*
 * Keeps the quality level and the sample count as settings of the whole program.
 */
#include "platform/quality.h"

namespace tavix {
namespace {

Quality::Level current = Quality::Level::Medium;
int antiAliasing = 0;

}  // namespace

Quality::Level Quality::Current() { return current; }

void Quality::Set(Level level) { current = level; }

int Quality::AntiAliasing() { return antiAliasing; }

// One sample or fewer is stored as 0, which means off.
void Quality::SetAntiAliasing(int samples) { antiAliasing = samples > 1 ? samples : 0; }

}  // namespace tavix
