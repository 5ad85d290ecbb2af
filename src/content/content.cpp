#include "content/content.h"

#include "content/cars/car_bodywork.h"
#include "content/cars/car_template.h"
#include "content/plates/plate_looks.h"
#include "content/scenes/main_menu/wardrobe_screens.h"
#include "content/scenes/scenes.h"
#include "content/scenes/showcase.h"
#include "content/scenes/startup/startup.h"
#include "content/screens/house_ad_sheet.h"
#include "content/sounds/sounds.h"
#include "content/world/dr_city.h"
#include "content/world/maps.h"

namespace tavix::content {

void RegisterAll() {
  RegisterStartup();  // First: the logos and the splash have build indices 0 and 1.
  RegisterMainMenu();
  RegisterNoteMessage();
  RegisterSounds();
  RegisterCars();
  RegisterShowcase();
  RegisterTestDrive();
  RegisterMaps();
  RegisterDragCity();
  RegisterHouseAdSheet();
  RegisterCarParts();
  RegisterPlates();
  RegisterOutfits();
}

}  // namespace tavix::content
