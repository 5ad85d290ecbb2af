// The garage's decal studio. The player picks a picture, aims it with a handle that stays put on the screen while
// the camera's pivot moves round the car, turns and stretches it with held controls, tints it, moves it between
// layers, and deletes it by letting the handle go off the car. Decals cost nothing: every edit goes into the
// preview's record, which is stored whole when the tab closes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "platform/ui/image.h"

namespace tavix {

class Button;
class ColorPicker;
class DecalTab;
class Garage;
class Image;
class RuntimeDecalsUpdater;
class ZentraOrbitCamera;
struct Decal;

/// One button: a picture of the catalogue, or a decal placed on the car.
class DecalListItem : public Component {
 public:
  int orderIndex = 0;  ///< The layer, of a placed decal's button.
  int index = 0;       ///< The picture.
  Ref<Image> decalImage;
  Ref<Node> borderImage;  ///< Marks the selected placed decal.
  Ref<Button> button;
  Ref<DecalTab> decalTab;

  void Selected();
  void SelectedDecal();
};

/// The first-run explanation, in five steps.
class DecalTutorial : public Component {
 public:
  static constexpr int StageCount = 5;

  Ref<DecalTab> decalTab;
  Ref<Button> tutorialButton;                ///< The next step.
  std::array<Ref<Node>, StageCount> stages;  ///< Move, turn, stretch, delete, layers.
  std::vector<Ref<Node>> itemsToBeHidden;
  int currentStage = 0;

  void Show();
  void Next();
  void Hide();

 private:
  void OnWake() override;
  void UpdateStage();
};

class DecalTab : public Component {
 public:
  static constexpr const char* TutorialFlag = "Tutorial_Decals";
  /// Held controls, as axes of -1 to 1; a control named NAME+ or NAME- holds it at 1 or -1.
  static constexpr const char* RotateAxis = "HorizontalDecalRotate";
  static constexpr const char* WidthAxis = "HorizontalDecalScale";
  static constexpr const char* HeightAxis = "VerticalDecalScale";

  Ref<Garage> garage;
  Ref<Node> decalScrollViewContent, selectedDecalScrollViewContent;
  std::vector<SpritePtr> decalImagesList;
  int tintableImages = 36;  ///< Pictures from this one on keep their own colours.
  std::vector<Ref<DecalListItem>> selectedDecals;
  std::vector<std::shared_ptr<Decal>> decalScripts;
  Template decalTemplate, selectedDecalTemplate;
  Ref<ColorPicker> colorpicker;
  Ref<Node> decalController;  ///< The handle and its controls: shown while a decal is selected.
  Ref<UiRect> handle;         ///< Where the decal is aimed through.
  Ref<Node> maximumDecalPopup, colorRelatedObject, layersButtonObject, layersObject;
  Ref<DecalTutorial> decalTutorial;
  Ref<ZentraOrbitCamera> orbitCamera;
  int selectedDecalIndex = 0;
  std::vector<Ref<Node>> itemsToHideInTab;
  bool CanSendEventLog = false;

  bool isTutorialActive() const;
  /// A decal is selected: the handle is up and the runtime has a slot.
  bool HasSelection() const;

  void SelectedDecalItem(int index);
  void SelectFromSelectedIndex(int index);
  void DeselectDecal();
  void OnMove(Vec2 offset);
  void OnDragEnd();
  void OnColorChanged(Color color);
  void SetColorInPicker(Color color);
  void MoveDecalUp();
  void MoveDecalDown();
  void DeleteDecal();
  void UpdateAllProjectors();
  void UpdateAllProjectorsAboveCurrent();
  void ShowTutorial();
  void HideMaximumPopup();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  RuntimeDecalsUpdater* Runtime() const;
  Ref<Node> Car() const;
  Ref<DecalListItem> MakeButton(const Template& made, const Ref<Node>& parent, int image, bool placed);
  void AddToSelected(int index);
  void ShowTint(int image);
  void ShowBorder(int index);
  void SwapLayers(int lower);
  void Publish();
  void StorePivot();
  void ParkPivot();
  /// Where the camera looks from, to tell whether it moved since the selection.
  Vec3 CameraPose() const;
  /// Through the handle, from the camera.
  bool AimRay(Vec3& origin, Vec3& direction) const;

  bool aimed_ = false;  ///< The selected decal follows the handle; a decal picked from the list waits to be moved.
  Vec3 poseAtSelection_{0};
};

}  // namespace tavix
