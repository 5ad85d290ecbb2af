// One number plate on screen: in the plate shop, where it is typed into, and read-only on a car, a name tag, the plate
// tab and the hall of fame. All fifteen countries are this one widget; the country's fields and rules come from
// plate_rules.h.
#pragma once

#include <string>
#include <vector>

#include "game/plates/plate_rules.h"
#include "platform/node.h"
#include "platform/ui/controls.h"
#include "platform/ui/text_field.h"

namespace tavix {

class Image;

class LicenseBase : public Component {
 public:
  using Country = plates::Country;

  /// The shop's plates are the only ones that are typed into.
  bool isReadOnly = true;
  Country licenseCountry = Country::Jordan;
  /// Shown around the plate that is on the car shown in the plate tab.
  Ref<Node> borderImage;
  /// Wired by the plate tab to putting this plate on the car.
  Ref<Button> selectionButtonComponent;
  /// One for each of the country's fields, in plate-string order: what the player types into.
  std::vector<Ref<TextField>> inputs;
  /// Beside each input, the same field in the other script, or absent.
  std::vector<Ref<TextField>> mirrors;

  /// The template of the plate string's country, made once a run. An empty string, or one that names no country,
  /// gives the country that the player is in (GeoCountry).
  static Template GetLicenseFromResources(const std::string& licenseString);

  std::string GetLicensePlate() const;
  /// The placeholder for an empty string, or one with too few fields or no country.
  void SetLicensePlate(const std::string& value);
  std::string licenseString() const { return GetLicensePlate(); }

  /// The fields as the plate string holds them.
  std::vector<std::string> Fields() const;
  void SetReadOnly();
  /// Says what is missing in a message box, and answers false, when the typed plate is not complete.
  bool Validate() const;
  void ScaleToFitCar();
  /// Scales the plate, keeping its shape, to the largest size that fits `room`, centred in its parent.
  void FitInto(Vec2 room);
  void ClearAllFields();

  plates::Price CalculatePriceWithoutDiscount() const;
  /// What the shop charges: coin prices discounted.
  plates::Price CalculatePrice() const;
  int CalculateValue() const;
  plates::Price OldCalculatePrice() const;

  /// Raised after a typed field has been cleaned.
  Event<> onEdited;

 private:
  void OnWake() override;
  void OnTyped(int index, const std::string& value);
  void WriteField(int index, const std::string& stored);

  bool cleansTyping_ = false;  ///< Whether the fields' changes run through OnTyped.
};

}  // namespace tavix
