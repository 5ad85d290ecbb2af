/*
 * Builds readable text of the carrier country list by nesting: the list joins its countries, and
 * each country its operators. Prices are not reached this way and need their own ToString. An
 * empty list gives an empty string.
 */
#include "game/store/country_list.h"

#include <fmt/core.h>

namespace tavix {

std::string CountryList::OperatorPrice::ToString() const {
  return fmt::format("\t ( Package Name: {} | Price: {} )\n", packageName, price);
}

std::string CountryList::Operator::ToString() const {
  return fmt::format("\t ( Operator Name: {} | Operator Code: {} | Operator Code: {} )\n", name, code, catalogName);
}

std::string CountryList::Country::ToString() const {
  std::string text = "{ Name: " + name + "\n" + "{ Code: " + code + "\n" + "{ Operators: \n";
  for (const Operator& op : operators) text += op.ToString();
  return text + "} \n";
}

std::string CountryList::ToString() const {
  std::string text;
  for (const Country& country : oprtList) text += country.ToString() + "\n";
  return text;
}

}  // namespace tavix
