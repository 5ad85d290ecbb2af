#include "content/content.h"

#include "content/sounds/sounds.h"

namespace tavix::content {

void RegisterAll() { RegisterSounds(); }

}  // namespace tavix::content
