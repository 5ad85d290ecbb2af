#include "content/content.h"

#include "content/scenes/showcase.h"
#include "content/sounds/sounds.h"

namespace tavix::content {

void RegisterAll() {
  RegisterSounds();
  RegisterShowcase();
}

}  // namespace tavix::content
