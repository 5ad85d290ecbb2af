// The hall of fame: the owners of each limited car, and country by country the blue-coin plates with their owners,
// highest value first, in pages of 48. The plate boards watch the registry, so a plate bought anywhere shows at once.
#pragma once

#include <string>
#include <vector>

#include "game/online/registry_records.h"
#include "game/plates/license_base.h"
#include "game/shell/helpers/object_pooler.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace tavix {

class HallOfFameLicenseObject : public Component {
 public:
  Ref<LicenseBase> LicenseScript;
  Ref<Text> OwnerName;

  void ApplyData(const std::string& plateInfo, const std::string& ownerName);
};

struct LicensePlateListingSettings {
  static constexpr int PageSize = 48;

  /// The Arabic name is kept shaped for display: shaping it again would garble it.
  std::string name, nameAr;
  int CountryCode = 0;
  Template LicenseTemplate;
  Ref<Node> ListParent;
  ObjectPooler<HallOfFameLicenseObject> objectPooler;
  std::vector<LicenseOwner> plates;
  int pageCount = 1;
  int currentPage = 1;

  void Initialize(int prePooledCount);
  /// Keeps the page, unless the list has shrunk below it.
  void SetPlatesList(std::vector<LicenseOwner> list);
  void GenerateList(std::vector<LicenseOwner> list);
  void GenerateList();
  void HideList(bool resetCurrentPage);
  void NextPage();
  void PreviousPage();
  bool NextButtonActive() const;
  bool PreviusButtonActive() const;
};

struct PremiumCarsListingSettings {
  std::string Name;
  Ref<Button> Button;
  Ref<Node> SelectedGO;

  bool Selected() const { return SelectedGO && SelectedGO->IsActiveSelf(); }
  void SetSelected(bool selected) const {
    if (SelectedGO) SelectedGO->SetActive(selected);
  }
};

class HallOfFame : public Component {
 public:
  bool RefreshListOnOpen = true;
  Ref<Node> PremiumCarOwnersListParent;
  Template PremiumCarOwnerTemplate;
  std::vector<PremiumCarsListingSettings> PremiumCars;
  std::vector<std::vector<std::string>> PremiumCarOwnerNames;
  std::vector<Ref<Node>> GeneratedNameObjects;
  int activeListIndex = 0;
  Ref<ScrollView> ScrollView;
  Ref<Text> CountryName;
  Ref<Button> NextButton, PreviousButton, NextPage, PreviousPage;
  std::vector<LicensePlateListingSettings> LicensePlates;
  int currentList = 0;
  /// Said where a board's answer holds nobody: the shown car has no owner, the shown country no blue-coin plate.
  Ref<Node> NoOwners, NoPlates;

  void FetchCarOwners();
  void GeneratePremiumCarOwnersList(int carIndex, bool firstTime);
  void NextCountry();
  void PreviousCountry();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnPlates(int board, const std::vector<LicenseOwner>& plates);
  void ShowCountry(int board);
  void UpdatePageButtons();
  void ScrollToTop();

  bool woke_ = false;
  std::vector<bool> ownersKnown_;  ///< For each listed car, whether the registry has answered.
};

}  // namespace tavix
