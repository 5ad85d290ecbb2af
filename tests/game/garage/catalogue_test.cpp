/*
 * Checks the catalogue's category sizes, its lookup by name, the fallback to the first car for an
 * unknown name, and the name shown to players.
 */
#include "game/garage/catalogue.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {

TEST(Catalogue, FindsEachOfItsCarsByName) {
  std::vector<std::size_t> sizes;
  for (int category = 0; category < Catalogue::CategoryCount; ++category) {
    sizes.push_back(Catalogue::Category(category).size());
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 13, 18, 10, 7, 6}));
  // Compares addresses, so Find must return the catalogue's own entry; two cars sharing a name
  // would fail here.
  for (const CatalogueCar& car : Catalogue::All()) EXPECT_EQ(Catalogue::Find(car.name), &car) << car.name;

  const CatalogueCar& limited = Catalogue::FindOrFirst("Premium_Bugatti_Veyron");
  EXPECT_EQ(std::tuple(limited.category, limited.position, limited.price), std::tuple(5, 4, 375.f));
  EXPECT_EQ(limited.PaidIn(), Currency::PremiumCoins);
  EXPECT_EQ(Catalogue::Find("Tricycle"), nullptr);
  EXPECT_EQ(&Catalogue::FindOrFirst("Tricycle"), &Catalogue::All().front());
  EXPECT_EQ(Catalogue::ShownName("Chevrolet_Caprice_14"), "Chevrolet Caprice 14");
}

}  // namespace
}  // namespace tavix
