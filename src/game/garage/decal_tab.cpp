/*
 * Runs the decal studio: buttons choose a picture or a placed decal, and each frame the selected
 * one is projected onto the car where a ray through the handle hits it. Three lists run in
 * parallel by layer: the runtime's a_Projector, the buttons in selectedDecals and the records in
 * decalScripts, so adding, swapping and deleting must change them together. Whether something is
 * selected is read from the shown controller and the runtime's projector, not from
 * selectedDecalIndex, which keeps its old value after a deselection. Edits reach the preview's
 * record through Publish, and closing the tab puts the selection down before it saves the car.
 */
#include "game/garage/decal_tab.h"

#include <algorithm>

#include "game/garage/garage.h"
#include "game/garage/orbit_camera.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/records/car_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/vehicle/builder/car_modification_builder.h"
#include "game/vehicle/parts/decals.h"
#include "game/world/change_time.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/controls.h"

namespace tavix {
namespace {

constexpr float Step = 0.005f;       ///< Metres of pivot per pixel of drag.
constexpr float ScaleStep = 0.004f;  ///< Per frame of a held stretch.
constexpr float BackOff = 1.5f;      ///< The projector stands this far before the surface.
const Vec3 Parked{100, 100, 100};    ///< Where a projector waits that shows nothing.

// Adds the analogue axis and its two buttons, then clamps, so an axis at 0.6 with the plus button
// held gives 1 and not 1.6. Both buttons held cancel out.
float HeldAxis(const std::string& name) {
  return std::clamp(
      Input::Axis(name) + (Input::IsButtonHeld(name + "+") ? 1.f : 0.f) - (Input::IsButtonHeld(name + "-") ? 1.f : 0.f),
      -1.f, 1.f);
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

PlayerStats* Stats() { return GameInstance::playerStats.get(); }

}  // namespace

// ---- Buttons ----

void DecalListItem::Selected() {
  if (decalTab) decalTab->SelectedDecalItem(index);
}

void DecalListItem::SelectedDecal() {
  if (decalTab) decalTab->SelectFromSelectedIndex(orderIndex);
}

// ---- Tutorial ----

void DecalTutorial::OnWake() {
  if (tutorialButton) tutorialButton->onClick.Subscribe(this, [this] { Next(); });
}

void DecalTutorial::Show() {
  if (TitleBar::Instance) TitleBar::Instance->SetInTutorial(true);
  // The qualification is needed: inside this class a plain Show means the member, which takes no
  // arguments and hides the free function.
  for (const Ref<Node>& item : itemsToBeHidden) tavix::Show(item, false);
  node.SetActive(true);
  if (tutorialButton) tutorialButton->node.SetActive(true);
  // Going back is barred while the steps run; Hide lifts this again, so each way out of the
  // tutorial has to pass through it.
  BackManager::canBack = false;
  currentStage = 0;
  UpdateStage();
}

void DecalTutorial::Next() {
  ++currentStage;
  UpdateStage();
}

// Does not set the tutorial's flag. When the tab closes halfway through, the flag stays unset and
// the next opening starts again from the first step.
void DecalTutorial::Hide() {
  if (TitleBar::Instance) TitleBar::Instance->SetInTutorial(false);
  for (const Ref<Node>& item : itemsToBeHidden) tavix::Show(item, true);
  node.SetActive(false);
  if (decalTab) tavix::Show(decalTab->decalController, false);
  BackManager::canBack = true;
}

// Sets the whole picture afresh for currentStage: everything is put in its common state first,
// then the one stage is shown. Stages 0 to 4 return early; at 5 the flag is stored and the
// tutorial closes.
void DecalTutorial::UpdateStage() {
  DecalTab* tab = decalTab.Get();
  if (tab) {
    tavix::Show(tab->decalController, true);
    tavix::Show(tab->layersObject, false);
    tavix::Show(tab->layersButtonObject, true);
  }
  for (const Ref<Node>& stage : stages) tavix::Show(stage, false);
  if (currentStage < StageCount) {
    tavix::Show(stages[static_cast<std::size_t>(currentStage)], true);
    // The last step, stage 4, explains the layers, so the list is opened and the button that
    // stands for it is hidden.
    if (currentStage == StageCount - 1 && tab) {
      tavix::Show(tab->layersObject, true);
      tavix::Show(tab->layersButtonObject, false);
    }
    return;
  }
  if (PlayerStats* stats = Stats()) stats->AddFlag(DecalTab::TutorialFlag);
  Hide();
}

// ---- The tab ----

void DecalTab::OnWake() {
  // The catalogue's buttons are made once and keep their picture's index; the buttons of placed
  // decals are rebuilt by each OnEnable.
  for (std::size_t image = 0; image < decalImagesList.size(); ++image) {
    MakeButton(decalTemplate, decalScrollViewContent, static_cast<int>(image), false);
  }
  if (colorpicker) colorpicker->onChanged.Subscribe(this, [this](Color color) { OnColorChanged(color); });
  if (handle) {
    // The handle itself never moves. Its drag area only reports the pointer's movement, which
    // OnMove turns into a movement of the camera's pivot.
    if (DragArea* area = handle->node.Find<DragArea>().Get()) {
      area->onDrag.Subscribe(this, [this](const Pointer& pointer) { OnMove(pointer.delta); });
      area->onDragEnd.Subscribe(this, [this](const Pointer&) { OnDragEnd(); });
    }
  }
}

// Gives an empty reference when the template, the parent or the item component is missing. Callers
// still put that empty entry into selectedDecals to keep its indices in step with decalScripts,
// which is why each use of an entry tests it first.
Ref<DecalListItem> DecalTab::MakeButton(const Template& made, const Ref<Node>& parent, int image, bool placed) {
  if (!made || !parent) return {};
  const Ref<Node> button = made.Create(parent);
  if (!button) return {};
  const Ref<DecalListItem> item = button->Find<DecalListItem>();
  if (!item) return {};
  const bool known = image >= 0 && image < static_cast<int>(decalImagesList.size());
  button->name = known && decalImagesList[static_cast<std::size_t>(image)]
                     ? decalImagesList[static_cast<std::size_t>(image)]->name
                     : "Decal";
  // The placed decal's button apart from the catalogue's, for whoever looks for it by name.
  if (item->button) item->button->node.name = placed ? "Placed" + button->name : button->name;
  item->index = image;
  item->decalTab = this;
  if (item->decalImage && known) item->decalImage->sprite = decalImagesList[static_cast<std::size_t>(image)];
  Show(item->borderImage, false);
  if (item->button) {
    // The handlers read the item's index or orderIndex at the moment of the click, so a button
    // still picks the right decal after SwapLayers or DeleteDecal has renumbered it.
    DecalListItem* held = item.Get();
    if (placed) {
      item->button->onClick.Subscribe(this, [held] { held->SelectedDecal(); });
    } else {
      item->button->onClick.Subscribe(this, [held] { held->Selected(); });
    }
  }
  return item;
}

// Looked up anew on each call and null if any link of the chain is missing. Callers that
// dereference it without a test rely on HasSelection, which is false without a runtime.
RuntimeDecalsUpdater* DecalTab::Runtime() const {
  if (!garage || !garage->carModificationBuilder) return nullptr;
  return garage->carModificationBuilder->decalRuntime.Get();
}

Ref<Node> DecalTab::Car() const {
  if (!garage || !garage->carModificationBuilder) return {};
  return Ref<Node>(&garage->carModificationBuilder->node);
}

bool DecalTab::isTutorialActive() const { return decalTutorial && decalTutorial->node.IsActive(); }

bool DecalTab::HasSelection() const {
  const RuntimeDecalsUpdater* runtime = Runtime();
  // The index alone proves nothing, as it survives a deselection. Hiding decalController is
  // therefore part of deselecting, and showing it is part of selecting. A true result also
  // guarantees a runtime, a projector and a valid index into decalScripts.
  return runtime && runtime->Defult_Projector && decalController && decalController->IsActiveSelf() &&
         selectedDecalIndex >= 0 && selectedDecalIndex < static_cast<int>(decalScripts.size());
}

// Hands the whole list to the builder, and does nothing while the preview has no record.
void DecalTab::Publish() {
  if (garage && garage->carModificationBuilder && garage->carModificationBuilder->saveData()) {
    garage->carModificationBuilder->decals(decalScripts);
  }
}

void DecalTab::OnEnable() {
  if (!orbitCamera && garage && garage->cam) orbitCamera = garage->cam->node.Find<ZentraOrbitCamera>();
  if (garage && garage->time) garage->time->SetDecalStudio();
  CanSendEventLog = true;
  PlayerStats* stats = Stats();
  // A flag found in the preferences is carried over to the player's record. This comes before the
  // check at the end of the method, so that a player who has it there is not shown the tutorial
  // again.
  if (stats && Preferences::Has(TutorialFlag) && !stats->HasFlag(TutorialFlag)) stats->AddFlag(TutorialFlag);

  // Buttons of an earlier opening go first, since both lists are rebuilt below from the record and
  // would otherwise hold each decal twice.
  for (const Ref<DecalListItem>& item : selectedDecals) {
    if (item) item->node.DestroyNow();
  }
  selectedDecals.clear();
  decalScripts.clear();
  Show(decalController, false);
  Show(maximumDecalPopup, false);
  Show(colorRelatedObject, false);
  Show(layersObject, false);
  if (RuntimeDecalsUpdater* runtime = Runtime()) runtime->SetProjector(-1);
  const CarModificationBuilder* builder = garage ? garage->carModificationBuilder.Get() : nullptr;
  if (builder && builder->saveData()) {
    bool dropped = false;
    for (const std::shared_ptr<Decal>& decal : builder->saveData()->decals) {
      // A picture that the catalogue does not hold was never shown on the car: it goes.
      if (!decal || decal->decalIndex < 0 || decal->decalIndex >= static_cast<int>(decalImagesList.size())) {
        dropped = true;
        continue;
      }
      // The index counts the decals that were kept: if the second of three is dropped, the third
      // becomes layer 1. The index is left at the last decal, but nothing is selected, because the
      // controller was hidden above.
      selectedDecalIndex = static_cast<int>(selectedDecals.size());
      const Ref<DecalListItem> item =
          MakeButton(selectedDecalTemplate, selectedDecalScrollViewContent, decal->decalIndex, true);
      if (item) item->orderIndex = selectedDecalIndex;
      // The pointer is shared and the decal is not copied, so right after loading an edit through
      // decalScripts changes the record's own decal.
      decalScripts.push_back(decal);
      selectedDecals.push_back(item);
    }
    // Published after the loop, because the loop is walking the record's own list.
    if (dropped) Publish();
  }
  for (const Ref<Node>& item : itemsToHideInTab) Show(item, false);
  if (orbitCamera) {
    orbitCamera->IsDecalMode = true;
    orbitCamera->y = ZentraOrbitCamera::Y_VALUE_AFTER_CHANGES;
    orbitCamera->yMinLimit = -10;
    orbitCamera->yMaxLimit = 83;
  }
  if (stats && !stats->HasFlag(TutorialFlag) && decalTutorial) decalTutorial->Show();
}

void DecalTab::OnDisable() {
  // Hiding the tutorial first gives back the title bar, the hidden items and the back action,
  // which its own steps would otherwise do only at their end.
  if (isTutorialActive()) decalTutorial->Hide();
  Show(maximumDecalPopup, false);
  if (orbitCamera) {
    orbitCamera->IsDecalMode = false;
    orbitCamera->focused = true;
    orbitCamera->ResetFocus();
  }
  if (garage && garage->time) garage->time->SetGarage();
  // Must come before SaveCar: putting the decal down stores its pivot and publishes the list, and
  // the save is to include both.
  DeselectDecal();
  if (garage) garage->SaveCar();
  for (const Ref<Node>& item : itemsToHideInTab) Show(item, true);
}

// With the default of 36, picture 35 can be tinted and picture 36 cannot.
void DecalTab::ShowTint(int image) { Show(colorRelatedObject, image < tintableImages); }

// Marks one button and unmarks the rest, so -1 clears the mark everywhere.
void DecalTab::ShowBorder(int index) {
  for (std::size_t i = 0; i < selectedDecals.size(); ++i) {
    if (selectedDecals[i]) Show(selectedDecals[i]->borderImage, static_cast<int>(i) == index);
  }
}

void DecalTab::SelectedDecalItem(int index) {
  if (index < 0 || index >= static_cast<int>(decalImagesList.size())) return;
  // Logged at the first pick after the tab opens; later picks in the same visit are silent until
  // OnEnable sets the flag again.
  if (CanSendEventLog) {
    OnlineManager::LogEvent("Bought_New_Decal");
    CanSendEventLog = false;
  }
  RuntimeDecalsUpdater* runtime = Runtime();
  if (!runtime) return;
  // With a decal selected, a catalogue picture replaces that decal's picture and resets its tint
  // to white, while its place and size stay. With none selected, the picture becomes a new decal.
  if (HasSelection()) {
    const int slot = runtime->SlotOf(runtime->Defult_Projector);
    if (slot >= 0 && slot < static_cast<int>(decalScripts.size())) {
      if (selectedDecals[static_cast<std::size_t>(slot)] && selectedDecals[static_cast<std::size_t>(slot)]->decalImage)
        selectedDecals[static_cast<std::size_t>(slot)]->decalImage->sprite =
            decalImagesList[static_cast<std::size_t>(index)];
      decalScripts[static_cast<std::size_t>(slot)]->decalIndex = index;
      decalScripts[static_cast<std::size_t>(slot)]->colorHexCode = "FFFFFF";
    }
  } else {
    // Each decal needs a projector of its own, so the runtime's slots set the limit. At the limit
    // nothing is added, and the back action is registered to close the popup.
    if (decalScripts.size() >= runtime->a_Projector.size()) {
      Show(maximumDecalPopup, true);
      BackManager::RegisterBack(Callback(this, [this] { HideMaximumPopup(); }));
      return;
    }
    AddToSelected(index);
  }
  ShowTint(index);
  // Has to come before UpdateAllProjectorsAboveCurrent, which returns at once unless HasSelection
  // finds the controller shown. For the first decal after a deselection it is still hidden up to
  // here.
  Show(decalController, true);
  if (runtime->Defult_Projector) {
    runtime->Defult_Projector->vertexColor = Colors::White;
    runtime->ChaneDecalImage(index);
  }
  UpdateAllProjectorsAboveCurrent();
  if (colorpicker && runtime->Defult_Projector) colorpicker->SetValue(runtime->Defult_Projector->vertexColor);
}

void DecalTab::HideMaximumPopup() { Show(maximumDecalPopup, false); }

void DecalTab::AddToSelected(int index) {
  RuntimeDecalsUpdater* runtime = Runtime();
  // Taken before the push, so it is the new decal's layer: with two decals placed the third gets
  // 2, the topmost layer.
  selectedDecalIndex = static_cast<int>(decalScripts.size());
  const Ref<DecalListItem> item = MakeButton(selectedDecalTemplate, selectedDecalScrollViewContent, index, true);
  if (item) item->orderIndex = selectedDecalIndex;
  auto decal = std::make_shared<Decal>();
  decal->decalIndex = index;
  decalScripts.push_back(decal);
  // The list is published before SetProjector, so the builder has been given the new decal by the
  // time its slot is chosen.
  Publish();
  if (runtime) runtime->SetProjector(selectedDecalIndex);
  selectedDecals.push_back(item);
  // Comes after the button is in selectedDecals, or the loop would not reach it and the new decal
  // would go unmarked.
  ShowBorder(selectedDecalIndex);
  // A new decal follows the handle from its first frame on the car.
  aimed_ = true;
}

void DecalTab::SelectFromSelectedIndex(int index) {
  RuntimeDecalsUpdater* runtime = Runtime();
  if (!runtime || index < 0 || index >= static_cast<int>(decalScripts.size())) return;
  // The decal that was selected keeps where the camera stood for it.
  if (HasSelection() && selectedDecalIndex != index) StorePivot();
  selectedDecalIndex = index;
  ShowBorder(index);
  runtime->SetProjector(index);
  const Decal& decal = *decalScripts[static_cast<std::size_t>(index)];
  if (orbitCamera) {
    orbitCamera->MatchDecalRotation(decal.baseRotation);
    // The pivot is kept in the car's space and is brought back to world space here, the reverse of
    // StorePivot.
    if (const Ref<Node> car = Car()) orbitCamera->SetPivot(TransformPoint(car->WorldMatrix(), decal.pivotPosition));
  }
  Show(decalController, true);
  ShowTint(decal.decalIndex);
  aimed_ = false;
  // Taken after the camera calls above, since OnUpdate measures later movement from this pose.
  poseAtSelection_ = CameraPose();
}

Vec3 DecalTab::CameraPose() const {
  if (!orbitCamera) return Vec3(0);
  // Where it looks rather than its angles, which jump about when it looks straight down at the roof.
  return orbitCamera->Pivot() + orbitCamera->node.Rotation() * Axis::Forward * 10.f;
}

void DecalTab::StorePivot() {
  const Ref<Node> car = Car();
  if (!orbitCamera || !car || selectedDecalIndex < 0 || selectedDecalIndex >= static_cast<int>(decalScripts.size()))
    return;
  // Kept relative to the car, so the pivot returns to the same spot on the body even if the car
  // stands elsewhere.
  decalScripts[static_cast<std::size_t>(selectedDecalIndex)]->pivotPosition =
      TransformPoint(glm::inverse(car->WorldMatrix()), orbitCamera->Pivot());
}

void DecalTab::ParkPivot() {
  // The camera's own home is inside the body, so that the handle, which shows the pivot, points at the car.
  if (orbitCamera) orbitCamera->SetPivot(orbitCamera->oldPos);
}

void DecalTab::DeselectDecal() {
  PlayerStats* stats = Stats();
  // With nothing selected there is nothing to put down.
  if (!stats || !stats->HasFlag(TutorialFlag) || !HasSelection()) return;
  ShowBorder(-1);
  // The order matters: the pivot is stored before Publish, so that the list handed over has it,
  // and before ParkPivot, which moves the camera's pivot to its home and would make that the
  // stored value.
  StorePivot();
  Publish();
  ParkPivot();
  if (RuntimeDecalsUpdater* runtime = Runtime()) runtime->SetProjector(-1);
  Show(decalController, false);
  Show(colorRelatedObject, false);
  UpdateAllProjectors();
}

// Gives false without a camera or a handle and then leaves both outputs untouched. The garage's
// camera is preferred, with the main one as the fallback.
bool DecalTab::AimRay(Vec3& origin, Vec3& direction) const {
  const Ref<Camera> camera = garage && garage->cam ? garage->cam : Camera::Main();
  if (!camera || !handle) return false;
  const Ray ray = camera->ScreenRay(handle->WindowRect().Center());
  origin = ray.origin;
  direction = ray.direction;
  return true;
}

void DecalTab::OnUpdate() {
  if (isTutorialActive() || !HasSelection()) return;
  RuntimeDecalsUpdater& runtime = *Runtime();
  Decal& decal = *decalScripts[static_cast<std::size_t>(selectedDecalIndex)];
  Node& box = runtime.Defult_Projector->node;
  // Any camera movement after the selection lets the decal follow the handle from then on. Without
  // this wait, a decal picked from the list would jump to wherever the handle points in the very
  // next frame.
  if (!aimed_ && Distance(CameraPose(), poseAtSelection_) > 1e-3f) aimed_ = true;
  const float turn = HeldAxis(RotateAxis), wider = HeldAxis(WidthAxis), taller = HeldAxis(HeightAxis);
  if (!aimed_) {
    // Picked from the list, the decal stays where it was put; only the held controls change it.
    decal.extraRotationAngle += turn;
    // The step is per frame: a control held fully for 50 frames adds 50 x 0.004 = 0.2 to the
    // scale. Only x and z change.
    decal.scale.x += wider * ScaleStep;
    decal.scale.z += taller * ScaleStep;
    box.SetLocalPosition(decal.position);
    box.SetLocalRotation(decal.GetTotalRotation());
    box.SetLocalScale(decal.scale);
    runtime.Updatexxx();
    return;
  }
  Vec3 origin, direction;
  if (!AimRay(origin, direction)) return;
  const std::optional<Vec3> hit = runtime.Raycast({origin, direction});
  if (hit) {
    decal.extraRotationAngle += turn;
    decal.scale.x += wider * ScaleStep;
    decal.scale.z += taller * ScaleStep;
    // The box is placed in world space and its local position is then read back into the record.
    // With a direction of (0, 0, 1) and a hit at z = 10, it stands at z = 8.5.
    box.SetPosition(*hit - direction * BackOff);
    decal.position = box.LocalPosition();
    const Ref<Camera> camera = garage && garage->cam ? garage->cam : Camera::Main();
    const Vec3 up = camera ? camera->node.Rotation() * Axis::Up : Axis::Up;
    box.SetRotation(ProjectorRotation(direction, up));
    // Read before the player's own turn is applied. Were it read afterwards, the turn would become
    // part of the base and be added a second time when the decal is next shown.
    decal.baseRotation = box.LocalRotation();
    box.SetLocalRotation(box.LocalRotation() * AngleAxis(decal.extraRotationAngle, Axis::Up));
    box.SetLocalScale(decal.scale);
  } else {
    // Off the car the decal is only hidden: its record keeps the last place, turn and size from
    // this method, and deletion waits for OnDragEnd. The player can thus drag across a gap and
    // back.
    box.SetPosition(Parked);
  }
  runtime.Updatexxx();
}

void DecalTab::OnMove(Vec2 offset) {
  if (!HasSelection() || !orbitCamera) return;
  const Ref<Camera> camera = garage && garage->cam ? garage->cam : Camera::Main();
  if (!camera) return;
  const Quat turn = camera->node.Rotation();
  // The drag is applied along the camera's own up and right axes, so it follows the screen from
  // any side. A drag of 40 pixels to the right moves the pivot 40 x 0.005 = 0.2 metres.
  orbitCamera->SetPivot(orbitCamera->Pivot() + turn * Axis::Up * (offset.y * Step) +
                        turn * Axis::Right * (offset.x * Step));
  aimed_ = true;
  decalScripts[static_cast<std::size_t>(selectedDecalIndex)]->position =
      Runtime()->Defult_Projector->node.LocalPosition();
}

void DecalTab::OnDragEnd() {
  if (!HasSelection()) return;
  Vec3 origin, direction;
  if (!AimRay(origin, direction)) return;
  // The ray is cast again at the moment of release, so what counts is where the handle ends and
  // not whether it left the car on the way.
  if (!Runtime()->Raycast({origin, direction})) DeleteDecal();
}

void DecalTab::OnColorChanged(Color color) {
  RuntimeDecalsUpdater* runtime = Runtime();
  if (!HasSelection()) return;
  decalScripts[static_cast<std::size_t>(selectedDecalIndex)]->SetDecalColor(Color32(color));
  // HasSelection has already established that both the runtime and its projector exist.
  runtime->Defult_Projector->vertexColor = color;
  Publish();
}

void DecalTab::SetColorInPicker(Color color) {
  if (colorpicker) colorpicker->SetValue(color);
}

// Exchanges the layers `lower` and `lower` + 1 in the three parallel lists. Callers must have a
// selection and pass an index of at least 0. The check on the upper index covers the lower one too
// and comes before any change, so a refusal leaves the lists as they were.
void DecalTab::SwapLayers(int lower) {
  RuntimeDecalsUpdater& runtime = *Runtime();
  const auto a = static_cast<std::size_t>(lower), b = a + 1;
  if (b >= runtime.a_Projector.size() || b >= decalScripts.size() || b >= selectedDecals.size()) return;
  std::swap(runtime.a_Projector[a], runtime.a_Projector[b]);
  // The sibling order of projectors and buttons is set to match their new indices, as the swap of
  // the lists does not move the nodes.
  if (runtime.a_Projector[a]) runtime.a_Projector[a]->node.SetSiblingIndex(lower);
  if (runtime.a_Projector[b]) runtime.a_Projector[b]->node.SetSiblingIndex(lower + 1);
  std::swap(selectedDecals[a], selectedDecals[b]);
  for (const std::size_t i : {a, b}) {
    if (!selectedDecals[i]) continue;
    selectedDecals[i]->orderIndex = static_cast<int>(i);
    selectedDecals[i]->node.SetSiblingIndex(static_cast<int>(i));
  }
  std::swap(decalScripts[a], decalScripts[b]);
  Publish();
}

void DecalTab::MoveDecalDown() {
  if (!HasSelection() || selectedDecalIndex <= 0) return;
  SwapLayers(selectedDecalIndex - 1);
  // The selection stays with the decal and not with the layer: moving down from layer 3 swaps 2
  // and 3, and the index becomes 2.
  --selectedDecalIndex;
  UpdateAllProjectors();
}

void DecalTab::MoveDecalUp() {
  if (!HasSelection() || selectedDecalIndex >= static_cast<int>(decalScripts.size()) - 1) return;
  SwapLayers(selectedDecalIndex);
  ++selectedDecalIndex;
  UpdateAllProjectors();
}

void DecalTab::DeleteDecal() {
  if (!HasSelection()) return;
  RuntimeDecalsUpdater& runtime = *Runtime();
  // A copy of the reference, because the slots are overwritten below and the projector is still
  // needed afterwards.
  const Ref<DecalProjector> removed = runtime.Defult_Projector;
  removed->node.SetPosition(Parked);
  const int j = runtime.SlotOf(removed);
  const int n = static_cast<int>(decalScripts.size());
  if (j < 0 || j >= n) return;
  // The slots above move down one each, and the freed one waits at the top of the used ones.
  for (int slot = j; slot < n - 1; ++slot) {
    runtime.a_Projector[static_cast<std::size_t>(slot)] = runtime.a_Projector[static_cast<std::size_t>(slot) + 1];
    if (runtime.a_Projector[static_cast<std::size_t>(slot)])
      runtime.a_Projector[static_cast<std::size_t>(slot)]->node.SetSiblingIndex(slot);
  }
  runtime.a_Projector[static_cast<std::size_t>(n) - 1] = removed;
  removed->node.SetSiblingIndex(n - 1);
  if (selectedDecals[static_cast<std::size_t>(j)]) selectedDecals[static_cast<std::size_t>(j)]->node.DestroyNow();
  // The button and the record go from the same index, which brings both lists back in step with
  // the shifted projectors before the shorter list is published.
  selectedDecals.erase(selectedDecals.begin() + j);
  decalScripts.erase(decalScripts.begin() + j);
  Publish();
  // Layers below the deleted one keep their numbers, so the renumbering starts at its place.
  for (std::size_t i = static_cast<std::size_t>(j); i < selectedDecals.size(); ++i) {
    if (selectedDecals[i]) selectedDecals[i]->orderIndex = static_cast<int>(i);
  }
  runtime.RemoveProjector(removed);
  runtime.SetProjector(-1);
  Show(decalController, false);
  Show(colorRelatedObject, false);
  // The pivot is parked without being stored, since the decal it belonged to is gone.
  ParkPivot();
}

void DecalTab::UpdateAllProjectors() {
  RuntimeDecalsUpdater* runtime = Runtime();
  if (!runtime) return;
  // Goes through every slot of the runtime, including those beyond the last placed decal.
  for (const Ref<DecalProjector>& slot : runtime->a_Projector) runtime->UpdateProjector(slot);
}

void DecalTab::UpdateAllProjectorsAboveCurrent() {
  if (!HasSelection()) return;
  RuntimeDecalsUpdater& runtime = *Runtime();
  // Starts at the selected layer itself: with four decals and layer 2 selected, slots 2 and 3 are
  // updated.
  for (std::size_t slot = static_cast<std::size_t>(selectedDecalIndex);
       slot < decalScripts.size() && slot < runtime.a_Projector.size(); ++slot) {
    runtime.UpdateProjector(runtime.a_Projector[slot]);
  }
}

void DecalTab::ShowTutorial() {
  if (decalTutorial) decalTutorial->Show();
}

}  // namespace tavix
