// The garage's stand: the car that the menus show behind them, built from a record, and the commit of the garage's
// edits into the player's selected car. Every garage tab edits the preview's CarModificationBuilder; only SaveCar
// stores what it holds.
#pragma once

#include <memory>
#include <string>

#include "game/shell/callbacks.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace tavix {

class Camera;
class CarModificationBuilder;
class ChangeTime;
struct CarSaveData;

class Garage : public Component {
 public:
  static inline Ref<Garage> Instance;
  static constexpr const char* CAR_PATH_PREFIX = "Cars/";
  /// The seconds before a preview is built, and after it, before its callback.
  static constexpr float PreviewSettle = 0.25f;

  Ref<Node> carSpawnPoint;
  Ref<Node> car;
  Ref<CarModificationBuilder> carModificationBuilder;
  std::string shownCarName;
  /// What the preview is built from: the selected owned car itself, or a catalogue car's stock record in the store.
  std::shared_ptr<CarSaveData> originalCarSaveData;
  bool IsSelectingCar = false;
  Ref<Camera> cam;
  /// The stand's own model, shown while no preview car stands there.
  Ref<Node> placeholder;
  /// The player's selected drone hovers here, beside the car.
  Ref<Node> droneSpawnPoint;
  Ref<Node> drone;
  /// The hall's two looks: the garage's own, and the decal studio's.
  Ref<ChangeTime> time;

  /// Builds `shownCarName` from `originalCarSaveData`. Of two builds under way the later one wins.
  void CreateCar(Callback callback = {});
  /// Shows the catalogue car at (category, position) and saves the player's record. Set `originalCarSaveData` first.
  void CreateNewCar(int category, int position, Callback callback = {});
  /// Shows the player's selected car, or none when there is none.
  void ShowSelectedCar(Callback callback = {});

  /// Shows the player's selected drone, in its stored look, at `droneSpawnPoint`.
  void CreateDrone();

  /// Whether the stand holds the selected owned car, built from its own record: only then are edits stored or paid.
  bool EditsSelectedCar() const;
  /// Stores the builder's record into the selected owned car; its impound time stays.
  void SaveCar();
  /// Stores the builder's presets alone into the selected owned car.
  void SaveWaznyatPresetsOnly();

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  Routine BuildPreview(int build, Callback callback);
  /// A new player is led into the garage; anyone else sees the selected car on the stand.
  void StartUp(bool profileLoaded);
  Routine StartUpAfterMenu();
  void PointAtSelectedCar();

  int build_ = 0;
  /// The record the shown car was built from.
  std::shared_ptr<CarSaveData> builtFrom_;
};

}  // namespace tavix
