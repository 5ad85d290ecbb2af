/*
 * Reads the car table once, on first use, and answers lookups by category and by name from that
 * one constant listing. The pointers and references it hands out point into the listing, so they
 * hold until it is destroyed at exit.
 */
#include "game/garage/catalogue.h"

#include <algorithm>
#include <array>

#include "platform/assets.h"
#include "platform/resources.h"
#include "platform/texture.h"
#include "platform/ui/image.h"

namespace tavix {
namespace {

struct Listing {
  std::vector<CatalogueCar> all;
  std::array<std::vector<CatalogueCar>, Catalogue::CategoryCount> categories;

  Listing() {
    for (const TableRow& row : ReadTable("tables/catalogue.txt")) {
      const int category = row.Whole("category");
      // A category outside 0 to 5 makes at() throw. The position is the count before the car goes
      // in, so the third row of a category gets 2.
      auto& cars = categories.at(category);
      cars.push_back({row.Text("name"), row.Number("price"), category, static_cast<int>(cars.size())});
    }
    for (const auto& cars : categories) all.insert(all.end(), cars.begin(), cars.end());
  }
};

const Listing& TheListing() {
  static const Listing listing;
  return listing;
}

}  // namespace

Currency CatalogueCar::PaidIn() const {
  // Category 3 is paid in Coins, 4 and 5 in PremiumCoins.
  return category < Catalogue::BundleCategory ? Currency::Coins : Currency::PremiumCoins;
}

const std::vector<CatalogueCar>& Catalogue::All() { return TheListing().all; }

const std::vector<CatalogueCar>& Catalogue::Category(int category) { return TheListing().categories.at(category); }

const CatalogueCar* Catalogue::Find(std::string_view name) {
  const auto car = std::ranges::find(All(), name, &CatalogueCar::name);
  return car == All().end() ? nullptr : &*car;
}

const CatalogueCar& Catalogue::FindOrFirst(std::string_view name) {
  const CatalogueCar* car = Find(name);
  return car ? *car : All().front();
}

std::string Catalogue::ShownName(std::string_view name) {
  std::string shown(name);
  std::ranges::replace(shown, '_', ' ');
  return shown;
}

SpritePtr Catalogue::Picture(std::string_view name) {
  // The found car's own name is used from here on; if it has no texture, the icon stands in.
  const std::string& shown = FindOrFirst(name).name;
  if (const TexturePtr texture = Resources::Load<Texture>("CarScreenshots/" + shown)) return MakeSprite(texture, shown);
  return IconSprite("directions_car");
}

}  // namespace tavix
