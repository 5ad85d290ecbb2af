// The garage's wardrobe: a cabinet whose lid rises to show the player's drivers side by side. The player steps
// between them, chooses the one who drives, and dresses each with a head item (or none) and an outfit. Looks are
// free, and every step lands in the player's record at once.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/shell/records/driver_save_data.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace tavix {

class Button;
class Text;
class CharactersTab;
class Garage;
class ZentraOrbitCamera;

/// Puts a driver record on a 3D driver: which head item it wears and which outfit texture its body shows.
class DriverModificationBuilder : public Component {
 public:
  std::vector<Ref<Node>> headItemObjects;
  Ref<MeshRenderer> body;
  MaterialPtr bodyMaterial;  ///< The body's own.
  /// Renderers beside the body whose first material is the outfit too, such as sleeves that swing apart.
  std::vector<Ref<MeshRenderer>> outfitParts;
  int outfitCount = 1;
  int StencilID = 2;
  /// Hides itself on its first frame; whoever uses it shows it.
  bool hidesOnStart = true;

  const std::shared_ptr<DriverSaveData>& saveData() const { return saveData_; }
  /// Keeps the record itself, so that every change lands in it, and applies it.
  void saveData(std::shared_ptr<DriverSaveData> record);
  int headItemIndex() const { return headItemIndex_; }
  void headItemIndex(int value);
  int outfitIndex() const { return outfitIndex_; }
  void outfitIndex(int value);

  /// Below -1 wraps to the last item and one past the last to none; from a damaged record, further past is none.
  int ValidateHeadValue(int value) const;
  /// Below 0 wraps to the last outfit and one past it to the first; further past is the first.
  int ValidateOutfitValue(int value) const;
  void UpdateHeadItem();
  void UpdateOutfit();

 private:
  void OnWake() override;
  void OnStart() override;

  std::shared_ptr<DriverSaveData> saveData_;
  int headItemIndex_ = -1, outfitIndex_ = 0;
};

/// The cabinet. Its lid's children show only while it is open.
class WardrobeScript : public Component {
 public:
  Ref<Node> lid;
  std::vector<Ref<Node>> spawnPoints;  ///< Where each driver stands, for the camera.
  Ref<Node> OpenParticles;
  /// Faces of light on the back wall, one above each driver; they dim while a driver is dressed.
  std::vector<Ref<MeshRenderer>> holoFaces;
  Ref<CharactersTab> charactersTab;

  void OpenCloseLid(bool isOpen);
  /// Dims or brightens the hologram faces to `fade` (1 is their full light) over 1.5 s.
  void FadeFaces(float fade);
  float Fade() const { return fade_; }

 private:
  void OnWake() override;
  void OnStart() override;
  Routine Opening();
  void ShowFade();

  Tween lidTween_, fadeTween_;
  std::vector<std::pair<MaterialPtr, Color>> faces_;  ///< Each face's own material and its full colour.
  float fade_ = 1;
};

/// The dressing view: head or body, and the steps through what the chosen driver wears.
class CharactersModificationTab : public Component {
 public:
  Ref<CharactersTab> charactersTab;
  Ref<Button> headButton, bodyButton, previousButton, nextButton;
  Ref<Text> stepText;  ///< Which look of how many is worn.

  void ModifcationNavButtons(bool next);
  void MoveToBodyPart(bool isHead);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowStep();
};

/// The drivers' panel of the garage.
class CharactersTab : public Component {
 public:
  static inline Ref<CharactersTab> Instance;
  static constexpr std::array<const char*, 2> charPaths = DriverNames;

  Ref<Garage> garage;
  Ref<ZentraOrbitCamera> orbitCamera;
  Ref<WardrobeScript> wardrobe;
  Ref<Node> charsTab, charModificationTab, selectButton, modifyButton;
  Ref<Button> previousDriverButton, nextDriverButton, selectDriverButton, modifyDriverButton;
  std::vector<Ref<DriverModificationBuilder>> driverModificationBuilders;  ///< In `charPaths` order.
  Ref<Node> driverName;  ///< A text's node, showing the driver stepped to.
  /// Each driver's name as shown, in English and in Arabic, in `charPaths` order.
  std::vector<std::pair<std::string, std::string>> shownNames;
  int selectedCharIndex = 0;

  void ModifyButton();
  void SelectButton();
  void NavButtons(bool next);
  void ModifyBack();
  void Navigate(int index);
  /// The builder of the driver shown.
  DriverModificationBuilder* Chosen() const;
  /// Where the driver shown stands: the camera frames it from there.
  const Node* SpawnPoint() const;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ShowName();
};

}  // namespace tavix
