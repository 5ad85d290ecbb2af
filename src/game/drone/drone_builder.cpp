/*
 * Paints a drone model from its save record and keeps record and model in step.
 * DroneBuilder::SetupDrone parses the JSON and hands the record to DroneModificationBuilder, whose
 * setters store a value, write it to the record if there is one, and then repaint through the
 * shared materials. OnWake gathers the materials and spoke nodes; before it has run, Paint() may
 * give null, and a colour is then stored without being shown. The record is held by shared
 * pointer, so its other holders see the edits.
 */
#include "game/drone/drone_builder.h"

#include "game/drone/drone_controller.h"
#include "game/vehicle/builder/color_text.h"
#include "platform/detail_levels.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/texture.h"

namespace tavix {
namespace {

TexturePtr TextureAt(const std::string& path) { return Resources::Load<Texture>(path); }

/// Parsed as the record format reads colours: text that is not hex is transparent black.
Color ColorOf(std::string_view text) { return ReadColorText(text); }

}  // namespace

void DroneModificationBuilder::OnWake() {
  droneController_ = Find<Drone_Controller>();
  if (!bodyPaint.empty() && bodyPaint.front()) {
    if (const Ref<MeshRenderer> first = bodyPaint.front()->Find<MeshRenderer>()) {
      // OwnMaterial runs on each slot before the list is copied; copied earlier,
      // bodyPaintMaterials could still hold the materials that the call replaces.
      for (std::size_t slot = 0; slot < first->materials.size(); ++slot) first->OwnMaterial(static_cast<int>(slot));
      bodyPaintMaterials = first->materials;
    }
    for (std::size_t slot = 0; slot < bodyPaintMaterials.size(); ++slot) {
      const MaterialPtr& material = bodyPaintMaterials[slot];
      // Without a match the index keeps its former value, 0 by default, and the first slot is the
      // one painted.
      if (material && material->name.find(bodyPaintMaterialName) != std::string::npos) {
        bodyPaintMaterialIndex = static_cast<int>(slot);
      }
    }
    for (const Ref<Node>& part : bodyPaint) {
      if (const Ref<MeshRenderer> renderer = part ? part->Find<MeshRenderer>() : nullptr) {
        renderer->materials = bodyPaintMaterials;
      }
    }
  }
  if (droneController_ && !droneController_->propellers.empty()) {
    spokes.clear();
    spokesFade.clear();
    for (const Ref<Node>& propeller : droneController_->propellers) {
      // A missing propeller or child still adds a null, so both lists stay in step with the
      // propellers by index; PaintSpokes skips the nulls.
      spokes.push_back(propeller ? propeller->FindChild("Spokes") : nullptr);
      spokesFade.push_back(propeller ? propeller->FindChild("Fade_Spokes") : nullptr);
    }
  }
}

MaterialPtr DroneModificationBuilder::Paint() const {
  // The index is a public field and the list may be empty, so both ends are checked. Callers take
  // null to mean that there is nothing to paint.
  if (bodyPaintMaterialIndex < 0 || bodyPaintMaterialIndex >= static_cast<int>(bodyPaintMaterials.size())) {
    return nullptr;
  }
  return bodyPaintMaterials[static_cast<std::size_t>(bodyPaintMaterialIndex)];
}

void DroneModificationBuilder::saveData(std::shared_ptr<DroneSaveData> record) {
  // Stored before anything is painted, because the setters write to this record and the texture
  // paths take the drone's name from it.
  saveData_ = std::move(record);
  ApplySaveData();
}

void DroneModificationBuilder::ApplySaveData() {
  if (!saveData_) return;
  // Works from a copy, because the setters below write back to the same record.
  const DroneSaveData read = *saveData_;
  bodyColor(ColorOf(read.bodyColor));
  spokesColor(ColorOf(read.spokesColor));
  sticker(read.sticker);
  stickerSize(read.stickerSize);
  // Comes after the sticker, which loads a texture of its own and would replace the skin's if it
  // ran later.
  enableSkin(read.enableSkin);
  if (droneController_) droneController_->initialized = true;
}

void DroneModificationBuilder::bodyColor(Color color) {
  bodyColor_ = color;
  if (saveData_) saveData_->bodyColor = WriteColorText(color);
  if (const MaterialPtr paint = Paint()) paint->color = color;
}

void DroneModificationBuilder::spokesColor(Color color) {
  spokesColor_ = color;
  if (saveData_) saveData_->spokesColor = WriteColorText(color);
  PaintSpokes();
}

void DroneModificationBuilder::sticker(int number) {
  sticker_ = number;
  if (saveData_) saveData_->sticker = number;
  PaintSticker();
  // The scale is redone as well, because a negative number forces it to 1 while a real sticker
  // uses stickerSize_.
  PaintStickerSize();
}

void DroneModificationBuilder::stickerSize(float size) {
  stickerSize_ = size;
  if (saveData_) saveData_->stickerSize = size;
  PaintStickerSize();
}

void DroneModificationBuilder::enableSkin(bool on) {
  enableSkin_ = on;
  if (saveData_) saveData_->enableSkin = on;
  // For a name that holds neither marker the flag is still stored, but the texture stays as the
  // sticker left it.
  if (!HasSkins()) return;
  const MaterialPtr paint = Paint();
  if (!paint) return;
  if (on) {
    paint->texture = TextureAt("Skins/" + (saveData_ ? saveData_->name : node.name));
    paint->textureScale = Vec2(1);
    return;
  }
  // Switching the skin off falls back to the current sticker, or to the default skin if the number
  // is negative.
  PaintSticker();
  PaintStickerSize();
}

bool DroneModificationBuilder::HasSkins() const {
  const std::string& name = saveData_ ? saveData_->name : node.name;
  return name.find("Skin_") != std::string::npos || name.find("Premium_") != std::string::npos;
}

void DroneModificationBuilder::PaintSticker() {
  const MaterialPtr paint = Paint();
  if (!paint) return;
  const std::string name = saveData_ ? saveData_->name : node.name;
  // For a drone named Skin_A, sticker -1 loads DefaultSkins/Skin_A and sticker 3 loads Stickers/3.
  paint->texture = TextureAt(sticker_ < 0 ? "DefaultSkins/" + name : "Stickers/" + std::to_string(sticker_));
  paint->textureUse = Material::TextureUse::Overlay;
}

void DroneModificationBuilder::PaintStickerSize() {
  if (const MaterialPtr paint = Paint()) paint->textureScale = sticker_ < 0 ? Vec2(1) : Vec2(stickerSize_);
}

void DroneModificationBuilder::PaintSpokes() {
  if (spokes.empty()) return;
  // One material for each kind, so one write repaints every rotor.
  const auto share = [](const std::vector<Ref<Node>>& parts) -> MaterialPtr {
    MaterialPtr shared;
    for (const Ref<Node>& part : parts) {
      const Ref<MeshRenderer> renderer = part ? part->Find<MeshRenderer>() : nullptr;
      if (!renderer || renderer->materials.empty()) continue;
      // The first renderer that has a material provides the shared one, and the others take it in
      // slot 0. If no part has one, the result is null and that kind is left unpainted.
      if (!shared) shared = renderer->OwnMaterial(0);
      renderer->materials.front() = shared;
    }
    return shared;
  };
  const MaterialPtr solid = share(spokes);
  const MaterialPtr fade = share(spokesFade);
  if (solid) solid->color = spokesColor_;
  if (fade) {
    fade->color = spokesColor_;
    fade->emission = spokesColor_;
  }
}

void DroneModificationBuilder::SaveDefaultDroneSaveData() const {
  if (saveData_) DroneSaveData::SaveDefaultDrone(*saveData_);
}

void DroneBuilder::SetupDrone(std::string_view settings) {
  if (const Ref<DetailLevels> levels = node.FindInChildren<DetailLevels>(Search::All)) {
    levels->forcedLevel = Scene::Name() == Drone_Controller::PreviewScene ? 0 : 1;
  }
  if (std::optional<DroneSaveData> record = DroneSaveData::FromJson(settings)) {
    if (const Ref<DroneModificationBuilder> builder = Find<DroneModificationBuilder>()) {
      builder->saveData(std::make_shared<DroneSaveData>(std::move(*record)));
    }
  }
  // Runs whether or not the JSON parsed, so a later record has to go to
  // DroneModificationBuilder::saveData directly.
  Destroy();
}

}  // namespace tavix
