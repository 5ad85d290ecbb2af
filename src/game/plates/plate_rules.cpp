/*
 * Turns typed text into plate fields, fields into plate strings and back, and fields into prices,
 * all driven by one table with a row for each country. CleanTyped cleans a field by the row's
 * rule, MirrorOf derives the other script from it, and Problem then judges whether the fields are
 * complete. Format and Parse convert between fields and the stored string without cleaning
 * anything. Pricing works on the stored fields, which PriceWithoutDiscount sorts into a number and
 * a code before CalculateTotalPrice weighs them. The tables are constant, so calls share no
 * changing state.
 */
#include "game/plates/plate_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <span>

#include "platform/arabic.h"
#include "platform/utf8.h"

namespace tavix::plates {
namespace {

constexpr char32_t ArabicZero = 0x0660;

bool IsLatinDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsArabicDigit(char32_t c) { return c >= ArabicZero && c <= ArabicZero + 9; }
bool IsZero(char32_t c) { return c == U'0' || c == ArabicZero; }
// Both digit ranges run without gaps from their zero, so the offset from one zero is added to the
// other: 0x0663 - 0x0660 + '0' is '3'. Other characters pass through unchanged.
char32_t ToLatinDigit(char32_t c) { return IsArabicDigit(c) ? c - ArabicZero + U'0' : c; }
char32_t ToArabicDigit(char32_t c) { return IsLatinDigit(c) ? c - U'0' + ArabicZero : c; }
// Changes a to z only; Arabic letters and digits come back as they are, so callers may pass any
// character.
char32_t Capital(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }
bool IsCapital(char32_t c) { return c >= U'A' && c <= U'Z'; }

struct LetterPair {
  char latin;
  char32_t arabic;
};

// No letter appears twice in either column. LatinOf and ArabicOf take the first match, so a
// duplicate would make the conversion there and back lose a letter.
constexpr std::array<LetterPair, 18> SaudiLetters{{{'A', 1575},
                                                   {'B', 1576},
                                                   {'D', 1583},
                                                   {'E', 1593},
                                                   {'G', 1602},
                                                   {'H', 1607},
                                                   {'J', 1581},
                                                   {'K', 1603},
                                                   {'L', 1604},
                                                   {'M', 1605},
                                                   {'N', 1606},
                                                   {'R', 1585},
                                                   {'S', 1587},
                                                   {'T', 1591},
                                                   {'U', 1608},
                                                   {'V', 1609},
                                                   {'X', 1589},
                                                   {'Z', 1586}}};

// Some Arabic letters read differently here than in the Saudi set: 1602 is K here and G there,
// 1589 is C here and X there. A plate's letters must therefore be converted with its own country's
// set.
constexpr std::array<LetterPair, 17> EgyptianLetters{{{'A', 1575},
                                                      {'B', 1576},
                                                      {'C', 1589},
                                                      {'D', 1583},
                                                      {'E', 1593},
                                                      {'F', 1601},
                                                      {'G', 1580},
                                                      {'H', 1607},
                                                      {'K', 1602},
                                                      {'L', 1604},
                                                      {'M', 1605},
                                                      {'N', 1606},
                                                      {'R', 1585},
                                                      {'S', 1587},
                                                      {'T', 1591},
                                                      {'W', 1608},
                                                      {'Y', 1609}}};

// Every country but Egypt gets the Saudi set, which Oman's letter field relies on.
std::span<const LetterPair> LettersOf(Country country) {
  if (country == Country::Egypt) return EgyptianLetters;
  return SaudiLetters;
}

// One row for each country, in the order of the Country enum, because Spec uses the enum's number
// as the index. A row out of place would give a country another's fields. A new country also needs
// its entry in CountryName's list and a higher NUMBER_OF_COUNTRIES.
const std::vector<CountrySpec>& Specs() {
  using enum FieldRule;
  // Built on the first call and kept until the program ends, so references and pointers into it
  // stay valid. The placeholder texts need not obey their field's rule: some digit fields show
  // letters.
  static const std::vector<CountrySpec> specs{
      {Country::Jordan,
       "Jordan",
       {{"topNumber", Digits, 2}, {"bottomNumber", Digits, 5}},
       {"15", "TAVIX"},
       {0.24f, 0.19f, 0.19f}},
      {Country::Bahrain, "Bahrain", {{"number", Digits, 6}}, {"TAVIX"}, {0.235f, 0.17f, 0.16f}},
      {Country::Kuwait,
       "Kuwait",
       {{"topNumber", Digits, 2}, {"bottomNumber", Digits, 5}},
       {"15", "TAVIX"},
       {0.24f, 0.17f, 0.16f}},
      {Country::KSA,
       "KSA",
       {{"englishNumber", Digits, 4, Mirror::ArabicDigits}, {"englishLetter", SaudiLetters, 3, Mirror::ArabicLetters}},
       {"1234", "TAK"},
       {0.24f, 0.17f, 0.16f}},
      {Country::Oman,
       "Oman",
       {{"englishNumber", Digits, 5}, {"englishLetter", SaudiLetters, 2, Mirror::ArabicLetters}},
       {"1234", "TAK"},
       {0.184f, 0.25f, 0.17f}},
      {Country::Qatar, "Qatar", {{"number", Digits, 6}}, {"TAVIX"}, {0.261f, 0.19f, 0.16f}},
      {Country::UAE_AbuDhabi,
       "UAE_AbuDhabi",
       {{"leftNumber", Digits, 2}, {"rightNumber", Digits, 5}},
       {"15", "TAVIX"},
       {0.205f, 0.25f, 0.195f}},
      {Country::UAE_Dubai,
       "UAE_Dubai",
       {{"letter", AnyLetter, 1}, {"number", Digits, 5}},
       {"A", "TAVIX"},
       {0.19f, 0.28f, 0.18f}},
      {Country::Iraq, "Iraq", {{"number", Digits, 6}}, {"TAVIX"}, {0.23f, 0.36f, 0.172f}},
      {Country::Egypt,
       "Egypt",
       {{"englishNumber", Digits, 4, Mirror::ArabicDigits},
        {"englishLetter", EgyptianLetters, 3, Mirror::ArabicLetters}},
       {"1234", "TAK"},
       {0.24f, 0.17f, 0.16f}},
      {Country::Libya,
       "Libya",
       {{"topNumber", Digits, 1}, {"bottomNumber", Digits, 7}},
       {"1", "TAVIX"},
       {0.26f, 0.17f, 0.16f}},
      {Country::Sudan,
       "Sudan",
       {{"leftNumber", ArabicDigits, 1, Mirror::LatinDigits}, {"rightNumber", ArabicDigits, 6, Mirror::LatinDigits}},
       {"1", "TAVIX"},
       {0.2f, 0.16f, 0.16f}},
      {Country::Yemen,
       "Yemen",
       {{"leftNumber", ArabicDigits, 2, Mirror::LatinDigits}, {"rightNumber", ArabicDigits, 6, Mirror::LatinDigits}},
       {"15", "TAVIX"},
       {0.26f, 0.17f, 0.16f}},
      {Country::Turkey,
       "Turkey",
       {{"leftNumber", Province, 2}, {"letter", ComboLetters, 3}, {"rightNumber", ComboDigits, 4}},
       {"15", "TAK", "123"},
       {0.19f, 0.28f, 0.18f}},
      {Country::Palestine,
       "Palestine",
       {{"leftNumber", DigitsNoLastZero, 4}, {"rightNumber", DigitsNoLastZero, 2}},
       {"TAK", "15"},
       {0.18f, 0.3f, 0.195f}},
  };
  return specs;
}

/// Latin digits kept, Arabic-Indic ones made Latin, all else dropped.
std::u32string LatinDigitsOf(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text)
    if (IsLatinDigit(c) || IsArabicDigit(c)) out += ToLatinDigit(c);
  return out;
}

// Strips zeros of both scripts, and a text of zeros alone becomes empty: "007" gives "7", "00"
// gives "".
std::u32string WithoutLeadingZeros(std::u32string text) {
  const std::size_t first = text.find_first_not_of(U"0\u0660");
  return first == std::u32string::npos ? std::u32string{} : text.substr(first);
}

// Keeps the letters that belong to the country's set, as Latin capitals. In a Saudi field "a"
// gives A, while C is dropped because that set has no C; an Egyptian field keeps it.
std::u32string CleanLetters(Country country, std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text) {
    char32_t latin = Capital(c);
    // An Arabic letter outside the set becomes a space here, which the next test drops.
    if (c >= 1575 && c <= 1610) latin = LatinOf(country, c);
    if (latin != U' ' && ArabicOf(country, latin) != U' ') out += latin;
  }
  return out;
}

std::u32string CleanAnyLetters(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text)
    if (IsCapital(Capital(c))) out += Capital(c);
  return out;
}

/// The whole text as a number in either digit form, if it is one.
std::optional<int> WholeNumber(std::u32string_view text) {
  // Six digits at most keep the value at 999999 or below, so the sum can't overflow an int.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char32_t c : text) {
    if (!IsLatinDigit(c) && !IsArabicDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<int>(ToLatinDigit(c) - U'0');
  }
  return value;
}

// Decides on the second digit by the value of the whole text: "07" stays "07", "82" is cut to "8"
// and "00" to "0". A longer text is weighed as a whole too, so "345" leaves just "3".
std::u32string CleanProvince(std::u32string_view text) {
  if (text.empty()) return {};
  std::u32string out = LatinDigitsOf(text.substr(0, 1));
  if (text.size() >= 2) {
    const bool doubleZero = IsZero(text[0]) && IsZero(text[1]) && text.size() == 2;
    const std::optional<int> whole = WholeNumber(text);
    // When the text is not a number, whole is empty and the limit does not apply; LatinDigitsOf
    // then drops the second character if it is no digit, so "3a" gives "3".
    if (!doubleZero && !(whole && *whole > 81)) out += LatinDigitsOf(text.substr(1, 1));
  }
  return out;
}

// Characters, not bytes, in a field; a field that the list does not reach counts as empty.
int Length(const std::vector<std::string>& fields, int index) {
  return index < static_cast<int>(fields.size()) ? Utf8::Length(fields[index]) : 0;
}

}  // namespace

// The index is not checked, so a number from outside must go through SpecOf or CountryOf first.
const CountrySpec& Spec(Country country) { return Specs()[static_cast<int>(country)]; }

const CountrySpec* SpecOf(int number) {
  return number >= 0 && number < NUMBER_OF_COUNTRIES ? &Specs()[number] : nullptr;
}

std::string CountryName(Country country, bool arabic) {
  // In the order of the Country enum, like the rows of Specs.
  static constexpr std::array<std::pair<const char*, const char*>, NUMBER_OF_COUNTRIES> names{{
      {"JORDAN", "الأردن"},
      {"BAHRAIN", "البحرين"},
      {"KUWAIT", "الكويت"},
      {"SAUDI ARABIA", "السعودية"},
      {"OMAN", "عمان"},
      {"QATAR", "قطر"},
      {"ABU DHABI", "أبوظبي"},
      {"DUBAI", "دبي"},
      {"IRAQ", "العراق"},
      {"EGYPT", "مصر"},
      {"LIBYA", "ليبيا"},
      {"SUDAN", "السودان"},
      {"YEMEN", "اليمن"},
      {"TURKEY", "تركيا"},
      {"PALESTINE", "فلسطين"},
  }};
  const auto& [english, arabicName] = names[static_cast<int>(country)];
  return arabic ? Arabic::ToDisplay(arabicName) : english;
}

Country DefaultCountry(std::string_view detectedCountry) {
  // The transparent std::less<> lets find take the string_view without building a std::string. The
  // Emirates have two kinds of plate but one name here, which leads to Dubai.
  static const std::map<std::string, Country, std::less<>> countryPlates{
      {"Jordan", Country::Jordan},      {"Bahrain", Country::Bahrain},  {"Kuwait", Country::Kuwait},
      {"Oman", Country::Oman},          {"Saudi Arabia", Country::KSA}, {"Qatar", Country::Qatar},
      {"Iraq", Country::Iraq},          {"Egypt", Country::Egypt},      {"United Arab Emirates", Country::UAE_Dubai},
      {"Yemen", Country::Yemen},        {"Sudan", Country::Sudan},      {"Turkey", Country::Turkey},
      {"Palestine", Country::Palestine}};
  const auto found = countryPlates.find(detectedCountry);
  return found == countryPlates.end() ? Country::Jordan : found->second;
}

std::string ClearZerosFromNumber(std::string_view number) {
  const std::size_t first = number.find_first_not_of('0');
  return first == std::string_view::npos ? std::string{} : std::string(number.substr(first));
}

// A space marks "not in the set", which works because neither set contains one.
char32_t LatinOf(Country country, char32_t arabic) {
  for (const LetterPair& pair : LettersOf(country))
    if (pair.arabic == arabic) return static_cast<char32_t>(pair.latin);
  return U' ';
}

char32_t ArabicOf(Country country, char32_t latin) {
  latin = Capital(latin);
  for (const LetterPair& pair : LettersOf(country))
    if (static_cast<char32_t>(pair.latin) == latin) return pair.arabic;
  return U' ';
}

// The text is cut first and cleaned afterwards, so dropped characters use up places: in a
// five-digit field "0012345" is cut to "00123" and gives "123". An index past the country's fields
// throws from at().
std::string CleanTyped(Country country, int index, std::string_view typed, const std::vector<std::string>& others) {
  const FieldSpec& field = Spec(country).fields.at(index);
  const std::u32string text = Utf8::Decode(typed);
  const std::u32string_view head = std::u32string_view(text).substr(0, field.maxLength);
  std::u32string out;
  switch (field.rule) {
    case FieldRule::Digits:
      out = WithoutLeadingZeros(LatinDigitsOf(head));
      break;
    case FieldRule::SaudiLetters:
    case FieldRule::EgyptianLetters:
      out = CleanLetters(country, head);
      break;
    case FieldRule::AnyLetter:
      out = CleanAnyLetters(head);
      break;
    case FieldRule::ArabicDigits:
      // The one rule whose result is not Latin. MirrorOf yields the Latin digits for these fields,
      // and those are the form that Problem and the prices expect.
      for (char32_t c : WithoutLeadingZeros(LatinDigitsOf(head))) out += ToArabicDigit(c);
      break;
    case FieldRule::Province:
      // Gets the uncut text, since the limit of 81 is tested against everything typed.
      out = CleanProvince(text);
      break;
    case FieldRule::ComboLetters: {
      // Letters and the number after them share six places.
      const int digits = Length(others, index + 1);
      // With four digits after them two letters fit, with three or fewer the field's own limit of
      // three holds. The floor of 0 matters because a negative count would turn into a huge size
      // in substr and let the whole text through.
      const int examined = std::max(0, std::min(field.maxLength, 6 - digits));
      out = CleanAnyLetters(std::u32string_view(text).substr(0, examined));
      break;
    }
    case FieldRule::ComboDigits: {
      const int letters = Length(others, index - 1);
      // The same sharing seen from the number: three letters leave three digits, while two or
      // fewer leave the field's full four.
      const int examined = std::max(0, std::min(field.maxLength, 6 - letters));
      out = WithoutLeadingZeros(LatinDigitsOf(std::u32string_view(text).substr(0, examined)));
      break;
    }
    case FieldRule::DigitsNoLastZero: {
      std::u32string_view kept = head;
      // The last zero is refused only when it fills the last place: "1200" becomes "120", yet
      // "120" stays, as another digit may follow. Since Problem wants both fields full, a complete
      // plate built from cleaned fields can't end either of them in 0. The length test also keeps
      // back() off an empty text.
      if (static_cast<int>(kept.size()) == field.maxLength && IsZero(kept.back())) kept.remove_suffix(1);
      out = LatinDigitsOf(kept);
      break;
    }
  }
  return Utf8::Encode(out);
}

// Converts character by character, so the mirror keeps the length and order of the stored text.
std::optional<std::string> MirrorOf(Country country, int index, std::string_view stored) {
  switch (Spec(country).fields.at(index).mirror) {
    case Mirror::None:
      return std::nullopt;
    case Mirror::ArabicDigits:
      return Arabic::WithDigits(stored, Digits::ArabicIndic);
    case Mirror::LatinDigits:
      return Arabic::WithDigits(stored, Digits::Latin);
    case Mirror::ArabicLetters: {
      std::u32string arabic;
      // Uses the country's own set: K is 1603 on a Saudi plate and 1602 on an Egyptian one. A
      // character outside the set shows as a space.
      for (char32_t c : Utf8::Decode(stored)) arabic += ArabicOf(country, c);
      return Utf8::Encode(arabic);
    }
  }
  return std::nullopt;
}

// Checks presence and length alone, not which characters a field holds; that is CleanTyped's part.
// A list with too few fields counts as having an empty one.
std::optional<std::string> Problem(Country country, const std::vector<std::string>& fields) {
  const int count = static_cast<int>(Spec(country).fields.size());
  bool anyEmpty = static_cast<int>(fields.size()) < count;
  // The loop does not start when the list is too short, which keeps fields[i] in range.
  for (int i = 0; i < count && !anyEmpty; ++i) anyEmpty = fields[i].empty();
  switch (country) {
    case Country::KSA:
    case Country::Egypt:
      // The number may be as short as one digit, but all three letters are needed: 7 with TA is
      // incomplete, 7 with TAK is complete.
      if (anyEmpty || Length(fields, 1) < 3) return "license 0 characters";
      return std::nullopt;
    case Country::Turkey:
      if (anyEmpty) return "license 0 characters";
      // The province and the number need two digits each, while a single letter is enough.
      if (Length(fields, 0) < 2 || Length(fields, 2) < 2) return "license 1 characters";
      return std::nullopt;
    case Country::Palestine:
      if (Length(fields, 0) != 4 || Length(fields, 1) != 2) return "license not enough characters";
      return std::nullopt;
    default:
      if (anyEmpty) return "license 0 characters";
      return std::nullopt;
  }
}

// The whole first part must be a number in range: "3_1234_TAK" gives KSA, while "3x_1" and "15_1"
// give nothing. A string without a separator is read as a number alone.
std::optional<Country> CountryOf(std::string_view plateString) {
  const std::string_view first = plateString.substr(0, plateString.find(Separator));
  int number = -1;
  // from_chars stops at the first character that is no digit and reports success, so end is
  // compared too. It also accepts a minus sign, which SpecOf then turns down.
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
  if (first.empty() || error != std::errc{} || end != first.data() + first.size() || !SpecOf(number))
    return std::nullopt;
  return static_cast<Country>(number);
}

// Never fails: a string it can't use yields a placeholder plate. When the country is readable but
// fields are missing, the country is kept and only its fields are replaced.
ParsedPlate Parse(std::string_view plateString, Country defaultCountry) {
  const std::optional<Country> country = CountryOf(plateString);
  ParsedPlate plate{country.value_or(defaultCountry), {}, true};
  const CountrySpec& spec = Spec(plate.country);
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = plateString.find(Separator, start);
    // Empty parts are kept, so "3__" yields two empty fields rather than the placeholder, and
    // Problem can report them.
    parts.emplace_back(plateString.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // The first part is the country number, hence more parts than fields: "3_1234_TAK" has three
  // parts for two fields, while "3_1234" has two and falls back. Parts beyond the last field are
  // ignored.
  if (country && parts.size() > spec.fields.size()) {
    plate.fields.assign(parts.begin() + 1, parts.begin() + 1 + static_cast<int>(spec.fields.size()));
    plate.placeholder = false;
  } else {
    plate.fields = spec.placeholder;
  }
  return plate;
}

// Parse reads this back if all the country's fields are given and none contains the separator, as
// nothing is escaped.
std::string Format(Country country, const std::vector<std::string>& fields) {
  std::string text = std::to_string(static_cast<int>(country));
  for (const std::string& field : fields) text += Separator + field;
  return text;
}

// The shorter the number, the dearer the plate, with blue coins up to three characters and coins
// from four to seven. An empty or longer number has a base price of 0.
Price CalculateBasePrice(int length) {
  switch (length) {
    case 1:
      return {200, Premium};
    case 2:
      return {100, Premium};
    case 3:
      return {50, Premium};
    case 4:
      return {20000, ""};
    case 5:
      return {10000, ""};
    case 6:
      return {5000, ""};
    case 7:
      return {2500, ""};
    default:
      return {0, ""};
  }
}

// Sums a price for each run of equal neighbours: "11223" has two pairs and gives 5 + 5 = 10, while
// "1212" has no run and gives 0.
int CalculateDuplicatesPrice(std::string_view text) {
  const std::u32string characters = Utf8::Decode(text);
  int price = 0;
  for (std::size_t start = 0; start < characters.size();) {
    std::size_t end = start + 1;
    while (end < characters.size() && characters[end] == characters[start]) ++end;
    // Indexed by the length of the run: a lone character costs nothing, a pair 5, three 10, four
    // 15, and five or more take the 20 below.
    constexpr std::array byRun{0, 0, 5, 10, 15};
    const std::size_t run = end - start;
    price += run >= byRun.size() ? 20 : byRun[run];
    start = end;
  }
  return price;
}

// An empty code gives 1, so a plate without one keeps its price. "B" gives 2 and "15" gives 1.
float CalculatePriceMultiplier(std::string_view combination) {
  if (combination == "A" || combination == "1" || combination == "10" || combination == "11") return 3;
  return Utf8::Length(combination) == 1 ? 2 : 1;
}

// The number's repeats are weighed before the code's, and the multiplier comes last, so it raises
// the repeats' price too. "1234" with code "11" starts at 20000 coins, becomes 5 blue coins for
// the pair in the code, and ends at 15 after the factor of 3. "111" with "AA" is 50 + 10 + 5 = 65
// blue coins.
Price CalculateTotalPrice(std::string_view number, std::string_view tarmeez) {
  Price price = CalculateBasePrice(Utf8::Length(number));
  for (const std::string_view repeated : {number, tarmeez}) {
    const int duplicates = CalculateDuplicatesPrice(repeated);
    // A repeat makes a coin plate a blue-coin one, at the repeat's price alone.
    if (duplicates != 0 && !price.IsPremium())
      price = {static_cast<float>(duplicates), Premium};
    else
      price.price += static_cast<float>(duplicates);
  }
  price.price *= CalculatePriceMultiplier(tarmeez);
  return price;
}

Price PriceWithoutDiscount(Country country, const std::vector<std::string>& fields) {
  // A missing field reads as empty, so a short list is priced instead of reading past its end.
  const auto field = [&fields](int i) { return i < static_cast<int>(fields.size()) ? fields[i] : std::string{}; };
  switch (country) {
    case Country::Bahrain:
    case Country::Iraq:
    case Country::Qatar:
      return CalculateTotalPrice(field(0), "");
    case Country::KSA:
    case Country::Egypt:
    case Country::Oman:
      return CalculateTotalPrice(field(0), field(1));
    case Country::Libya: {
      Price price = CalculateTotalPrice(field(1), "");
      // The top digit is not passed on as a code, so only a 1 counts: 1 with 1234567 costs 2500 *
      // 3 = 7500 coins, and any other digit leaves 2500.
      if (field(0) == "1") price.price *= 3;
      return price;
    }
    case Country::Turkey:
      // Letters and digits count together as the number: XYZ with 123 has six characters, so 5000
      // coins. Clearing the zero lets province 01 count as "1", which triples the price.
      return CalculateTotalPrice(field(1) + field(2), ClearZerosFromNumber(field(0)));
    case Country::Palestine:
      // Leading zeros are stored but not counted: 0012 with 05 is priced as 12 with 5, which is
      // 100 * 2 = 200 blue coins.
      return CalculateTotalPrice(ClearZerosFromNumber(field(0)), ClearZerosFromNumber(field(1)));
    default:  // Jordan, Kuwait, Abu Dhabi, Dubai, Sudan, Yemen: the code first, the number second.
      return CalculateTotalPrice(field(1), field(0));
  }
}

// Puts every blue-coin plate above every coin plate, since a coin price reaches 20000 * 3 = 60000
// at most. A plate at 200 blue coins has the value 1000200.
int Value(Country country, const std::vector<std::string>& fields) {
  const Price price = PriceWithoutDiscount(country, fields);
  return static_cast<int>(price.price) + (price.IsPremium() ? PremiumValue : 0);
}

// Looks at the lengths of the fields alone; repeats and special codes make no difference.
Price OldPrice(Country country, const std::vector<std::string>& fields) {
  const auto length = [&fields](int i) { return Length(fields, i); };
  const auto blue = [](int coins) { return Price{static_cast<float>(coins), Premium}; };
  const auto coins = [](int amount) { return Price{static_cast<float>(amount), ""}; };
  // Kuwait's 15 with 123 has a two-character code and three digits, so 50 blue coins; 5 with 1234
  // gives 5000 coins. Lengths outside the tables give 0, which also guards the index.
  const auto byCode = [&](int number, int code) -> Price {
    const std::array<Price, 5> oneCharacter{
        blue(PREMIUM_COINS_LICENSE_1DIGIT_LV1), blue(PREMIUM_COINS_LICENSE_2DIGIT_LV1),
        blue(PREMIUM_COINS_LICENSE_3DIGIT_LV1), coins(COINS_LICENSE_LV1), coins(COINS_LICENSE_LV2)};
    const std::array<Price, 5> twoCharacters{
        blue(PREMIUM_COINS_LICENSE_1DIGIT_LV2), blue(PREMIUM_COINS_LICENSE_2DIGIT_LV2),
        blue(PREMIUM_COINS_LICENSE_3DIGIT_LV2), coins(COINS_LICENSE_LV2), coins(COINS_LICENSE_LV3)};
    if ((code != 1 && code != 2) || number < 1 || number > 5) return coins(0);
    return (code == 1 ? oneCharacter : twoCharacters)[number - 1];
  };
  const auto byNumber = [&](int number, const std::array<Price, 6>& table) -> Price {
    return number >= 1 && number <= 6 ? table[number - 1] : coins(0);
  };
  const Price one = blue(PREMIUM_COINS_LICENSE_1DIGIT_LV1), two = blue(PREMIUM_COINS_LICENSE_2DIGIT_LV1);
  switch (country) {
    case Country::Jordan:
    case Country::Kuwait:
    case Country::UAE_AbuDhabi:
      return byCode(length(1), length(0));
    case Country::Oman:
      // Oman stores the number first and the letters second, so the arguments are swapped against
      // the case above.
      return byCode(length(0), length(1));
    case Country::Bahrain:
    case Country::Iraq:
    case Country::Qatar:
      return byNumber(length(0), {one, two, blue(PREMIUM_COINS_LICENSE_3DIGIT_LV1), coins(COINS_LICENSE_LV1),
                                  coins(COINS_LICENSE_LV2), coins(COINS_LICENSE_LV3)});
    case Country::UAE_Dubai:
      // The letter is not weighed, and six digits give 0 because this country's number has five at
      // most.
      return byNumber(length(1), {one, two, blue(PREMIUM_COINS_LICENSE_3DIGIT_LV1), coins(COINS_LICENSE_LV1),
                                  coins(COINS_LICENSE_LV2), coins(0)});
    case Country::KSA:
    case Country::Egypt:
      // Coins start at three digits here, not four, and the letters do not count: 123 gives 5000
      // coins and 1234 gives 2000.
      return byNumber(length(0), {one, two, coins(COINS_LICENSE_LV1), coins(COINS_LICENSE_LV2), coins(0), coins(0)});
    // Libya, Sudan, Yemen, Turkey and Palestine end up here, with nothing to refund.
    default:
      return coins(0);
  }
}

}  // namespace tavix::plates
