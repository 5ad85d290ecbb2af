/*
 * Fills the text fields of one plate from a plate string, and turns the fields back into a string,
 * a price and a value. The rules of each country come from the plates functions, which are given
 * the fields through Fields(), with Latin digits. Typing runs through OnTyped, which cleans the
 * field, brings its mirror up to date and then raises onEdited. That path is set up in OnWake, so
 * isReadOnly and the inputs must be in place by then.
 */
#include "game/plates/license_base.h"

#include <algorithm>
#include <array>

#include "game/online/geo_country.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/note_message.h"
#include "platform/arabic.h"
#include "platform/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

// The widget may not have more inputs than its country has fields: at() throws for an index past
// the end.
bool TypedInArabic(plates::Country country, int index) {
  return plates::Spec(country).fields.at(index).rule == plates::FieldRule::ArabicDigits;
}

}  // namespace

Template LicenseBase::GetLicenseFromResources(const std::string& licenseString) {
  // Indexed by the country's number and shared by all plates, so the numbers must run from 0 to
  // NUMBER_OF_COUNTRIES - 1.
  static std::array<Template, plates::NUMBER_OF_COUNTRIES> cache;
  const Country country = plates::CountryOf(licenseString).value_or(plates::DefaultCountry(GeoCountry::COUNTRY));
  Template& slot = cache[static_cast<int>(country)];
  // A missing asset leaves the slot empty, so that the next call tries again.
  if (!slot) slot = Resources::LoadTemplate(std::string("Licenses/") + plates::Spec(country).name);
  return slot;
}

void LicenseBase::OnWake() {
  // Only the texts show over the plate's artwork.
  for (const Ref<TextField>& field : node.FindAllInChildren<TextField>())
    if (const Ref<Image> background = field->node.Find<Image>()) background->Destroy();
  // Read once, as the plate wakes. Clearing the flag later neither subscribes OnTyped nor makes
  // the fields interactable again.
  if (isReadOnly) {
    SetReadOnly();
    return;
  }
  cleansTyping_ = true;
  for (int i = 0; i < static_cast<int>(inputs.size()); ++i) {
    // A mirror follows its input and takes no typing. The list may be shorter than the inputs or
    // hold empty entries, hence both checks here and below.
    if (i < static_cast<int>(mirrors.size()) && mirrors[i]) mirrors[i]->interactable = false;
    inputs[i]->onChanged.Subscribe(this, [this, i](const std::string& value) { OnTyped(i, value); });
  }
}

void LicenseBase::OnTyped(int index, const std::string& value) {
  // Cleaning text that is already clean must return it unchanged, or the write-back below would go
  // on without end. The mirror and onEdited are left to the round that changes nothing, so
  // listeners find this field cleaned.
  const std::string cleaned = plates::CleanTyped(licenseCountry, index, value, Fields());
  // Writing back raises this again, which then finds nothing to change.
  if (cleaned != value) return inputs[index]->SetValue(cleaned);
  if (index < static_cast<int>(mirrors.size()) && mirrors[index]) {
    const std::optional<std::string> mirror = plates::MirrorOf(licenseCountry, index, Fields()[index]);
    if (mirror && mirrors[index]->Value() != *mirror) mirrors[index]->SetValue(*mirror);
  }
  onEdited.Raise();
}

std::vector<std::string> LicenseBase::Fields() const {
  std::vector<std::string> fields;
  for (int i = 0; i < static_cast<int>(inputs.size()); ++i) {
    const std::string& value = inputs[i]->Value();
    // A field that shows ١٢٣ is handed on as 123, so that the plate string, the checks and the
    // prices work with one kind of digit.
    fields.push_back(TypedInArabic(licenseCountry, i) ? Arabic::WithDigits(value, Digits::Latin) : value);
  }
  return fields;
}

std::string LicenseBase::GetLicensePlate() const { return plates::Format(licenseCountry, Fields()); }

void LicenseBase::WriteField(int index, const std::string& stored) {
  // A field typed in Arabic digits turns what it is given into them as it cleans it; a plate that is only shown
  // cleans nothing, and keeps the plate string's Latin digits.
  const bool cleaned = cleansTyping_ && TypedInArabic(licenseCountry, index);
  const std::string shown = cleaned ? Arabic::WithDigits(stored, Digits::ArabicIndic) : stored;
  if (inputs[index]->Value() != shown) inputs[index]->SetValue(shown);
  // Worked out from the stored text, not from the shown digits, just as OnTyped uses Fields(). A
  // field for which the country has no mirror text gets an empty one.
  if (index < static_cast<int>(mirrors.size()) && mirrors[index]) {
    mirrors[index]->SetValue(plates::MirrorOf(licenseCountry, index, stored).value_or(""));
  }
}

void LicenseBase::SetLicensePlate(const std::string& value) {
  plates::ParsedPlate plate = plates::Parse(value, plates::DefaultCountry(GeoCountry::COUNTRY));
  // A string of another country, or of none, shows this country's placeholder.
  if (plate.country != licenseCountry) plate.fields = plates::Spec(licenseCountry).placeholder;
  // The shorter list sets the end: an input without a matching field keeps the text it has.
  for (int i = 0; i < static_cast<int>(inputs.size()) && i < static_cast<int>(plate.fields.size()); ++i)
    WriteField(i, plate.fields[i]);
}

void LicenseBase::SetReadOnly() {
  for (const Ref<TextField>& field : inputs) field->interactable = false;
  for (const Ref<TextField>& field : mirrors)
    if (field) field->interactable = false;
}

bool LicenseBase::Validate() const {
  // The problem comes back as a translation key, and no key means that the plate is complete.
  const std::optional<std::string> problem = plates::Problem(licenseCountry, Fields());
  if (!problem) return true;
  NoteMessage::ShowMessage("", Translation::Get(*problem));
  return false;
}

void LicenseBase::ScaleToFitCar() {
  const float* scale = plates::Spec(licenseCountry).scale;
  node.SetLocalScale({scale[0], scale[1], scale[2]});
}

// The smaller of the two ratios wins, so neither side sticks out: a face of 200 by 100 in a room
// of 100 by 80 gets min(0.5, 0.8) = 0.5 and shows as 100 by 50. Without a face, or with one that
// has no width or height, the plate keeps its scale and nothing is divided by zero.
void LicenseBase::FitInto(Vec2 room) {
  const Ref<UiRect> face = node.Find<UiRect>();
  if (!face || face->size.x <= 0 || face->size.y <= 0) return;
  face->Place(Vec2(0.5f), {}, face->size);
  node.SetLocalScale(Vec3(std::min(room.x / face->size.x, room.y / face->size.y)));
}

void LicenseBase::ClearAllFields() {
  for (const Ref<TextField>& field : inputs) field->SetValue("");
  for (const Ref<TextField>& field : mirrors)
    if (field) field->SetValue("");
}

plates::Price LicenseBase::CalculatePriceWithoutDiscount() const {
  return plates::PriceWithoutDiscount(licenseCountry, Fields());
}

plates::Price LicenseBase::CalculatePrice() const {
  plates::Price price = CalculatePriceWithoutDiscount();
  if (!price.IsPremium()) price.price = static_cast<float>(GameInstance::GetDiscountedPrice(price.price));
  return price;
}

int LicenseBase::CalculateValue() const { return plates::Value(licenseCountry, Fields()); }

plates::Price LicenseBase::OldCalculatePrice() const { return plates::OldPrice(licenseCountry, Fields()); }

}  // namespace tavix
