/*
 * Shows the player's drivers in a cabinet and lets one be chosen and dressed. Opening the panel
 * hands a 3D driver its record and starts the lid; a second later the lid's routine calls
 * Navigate, which turns the camera and brings up the buttons. Both views work on the driver at
 * selectedCharIndex, and the dressing view's steps go through that driver's setters, which wrap
 * the index, write it into the shared record and redraw. Closing the panel hides the cabinet and
 * drivers again and brings the car back.
 */
#include "game/garage/wardrobe.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "game/garage/garage.h"
#include "game/garage/garage_sounds.h"
#include "game/garage/orbit_camera.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/records/player_stats.h"
#include "platform/arabic.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/texture.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

/// The player's record of this driver, made where it is missing.
std::shared_ptr<DriverSaveData> DriverRecord(std::string_view name) {
  // Gives null when there are no player stats; saveData then keeps a null record and leaves the
  // look alone.
  PlayerStats* stats = GameInstance::playerStats.get();
  if (!stats) return nullptr;
  const int index = stats->GetDriverIndex(name);
  if (index >= 0) return stats->driversList[static_cast<std::size_t>(index)];
  // An older record can lack a driver: it joins at its place in the wardrobe's order, dressed as new.
  auto made = std::make_shared<DriverSaveData>(DriverSaveData{.name = std::string(name)});
  // A name not in DriverNames gets the place past its end. The place is then cut to the list's
  // length, so the insertion stays in range: for the second driver and an empty list, place 1
  // becomes 0, and the first driver, added later at 0, moves in before it.
  const auto place = std::ranges::find(DriverNames, name) - DriverNames.begin();
  const auto at = std::min(static_cast<std::size_t>(place), stats->driversList.size());
  stats->driversList.insert(stats->driversList.begin() + static_cast<long>(at), made);
  return made;
}

}  // namespace

// ---- The driver ----

void DriverModificationBuilder::OnWake() {
  // Taken before the parts below, which are all given this one material. A single texture change
  // in UpdateOutfit then redresses the body and its parts together.
  if (body && !body->materials.empty() && body->materials.front()) bodyMaterial = body->OwnMaterial(0);
  for (const Ref<MeshRenderer>& part : outfitParts) {
    if (part && !part->materials.empty() && bodyMaterial) part->materials.front() = bodyMaterial;
  }
  // A record set before waking is worn now that the body has a material of its own.
  if (saveData_) UpdateOutfit();
}

void DriverModificationBuilder::OnStart() {
  if (hidesOnStart) node.SetActive(false);
}

// The record is stored first because the setters write into it. An index out of range is therefore
// repaired in the record itself: with three head items, a stored 7 becomes -1 and is written back.
void DriverModificationBuilder::saveData(std::shared_ptr<DriverSaveData> record) {
  saveData_ = std::move(record);
  if (!saveData_) return;
  headItemIndex(saveData_->headItemIndex);
  outfitIndex(saveData_->outfitIndex);
}

// With three items the valid values are -1 to 2, so -2 gives 2 and 3 gives -1. With no items every
// value ends as -1.
int DriverModificationBuilder::ValidateHeadValue(int value) const {
  const int n = static_cast<int>(headItemObjects.size());
  if (value < -1) return n - 1;
  if (value >= n) return -1;
  return value;
}

int DriverModificationBuilder::ValidateOutfitValue(int value) const {
  // Counting at least one outfit keeps the result at 0 or above even where outfitCount is 0 or
  // negative.
  const int c = std::max(outfitCount, 1);
  if (value < 0) return c - 1;
  if (value >= c) return 0;
  return value;
}

void DriverModificationBuilder::headItemIndex(int value) {
  headItemIndex_ = ValidateHeadValue(value);
  if (saveData_) saveData_->headItemIndex = headItemIndex_;
  UpdateHeadItem();
}

void DriverModificationBuilder::outfitIndex(int value) {
  outfitIndex_ = ValidateOutfitValue(value);
  if (saveData_) saveData_->outfitIndex = outfitIndex_;
  UpdateOutfit();
}

// At -1 no index matches, so every head item is hidden.
void DriverModificationBuilder::UpdateHeadItem() {
  for (std::size_t i = 0; i < headItemObjects.size(); ++i) {
    Show(headItemObjects[i], static_cast<int>(i) == headItemIndex_);
  }
}

void DriverModificationBuilder::UpdateOutfit() {
  // Before waking there is no material to paint, so a record set that early only stores its
  // indices; OnWake calls this again once the material exists.
  if (!bodyMaterial || !saveData_) return;
  // A missing picture leaves the body plain.
  bodyMaterial->texture =
      Resources::Load<Texture>("Characters/Outfits/" + saveData_->name + "/" + std::to_string(outfitIndex_));
}

// ---- The cabinet ----

void WardrobeScript::OnWake() {
  for (const Ref<MeshRenderer>& face : holoFaces) {
    if (!face || face->materials.empty() || !face->materials.front()) continue;
    // The full colour is remembered here because ShowFade overwrites the material's. Scaling from
    // the remembered one keeps repeated fades from darkening the faces further each time.
    const MaterialPtr own = face->OwnMaterial(0);
    faces_.emplace_back(own, own->color);
  }
}

void WardrobeScript::FadeFaces(float fade) {
  // Only one fade may drive fade_ at a time. The new one starts from the present value, so leaving
  // the dressing view halfway through the dimming brightens from there without a jump.
  fadeTween_.Stop();
  fadeTween_ = Animate(Property<float>{this, [this] { return fade_; },
                                       [this](float value) {
                                         fade_ = value;
                                         ShowFade();
                                       }})
                   .To(fade, 1.5f)
                   .With(Ease::InOutSine);
}

// Scales the colour and keeps alpha: a red of 0.5 at a fade of 0.1 shows as 0.05.
void WardrobeScript::ShowFade() {
  // The faces add their light to what is behind them: dimmed, they let it through.
  for (const auto& [material, full] : faces_)
    material->color = Color(full.r * fade_, full.g * fade_, full.b * fade_, full.a);
}

// The cabinet starts hidden, lid contents included; CharactersTab::OnEnable shows both again.
void WardrobeScript::OnStart() {
  if (lid) {
    for (const Ref<Node>& child : lid->Children()) child->SetActive(false);
  }
  node.SetActive(false);
}

// Stops the lid's earlier movement first, so that opening and closing never pull it two ways.
// Opening also starts the routine that brings in the camera and later puts out the particles.
void WardrobeScript::OpenCloseLid(bool isOpen) {
  if (!lid) return;
  lidTween_.Stop();
  if (isOpen) {
    Show(OpenParticles, true);
    StartRoutine(Opening());
    lidTween_ = Animate(LocalPositionOf(*lid)).To(Vec3(0, 2.75f, 0), 1.5f).With(Ease::InSine);
  } else {
    lidTween_ = Animate(LocalPositionOf(*lid)).To(Vec3(0), 1).With(Ease::InOutCubic);
  }
}

// Runs beside the 1.5 s rise: the camera turns after 1 s, before the lid is fully up, and the
// particles go out at 3 s. Navigating to the index already selected changes no driver; it is
// called for the camera turn and the buttons.
Routine WardrobeScript::Opening() {
  co_await Seconds(1);
  if (charactersTab) charactersTab->Navigate(charactersTab->selectedCharIndex);
  co_await Seconds(2);
  Show(OpenParticles, false);
}

// ---- The dressing view ----

void CharactersModificationTab::OnWake() {
  if (headButton) headButton->onClick.Subscribe(this, [this] { MoveToBodyPart(true); });
  if (bodyButton) bodyButton->onClick.Subscribe(this, [this] { MoveToBodyPart(false); });
  if (previousButton) previousButton->onClick.Subscribe(this, [this] { ModifcationNavButtons(false); });
  if (nextButton) nextButton->onClick.Subscribe(this, [this] { ModifcationNavButtons(true); });
}

// The view opens on the head whatever was shown last, with the faces dimmed to a tenth; OnDisable
// brings them back to full.
void CharactersModificationTab::OnEnable() {
  OnlineManager::LogEvent("Entered_Character_Modification_Tab");
  if (charactersTab && charactersTab->wardrobe) charactersTab->wardrobe->FadeFaces(0.1f);
  MoveToBodyPart(true);
}

void CharactersModificationTab::OnDisable() {
  if (charactersTab && charactersTab->wardrobe) charactersTab->wardrobe->FadeFaces(1);
}

// Which button is visible is also the record of the present view: the head button showing means
// the body is in view. ShowStep and ModifcationNavButtons read it back, so the buttons must be
// switched before ShowStep is called.
void CharactersModificationTab::MoveToBodyPart(bool isHead) {
  // The button shown leads to the other view.
  if (headButton) headButton->node.SetActive(!isHead);
  if (bodyButton) bodyButton->node.SetActive(isHead);
  const Node* spot = charactersTab ? charactersTab->SpawnPoint() : nullptr;
  if (spot && charactersTab->orbitCamera)
    charactersTab->orbitCamera->CharBodyPart(*spot, isHead ? 1.05f : 0.6f, isHead);
  ShowStep();
}

void CharactersModificationTab::ShowStep() {
  const DriverModificationBuilder* driver = charactersTab ? charactersTab->Chosen() : nullptr;
  if (!stepText || !driver) return;
  const bool bodyView = headButton && headButton->node.IsActiveSelf();
  // The driver's index counts from 0 and the label from 1: index 0 of 2 outfits reads "OUTFIT  1 /
  // 2".
  const int count = bodyView ? driver->outfitCount : static_cast<int>(driver->headItemObjects.size());
  const int at = bodyView ? driver->outfitIndex() : driver->headItemIndex();
  // The step says what it changes; no head item reads as none.
  const char* part = bodyView ? (IsArabic() ? "الملابس" : "OUTFIT") : (IsArabic() ? "الرأس" : "HEAD");
  const std::string shown = at < 0 ? (IsArabic() ? "بلا" : "NONE") : fmt::format("{} / {}", at + 1, count);
  // Drawn left to right: in Arabic the word stands at the right, and the count keeps its Latin digits and order.
  stepText->text = IsArabic()
                       ? fmt::format("{}  {}", at < 0 ? Arabic::ToDisplay(shown) : shown, Arabic::ToDisplay(part))
                       : fmt::format("{}  {}", part, shown);
}

// Steps by one and leaves the wrapping to the driver's setter: from outfit 1 of a count of 2, next
// asks for 2 and gets 0. The label is refreshed afterwards, so it shows the wrapped value.
void CharactersModificationTab::ModifcationNavButtons(bool next) {
  DriverModificationBuilder* driver = charactersTab ? charactersTab->Chosen() : nullptr;
  if (!driver) return;
  const int step = next ? 1 : -1;
  const bool bodyView = headButton && headButton->node.IsActiveSelf();
  if (bodyView) {
    driver->outfitIndex(driver->outfitIndex() + step);
  } else {
    driver->headItemIndex(driver->headItemIndex() + step);
  }
  ShowStep();
}

// ---- The panel ----

void CharactersTab::OnWake() {
  Instance = this;
  const auto bind = [this](const Ref<Button>& button, auto action) {
    if (button) button->onClick.Subscribe(this, action);
  };
  bind(previousDriverButton, [this] { NavButtons(false); });
  bind(nextDriverButton, [this] { NavButtons(true); });
  bind(selectDriverButton, [this] { SelectButton(); });
  bind(modifyDriverButton, [this] { ModifyButton(); });
}

void CharactersTab::OnDestroy() {
  // Cleared only while it still points here, so that destroying an old panel does not drop a newer
  // one.
  if (Instance.Get() == this) Instance = nullptr;
}

void CharactersTab::OnEnable() {
  if (!orbitCamera && garage && garage->cam) orbitCamera = garage->cam->node.Find<ZentraOrbitCamera>();
  if (wardrobe) {
    wardrobe->node.SetActive(true);
    if (wardrobe->lid) {
      for (const Ref<Node>& child : wardrobe->lid->Children()) child->SetActive(true);
    }
  }
  // Builders and names are paired by position, so the loop ends with the shorter list.
  for (std::size_t i = 0; i < driverModificationBuilders.size() && i < charPaths.size(); ++i) {
    const Ref<DriverModificationBuilder>& driver = driverModificationBuilders[i];
    if (!driver) continue;
    driver->node.SetActive(true);
    driver->saveData(DriverRecord(charPaths[i]));
  }
  // No car is edited while the wardrobe is open.
  if (garage) {
    Show(garage->car, false);
    Show(garage->placeholder, false);
    garage->originalCarSaveData = nullptr;
  }
  Show(charsTab, true);
  Show(charModificationTab, false);
  const PlayerStats* stats = GameInstance::playerStats.get();
  // A stored index past the end is brought back in range, 5 becoming 1 with two drivers. This must
  // come before ShowName, which indexes charPaths without a check.
  selectedCharIndex = stats ? std::clamp(stats->selectedDriverIndex, 0, static_cast<int>(charPaths.size()) - 1) : 0;
  // The choices come with the camera's turn to the driver, as the lid rises.
  Show(selectButton, false);
  Show(modifyButton, false);
  ShowName();
  if (wardrobe) wardrobe->OpenCloseLid(true);
}

// Undoes OnEnable: the camera's focus is reset, the cabinet, its lid's contents and the drivers
// are hidden, and the garage shows its car or, lacking one, the placeholder.
void CharactersTab::OnDisable() {
  if (wardrobe) wardrobe->OpenCloseLid(false);
  if (orbitCamera) {
    orbitCamera->focused = true;
    orbitCamera->ResetFocus();
  }
  if (wardrobe) {
    if (wardrobe->lid) {
      for (const Ref<Node>& child : wardrobe->lid->Children()) child->SetActive(false);
    }
    wardrobe->node.SetActive(false);
  }
  for (const Ref<DriverModificationBuilder>& driver : driverModificationBuilders) {
    if (driver) driver->node.SetActive(false);
  }
  if (garage) {
    Show(garage->car, true);
    // The cars come back with the player's own on the stand.
    if (!garage->car) Show(garage->placeholder, true);
    garage->ShowSelectedCar();
  }
}

// Null when the index has no builder, or the builder's reference is empty, so callers check it
// before use.
DriverModificationBuilder* CharactersTab::Chosen() const {
  if (selectedCharIndex < 0 || selectedCharIndex >= static_cast<int>(driverModificationBuilders.size())) return nullptr;
  return driverModificationBuilders[static_cast<std::size_t>(selectedCharIndex)].Get();
}

// The wrap has to happen here because Navigate clamps: with two drivers, 1 + 1 goes round to 0 and
// 0 - 1 to 1, where Navigate alone would stay at the end.
void CharactersTab::NavButtons(bool next) {
  const int count = static_cast<int>(charPaths.size());
  int index = selectedCharIndex + (next ? 1 : -1);
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  Navigate(index);
}

void CharactersTab::Navigate(int index) {
  selectedCharIndex = std::clamp(index, 0, static_cast<int>(charPaths.size()) - 1);
  const PlayerStats* stats = GameInstance::playerStats.get();
  // The player's list may be ordered otherwise than charPaths, so the index is looked up by name
  // before it is compared. The select button is hidden only for the driver who is already
  // selected.
  const int driver = stats ? stats->GetDriverIndex(charPaths[static_cast<std::size_t>(selectedCharIndex)]) : -1;
  Show(selectButton, !stats || stats->selectedDriverIndex != driver);
  Show(modifyButton, true);
  ShowName();
  if (const Node* spot = SpawnPoint()) {
    if (orbitCamera) orbitCamera->Char(*spot);
  }
}

void CharactersTab::ShowName() {
  if (driverName) {
    if (Text* text = driverName->Find<Text>().Get()) {
      const auto at = static_cast<std::size_t>(selectedCharIndex);
      // The fallback name is the path with its underscores as spaces; an entry in shownNames
      // replaces it.
      std::string shown = charPaths[at];
      std::ranges::replace(shown, '_', ' ');
      if (at < shownNames.size()) shown = IsArabic() ? Arabic::ToDisplay(shownNames[at].second) : shownNames[at].first;
      text->text = shown;
    }
  }
}

const Node* CharactersTab::SpawnPoint() const {
  if (!wardrobe || selectedCharIndex < 0 || selectedCharIndex >= static_cast<int>(wardrobe->spawnPoints.size())) {
    return nullptr;
  }
  return wardrobe->spawnPoints[static_cast<std::size_t>(selectedCharIndex)].Get();
}

void CharactersTab::SelectButton() {
  PlayerStats* stats = GameInstance::playerStats.get();
  if (!stats) return;
  // A driver missing from the player's list gives -1, which is raised to 0 so that the stored
  // index never goes negative.
  stats->selectedDriverIndex =
      std::max(stats->GetDriverIndex(charPaths[static_cast<std::size_t>(selectedCharIndex)]), 0);
  GameInstance::SaveStats();
  Show(selectButton, false);
}

void CharactersTab::ModifyButton() {
  Show(charsTab, false);
  Show(charModificationTab, true);
  PlayClickSound();
  // Going back returns from dressing to the drivers through ModifyBack instead of leaving the
  // panel.
  BackManager::RegisterBack(Callback(this, [this] { ModifyBack(); }));
}

void CharactersTab::ModifyBack() {
  Show(charsTab, true);
  Show(charModificationTab, false);
  // Navigating to the same driver replaces the head or body framing with the camera's view of the
  // driver, and settles the select button again.
  Navigate(selectedCharIndex);
}

}  // namespace tavix
