#include "content/content.h"

#include "content/screens/house_ad_sheet.h"
#include "content/sounds/sounds.h"

namespace tavix::content {

void RegisterAll() {
  RegisterSounds();
  RegisterHouseAdSheet();
}

}  // namespace tavix::content
