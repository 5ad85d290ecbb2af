// The cars on sale, from assets/tables/catalogue.txt. A car's name is its identity everywhere: it names its template,
// its stock record, its store picture and its node in the registry of limited cars.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/records/wallet.h"

namespace tavix {

struct Sprite;

struct CatalogueCar {
  std::string name;
  float price = 0;  ///< Before the discount.
  int category = 0;
  int position = 0;  ///< Within its category.

  Currency PaidIn() const;
};

class Catalogue {
 public:
  static constexpr int CategoryCount = 6;
  /// The categories below this one are the four levels, paid in coins; from here on cars cost blue coins.
  static constexpr int BundleCategory = 4;
  /// Only so many of each exist.
  static constexpr int LimitedCategory = 5;

  /// By category, then by position.
  static const std::vector<CatalogueCar>& All();
  /// Throws for a category that does not exist.
  static const std::vector<CatalogueCar>& Category(int category);

  /// Null for a name that is not in the catalogue.
  static const CatalogueCar* Find(std::string_view name);
  /// An unknown name stands for the very first car.
  static const CatalogueCar& FindOrFirst(std::string_view name);
  /// The car's store picture, taken of its model; an unknown name shows the very first car's.
  static std::shared_ptr<Sprite> Picture(std::string_view name);
  /// A car's name as players read it: "Nissan_350z" as "Nissan 350z".
  static std::string ShownName(std::string_view name);
};

}  // namespace tavix
