// Where carrier billing is offered: countries, their mobile operators, and each operator's prices.
#pragma once

#include <string>
#include <vector>

#include "platform/fields.h"

namespace tavix {

struct CountryList {
  /// The list that the game falls back on is a resource of type std::string here, holding its JSON.
  static constexpr const char* DefaultResource = "OperatorsList";

  struct OperatorPrice {
    std::string packageName;  ///< A product id of the store.
    std::string price;        ///< Shown as it is.
    /// For the log, as are the other records' texts.
    std::string ToString() const;
    RECORD_FIELDS(OperatorPrice, packageName, price)
  };

  struct Operator {
    std::string name, code, catalogName;
    std::vector<OperatorPrice> operatorPrices;
    /// Without its prices.
    std::string ToString() const;
    RECORD_FIELDS(Operator, name, code, catalogName, operatorPrices)
  };

  struct Country {
    std::string name, arName;  ///< The Arabic is as typed.
    std::string code;          ///< The calling code, without "+".
    std::vector<Operator> operators;
    void Add(Operator op) { operators.push_back(std::move(op)); }
    std::string ToString() const;
    RECORD_FIELDS(Country, name, arName, code, operators)
  };

  std::vector<std::string> ValuesIAP, ValuesTPay;
  std::vector<Country> oprtList;
  std::string ToString() const;
  RECORD_FIELDS(CountryList, ValuesIAP, ValuesTPay, oprtList)
};

}  // namespace tavix
