#include "platform/quality.h"

namespace tavix {
namespace {

Quality::Level current = Quality::Level::Medium;

}  // namespace

Quality::Level Quality::Current() { return current; }

void Quality::Set(Level level) { current = level; }

}  // namespace tavix
