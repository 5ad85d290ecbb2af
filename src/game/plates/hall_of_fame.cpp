#include "game/plates/hall_of_fame.h"

#include <algorithm>

#include "game/online/online_manager.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/translation.h"
#include "platform/arabic.h"
#include "platform/ui/image.h"

namespace tavix {

void HallOfFameLicenseObject::ApplyData(const std::string& plateInfo, const std::string& ownerName) {
  LicenseScript->SetLicensePlate(plateInfo);
  OwnerName->text = Arabic::ToDisplay(ownerName);
}

void LicensePlateListingSettings::Initialize(int prePooledCount) {
  objectPooler = ObjectPooler<HallOfFameLicenseObject>(LicenseTemplate, prePooledCount, ListParent);
  plates.clear();
}

void LicensePlateListingSettings::SetPlatesList(std::vector<LicenseOwner> list) {
  plates = std::move(list);
  pageCount = (static_cast<int>(plates.size()) + PageSize - 1) / PageSize;
  // A list that shrank would leave the board on a page past its end.
  currentPage = std::clamp(currentPage, 1, std::max(1, pageCount));
}

void LicensePlateListingSettings::GenerateList(std::vector<LicenseOwner> list) {
  SetPlatesList(std::move(list));
  GenerateList();
}

void LicensePlateListingSettings::GenerateList() {
  ListParent->SetActive(true);
  const int first = (currentPage - 1) * PageSize;
  const int end = std::min(static_cast<int>(plates.size()), first + PageSize);
  for (int i = first; i < end; ++i)
    if (const Ref<HallOfFameLicenseObject> row = objectPooler.GetObject())
      row->ApplyData(plates[i].LicenseString, plates[i].OwnerName);
}

void LicensePlateListingSettings::HideList(bool resetCurrentPage) {
  if (resetCurrentPage) currentPage = 1;
  objectPooler.ResetAllPooledObjects();
  ListParent->SetActive(false);
}

void LicensePlateListingSettings::NextPage() {
  if (currentPage >= pageCount) return;
  HideList(false);
  ++currentPage;
  GenerateList();
}

void LicensePlateListingSettings::PreviousPage() {
  if (currentPage <= 1) return;
  HideList(false);
  --currentPage;
  GenerateList();
}

bool LicensePlateListingSettings::NextButtonActive() const { return !plates.empty() && currentPage != pageCount; }
bool LicensePlateListingSettings::PreviusButtonActive() const { return currentPage != 1; }

void HallOfFame::OnWake() {
  if (!NextButton || !OnlineManager::Instance) return;
  PremiumCarOwnerNames.assign(PremiumCars.size(), {});
  ownersKnown_.assign(PremiumCars.size(), false);
  for (int i = 0; i < static_cast<int>(PremiumCars.size()); ++i) {
    PremiumCars[i].SetSelected(i == 0);
    PremiumCars[i].Button->onClick.Subscribe(this, [this, i] {
      GeneratePremiumCarOwnersList(i, false);
      if (i == activeListIndex) return;
      PremiumCars[i].SetSelected(true);
      PremiumCars[activeListIndex].SetSelected(false);
      activeListIndex = i;
    });
  }
  FetchCarOwners();
  NextButton->onClick.Subscribe(this, [this] { NextCountry(); });
  PreviousButton->onClick.Subscribe(this, [this] { PreviousCountry(); });
  for (int i = 0; i < static_cast<int>(LicensePlates.size()); ++i) {
    LicensePlates[i].Initialize(LicensePlateListingSettings::PageSize);
    LicensePlates[i].ListParent->SetActive(i == currentList);
    // The watch lasts as long as this panel, open or closed.
    OnlineManager::Instance->FetchLicensePlates(
        LicensePlates[i].CountryCode,
        {this, [this, i](const std::vector<LicenseOwner>& plates) { OnPlates(i, plates); }});
  }
  ShowCountry(currentList);
  woke_ = true;
}

void HallOfFame::OnEnable() {
  if (!woke_ || !RefreshListOnOpen) return;
  FetchCarOwners();
  ShowCountry(currentList);
}

void HallOfFame::OnPlates(int board, const std::vector<LicenseOwner>& plates) {
  LicensePlateListingSettings& list = LicensePlates[board];
  if (board != currentList) return list.SetPlatesList(plates);
  list.HideList(false);
  list.GenerateList(plates);
  UpdatePageButtons();
}

void HallOfFame::ShowCountry(int board) {
  if (LicensePlates.empty()) return;
  currentList = board;
  LicensePlateListingSettings& list = LicensePlates[board];
  LanguageSelector& words = CountryName->node.FindOrAdd<LanguageSelector>();
  words.texts = Bilingual<std::string>{list.name, list.nameAr};
  words.UpdateLanguage();
  list.HideList(false);
  list.GenerateList();
  UpdatePageButtons();
}

void HallOfFame::NextCountry() {
  if (LicensePlates.empty()) return;
  LicensePlates[currentList].HideList(true);
  ShowCountry((currentList + 1) % static_cast<int>(LicensePlates.size()));
  ScrollToTop();
}

void HallOfFame::PreviousCountry() {
  if (LicensePlates.empty()) return;
  LicensePlates[currentList].HideList(true);
  const int count = static_cast<int>(LicensePlates.size());
  ShowCountry((currentList + count - 1) % count);
  ScrollToTop();
}

void HallOfFame::UpdatePageButtons() {
  LicensePlateListingSettings& list = LicensePlates[currentList];
  if (NoPlates) NoPlates->SetActive(list.pageCount == 0);  // An answer came, and it was empty.
  NextPage->node.SetActive(list.NextButtonActive());
  NextPage->onClick.Clear();
  NextPage->onClick.Subscribe(this, [this] {
    LicensePlates[currentList].NextPage();
    ScrollToTop();
    UpdatePageButtons();
  });
  PreviousPage->node.SetActive(list.PreviusButtonActive());
  PreviousPage->onClick.Clear();
  PreviousPage->onClick.Subscribe(this, [this] {
    LicensePlates[currentList].PreviousPage();
    ScrollToTop();
    UpdatePageButtons();
  });
}

void HallOfFame::ScrollToTop() {
  if (ScrollView) ScrollView->SetVerticalPosition(1);
}

void HallOfFame::FetchCarOwners() {
  for (int i = 0; i < static_cast<int>(PremiumCars.size()); ++i) {
    OnlineManager::Instance->GetPremiumCarInfo(PremiumCars[i].Name,
                                               {this, [this, i](const std::optional<PremiumCarData>& car) {
                                                  std::vector<std::string> names;
                                                  if (car)
                                                    for (const PremiumCarOwner& owner : car->Owners)
                                                      names.push_back(owner.OwnerName);
                                                  PremiumCarOwnerNames[i] = std::move(names);
                                                  ownersKnown_[i] = true;
                                                  if (i == activeListIndex) GeneratePremiumCarOwnersList(i, true);
                                                }});
  }
}

void HallOfFame::GeneratePremiumCarOwnersList(int carIndex, bool firstTime) {
  if (carIndex == activeListIndex && !firstTime) return;
  for (const Ref<Node>& row : GeneratedNameObjects)
    if (row) row->SetActive(false);
  const std::vector<std::string>& names = PremiumCarOwnerNames[carIndex];
  if (NoOwners) NoOwners->SetActive(ownersKnown_[carIndex] && names.empty());
  for (int j = 0; j < static_cast<int>(names.size()); ++j) {
    if (j >= static_cast<int>(GeneratedNameObjects.size()))
      GeneratedNameObjects.push_back(PremiumCarOwnerTemplate.Create(PremiumCarOwnersListParent));
    const Ref<Node>& row = GeneratedNameObjects[j];
    if (const Ref<Text> text = row->FindInChildren<Text>(Search::All)) text->text = Arabic::ToDisplay(names[j]);
    const float grey = (j % 2 == 1 ? 47.f : 30.f) / 255.f;
    if (const Ref<Image> background = row->Find<Image>()) background->color = Color{grey, grey, grey, 1};
    row->SetActive(true);
  }
}

}  // namespace tavix
