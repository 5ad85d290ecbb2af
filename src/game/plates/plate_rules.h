// What a number plate is, without any widget: the fifteen countries' fields, how a typed field is cleaned, what a
// plate's Arabic mirror shows, when a plate is complete, its price and its value.
//
// A plate string is the country number and then each field after a "_": 0_15_123, 7_A_123, 13_34_XYZ_123. Field texts
// hold only Latin digits and capital Latin letters; the Arabic shown on a plate is worked out from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavix::plates {

/// Stored and sent as its number.
enum class Country {
  Jordan,
  Bahrain,
  Kuwait,
  KSA,
  Oman,
  Qatar,
  UAE_AbuDhabi,
  UAE_Dubai,
  Iraq,
  Egypt,
  Libya,
  Sudan,
  Yemen,
  Turkey,
  Palestine,
};

inline constexpr int NUMBER_OF_COUNTRIES = 15;
/// Blue coins for one more plate slot, never discounted.
inline constexpr int LICENSE_CAPACITY_PRICE = 10;
inline constexpr char Separator = '_';

/// How a field cleans what is typed into it.
enum class FieldRule {
  Digits,            ///< Latin digits (Arabic-Indic ones converted), cut at the length, no leading zero.
  SaudiLetters,      ///< Letters of the Saudi set, typed in Latin or Arabic.
  EgyptianLetters,   ///< Letters of the Egyptian set, typed in Latin or Arabic.
  AnyLetter,         ///< A to Z.
  ArabicDigits,      ///< Typed and shown in Arabic-Indic digits; the plate string holds their Latin mirror.
  Province,          ///< Two digits, leading zero kept, neither 00 nor above 81.
  ComboLetters,      ///< Letters that share six places with the following number field.
  ComboDigits,       ///< Digits that share six places with the preceding letter field.
  DigitsNoLastZero,  ///< Digits of which the last may not be 0; leading zeros kept.
};

/// What a plate shows in Arabic besides a field.
enum class Mirror { None, ArabicDigits, ArabicLetters, LatinDigits };

struct FieldSpec {
  const char* name;
  FieldRule rule;
  int maxLength;
  Mirror mirror = Mirror::None;
};

struct CountrySpec {
  Country country;
  const char* name;  ///< As in the asset path "Licenses/" + name.
  std::vector<FieldSpec> fields;
  std::vector<std::string> placeholder;
  float scale[3];  ///< On a car's plate canvas.
};

const CountrySpec& Spec(Country country);
/// Null for a number that is no country.
const CountrySpec* SpecOf(int number);

/// The country's name in English or, in display form, in Arabic.
std::string CountryName(Country country, bool arabic);

/// A country name as the player's detected country is given, or Jordan.
Country DefaultCountry(std::string_view detectedCountry);

/// Leading Latin zeros off; an Arabic-Indic zero stays.
std::string ClearZerosFromNumber(std::string_view number);

/// What field `index` of the country holds after `typed` was typed into it. `others` are the texts of all the
/// country's fields as stored (Latin), for the fields that share their places.
std::string CleanTyped(Country country, int index, std::string_view typed, const std::vector<std::string>& others);
/// What the field shows beside the stored text, or nothing.
std::optional<std::string> MirrorOf(Country country, int index, std::string_view stored);
/// The Latin letter of an Arabic one in the country's set, or a space.
char32_t LatinOf(Country country, char32_t arabic);
/// The Arabic letter of a Latin one in the country's set, or a space.
char32_t ArabicOf(Country country, char32_t latin);

/// The key of the text that says what is missing, or nothing when the plate is complete.
std::optional<std::string> Problem(Country country, const std::vector<std::string>& fields);

struct ParsedPlate {
  Country country;
  std::vector<std::string> fields;  ///< The country's placeholder when the string holds too few.
  bool placeholder = false;
};

/// A number that is no country gives the default country's placeholder.
ParsedPlate Parse(std::string_view plateString, Country defaultCountry = Country::Jordan);
std::string Format(Country country, const std::vector<std::string>& fields);
/// The country number the string begins with, when it is one of the fifteen.
std::optional<Country> CountryOf(std::string_view plateString);

// Prices. A currency is "" for coins and "premium" for blue coins.

struct Price {
  float price = 0;
  std::string currency;
  bool IsPremium() const { return currency == "premium"; }
  bool operator==(const Price&) const = default;
};

// What plates cost before plate numbers were registered, now only what they are refunded at: blue coins by the
// length of the number (LV1 with a one-character code, LV2 with two), and coins.
inline constexpr int PREMIUM_COINS_LICENSE_1DIGIT_LV1 = 250;
inline constexpr int PREMIUM_COINS_LICENSE_2DIGIT_LV1 = 200;
inline constexpr int PREMIUM_COINS_LICENSE_3DIGIT_LV1 = 100;
inline constexpr int PREMIUM_COINS_LICENSE_1DIGIT_LV2 = 200;
inline constexpr int PREMIUM_COINS_LICENSE_2DIGIT_LV2 = 150;
inline constexpr int PREMIUM_COINS_LICENSE_3DIGIT_LV2 = 50;
inline constexpr int COINS_LICENSE_LV1 = 5000;
inline constexpr int COINS_LICENSE_LV2 = 2000;
inline constexpr int COINS_LICENSE_LV3 = 250;

inline constexpr const char* Premium = "premium";
inline constexpr int PremiumValue = 1'000'000;

Price CalculateBasePrice(int length);
int CalculateDuplicatesPrice(std::string_view text);
float CalculatePriceMultiplier(std::string_view combination);
Price CalculateTotalPrice(std::string_view number, std::string_view tarmeez);
/// Before any discount.
Price PriceWithoutDiscount(Country country, const std::vector<std::string>& fields);
/// The undiscounted price, plus 1000000 for a blue-coin plate.
int Value(Country country, const std::vector<std::string>& fields);
/// The price that a plate owned before plate numbers were registered is refunded at.
Price OldPrice(Country country, const std::vector<std::string>& fields);

}  // namespace tavix::plates
