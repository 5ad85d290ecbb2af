/*
 * Builds the cockpit template under the car's spawn node and wires it to the car around it: the
 * hood's paint slot joins the builder's body paint, the figure gets the player's outfit, and the
 * controller receives the steering wheel and windshield. A cockpit without its settings component
 * is created but gets none of these links.
 */
#include "game/vehicle/parts/interiors.h"

#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/resources.h"

namespace tavix {

std::string Interiors::PathOf(Interior type) {
  // Indexed by the enum's value, so the order must follow `Interior`.
  constexpr const char* names[] = {"Interior_1", "Interior_2", "Interior_3"};
  return std::string(INTERIORS_PATH_PREFIX) + names[static_cast<int>(type)];
}

void Interiors::CreateInterior() {
  const Template cockpit = Resources::LoadTemplate(PathOf(interiorType));
  if (!cockpit || !interiorSpawn) return;
  interior = cockpit.Create(interiorSpawn);
  if (!interior) return;
  interior->SetLocalPosition({});
  interior->SetLocalRotation({});
  settings = interior->Find<InteriorSettings>();
  if (!settings) return;

  const Ref<CarModificationBuilder> builder = node.FindInParents<CarModificationBuilder>();
  if (builder && settings->hood && settings->hoodMaterialIndex < static_cast<int>(settings->hood->materials.size())) {
    builder->bodyPaintMaterials.push_back(settings->hood->OwnMaterial(settings->hoodMaterialIndex));
    // Follows the push, so the builder takes its own data back with the hood's material already in
    // the list.
    builder->saveData(builder->saveData());
  }
  // Every cockpit on this machine wears the local player's outfit, other players' cars too.
  if (settings->character && !settings->character->materials.empty() && settings->character->materials.front()) {
    // Without player stats or a selected driver the figure keeps the texture it came with.
    const auto driver = GameInstance::playerStats ? GameInstance::playerStats->GetSelectedDriver() : std::nullopt;
    if (driver) {
      settings->character->OwnMaterial(0)->texture =
          Resources::Load<Texture>("Characters/Outfits/" + driver->name + "/" + std::to_string(driver->outfitIndex));
    }
  }
  if (const Ref<VKT_CarControllerV3> car = node.FindInParents<VKT_CarControllerV3>()) {
    car->SteeringWheel = settings->steeringWheel;
    // Given here and not when the cockpit starts: it stays hidden until the camera goes inside, and the glass gathers
    // dust all the same.
    car->windshield = settings->windshield;
  }
  // Any time other than day counts as night.
  const bool night = GameInstance::gameSettings.gameTime != GameTime::Day;
  if (settings->hood) {
    for (int slot : settings->emissiveMapsIndecies) {
      if (slot < 0 || slot >= static_cast<int>(settings->hood->materials.size())) continue;
      settings->hood->OwnMaterial(slot)->emissionTint = night ? Colors::White : Colors::Black;
    }
  }
  interiorSpawn->SetActive(false);
}

}  // namespace tavix
