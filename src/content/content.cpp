#include "content/content.h"

#include "content/scenes/scenes.h"
#include "content/sounds/sounds.h"

namespace tavix::content {

void RegisterAll() {
  RegisterMainMenu();
  RegisterNoteMessage();
  RegisterSounds();
}

}  // namespace tavix::content
