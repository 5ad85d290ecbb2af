/*
 * Calls one registration function after another for the different areas of the content, and holds
 * no state itself. The order matters at the top, because build indices follow the order of
 * registration: a scene entered before RegisterStartup would take index 0 and push the logos and
 * the splash back. A new area gets its call below that one.
 */
#include "content/content.h"

#include "content/cars/car_bodywork.h"
#include "content/cars/car_template.h"
#include "content/drones/drones.h"
#include "content/people/drivers.h"
#include "content/plates/plate_looks.h"
#include "content/scenes/main_menu/store_screens.h"
#include "content/scenes/main_menu/wardrobe_screens.h"
#include "content/scenes/play/king_mode.h"
#include "content/scenes/play/room_social.h"
#include "content/scenes/scenes.h"
#include "content/scenes/showcase.h"
#include "content/scenes/startup/startup.h"
#include "content/screens/house_ad_sheet.h"
#include "content/sounds/sounds.h"
#include "content/world/dr_city.h"
#include "content/world/lane_race.h"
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
  RegisterRoomSocial();
  RegisterKingMode();
  RegisterDragCity();
  RegisterLaneRace();
  RegisterHouseAdSheet();
  RegisterTestPurchaseSheet();
  RegisterCarParts();
  // The makers entered here run later and refer to a drone table that lives as long as the
  // program.
  RegisterDrones();
  RegisterPlates();
  RegisterDrivers();
  RegisterOutfits();
  RegisterCharacterPictures();
}

}  // namespace tavix::content
