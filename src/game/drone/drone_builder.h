// A drone's looks. Whoever creates a drone model hands its record, as JSON, to DroneBuilder::SetupDrone; from then on
// DroneModificationBuilder holds the record that is shown, and each of its properties writes the record and repaints
// that aspect at once. All body parts share one set of materials, and all spokes of a kind one material.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/records/drone_save_data.h"
#include "platform/color.h"
#include "platform/material.h"
#include "platform/node.h"

namespace tavix {

class Drone_Controller;
class MeshRenderer;

class DroneModificationBuilder : public Component {
 public:
  /// The body parts that carry the paint.
  std::vector<Ref<Node>> bodyPaint;
  std::vector<MaterialPtr> bodyPaintMaterials;
  /// A part of the paint material's name.
  std::string bodyPaintMaterialName;
  /// The slot of the paint in the body parts' material set: the last whose name holds `bodyPaintMaterialName`.
  int bodyPaintMaterialIndex = 0;
  std::vector<Ref<Node>> spokes, spokesFade;

  const std::shared_ptr<DroneSaveData>& saveData() const { return saveData_; }
  /// Stores the record and paints all of it.
  void saveData(std::shared_ptr<DroneSaveData> record);

  Color bodyColor() const { return bodyColor_; }
  void bodyColor(Color color);
  Color spokesColor() const { return spokesColor_; }
  void spokesColor(Color color);
  int sticker() const { return sticker_; }
  void sticker(int number);
  float stickerSize() const { return stickerSize_; }
  void stickerSize(float size);
  bool enableSkin() const { return enableSkin_; }
  void enableSkin(bool on);

  /// Authoring: writes the shown record as a stock record file.
  void SaveDefaultDroneSaveData() const;

 private:
  void OnWake() override;
  void ApplySaveData();
  MaterialPtr Paint() const;
  void PaintSticker();
  void PaintStickerSize();
  void PaintSpokes();
  bool HasSkins() const;

  std::shared_ptr<DroneSaveData> saveData_;
  Ref<Drone_Controller> droneController_;
  Color bodyColor_ = Colors::White, spokesColor_ = Colors::White;
  int sticker_ = -1;
  float stickerSize_ = 5;
  bool enableSkin_ = false;
};

/// One-shot: applies the record it is given, then removes itself.
class DroneBuilder : public Component {
 public:
  /// JSON that is no drone record leaves the model as it was made.
  void SetupDrone(std::string_view settings);
};

}  // namespace tavix
