#include "game/plates/license_tab.h"

#include <gtest/gtest.h>

#include "game/shell/records/car_save_data.h"

namespace tavix {
namespace {

std::vector<std::shared_ptr<CarSaveData>> Cars(std::vector<std::string> plates) {
  std::vector<std::shared_ptr<CarSaveData>> cars;
  for (std::string& plate : plates) {
    cars.push_back(std::make_shared<CarSaveData>());
    cars.back()->licenseString = std::move(plate);
  }
  return cars;
}

TEST(LicenseTabTest, APlateIsOnOneCarAtMost) {
  // P on car B, Q on the shown car A: A gets P and B gets Q.
  auto cars = Cars({"0_15_1", "3_1_ABD", ""});
  LicenseTab::PutOn(cars, *cars[1], "0_15_1");
  EXPECT_EQ(cars[0]->licenseString, "3_1_ABD");
  EXPECT_EQ(cars[1]->licenseString, "0_15_1");
  // A shown car without a plate leaves the other car without one.
  LicenseTab::PutOn(cars, *cars[2], "0_15_1");
  EXPECT_EQ(cars[1]->licenseString, "");
  EXPECT_EQ(cars[2]->licenseString, "0_15_1");
  // A plate that no car has only goes on the shown one.
  LicenseTab::PutOn(cars, *cars[0], "5_777");
  EXPECT_EQ(cars[0]->licenseString, "5_777");
  EXPECT_EQ(cars[2]->licenseString, "0_15_1");
}

}  // namespace
}  // namespace tavix
