/*
 * Reads the car catalogue from three text tables and keeps it for the whole run. A car's row names
 * a design, the design's row names a family, and the family's measures are stretched to the
 * design's size, with single measures replaced by the design's tweaks. The first call to AllCars()
 * does all the reading; FindCar() searches the same list. A name that leads to no row throws, so a
 * broken table shows at that first call.
 */
#include "content/cars/car_table.h"

#include <algorithm>
#include <stdexcept>

#include "platform/assets.h"

namespace tavix::content {
namespace {

constexpr float TandemGap = 0.26f;  ///< Between the tyres of two rear axles.

// The first row with the name wins. The result points into `table`, which must outlive it.
const TableRow& RowNamed(const std::vector<TableRow>& table, std::string_view column, const std::string& name) {
  const auto row = std::ranges::find_if(table, [&](const TableRow& row) { return row.Text(column) == name; });
  if (row == table.end()) throw std::runtime_error("No car " + std::string(column) + " is called " + name);
  return *row;
}

/// A family's measures, stretched to the design's size. A word such as "nose=0.8" among its tweaks replaces one.
void ReadProportions(CarDesign& design, const TableRow& family, const std::vector<std::string>& tweaks) {
  // A tweak is in the family's units and is stretched like the value it replaces: "nose=0.8" in a
  // family 1.4 high gives 0.88 on a design 1.54 high. The "=" keeps a column from matching a
  // longer word that begins the same way.
  const auto measure = [&](const std::string& column) {
    const auto tweak = std::ranges::find_if(tweaks, [&](const auto& word) { return word.starts_with(column + "="); });
    return tweak == tweaks.end() ? family.Number(column) : std::stof(tweak->substr(column.size() + 1));
  };
  // Turns a distance from the nose into z, with 0 at mid-length and + forward. An axle at 0.8 in a
  // family 4 long lies at 4.4 * (0.5 - 0.2) = 1.32 on a design 4.4 long. The family's own length
  // and height are read directly, so tweaks don't reach them.
  const auto place = [&](const char* column) {
    return design.length * (0.5f - measure(column) / family.Number("length"));
  };
  const auto height = [&](const char* column) { return measure(column) * design.height / family.Number("height"); };

  design.axles = {place("frontAxle"), place("rearAxle")};
  // The extra axle lies one tyre diameter plus the gap behind the last: 1.26 for a radius of 0.5.
  // Only the design's own extras are known at this point; those in a car's row are added later, in
  // ReadCars().
  if (design.Has("tandem")) design.axles.push_back(design.axles.back() - 2 * design.wheel.Radius() - TandemGap);
  design.sill = height("sill");
  design.nose = height("nose");
  design.belt = height("belt");
  design.deck = height("deck");
  design.cowl = place("cowl");
  design.roofFront = place("roofFront");
  design.roofRear = place("roofRear");
  design.cabinEnd = place("cabinEnd");
  // From here on the measures are taken as written, with no stretching to the design's size.
  design.tailDrop = measure("drop");
  design.tumblehome = measure("tumble");
  design.teardrop = measure("tear");
  design.softness = measure("soft");
  design.rake = measure("rake");
  design.haunch = measure("haunch");
  design.flare = measure("flare");
  design.archGap = measure("gap");
  design.archSquareness = measure("square");
  design.rearPillar = measure("pillar");
  design.doors = RoundToInt(measure("doors"));
  // This word comes from the family alone and can't be tweaked. Any word other than "bed" and
  // "tailgate" counts as a boot.
  const std::string& back = family.Text("back");
  design.back = back == "bed"        ? CarDesign::Back::Bed
                : back == "tailgate" ? CarDesign::Back::Tailgate
                                     : CarDesign::Back::Boot;
}

CarDesign ReadDesign(const TableRow& row, const std::vector<TableRow>& families) {
  CarDesign design{.family = row.Text("family"),
                   .length = row.Number("length"),
                   .width = row.Number("width"),
                   .height = row.Number("height"),
                   .wheel = {row.Whole("rim"), row.Whole("profile"), row.Whole("tread")},
                   .extras = row.Words("extras")};
  for (const std::string column : {"grille", "head", "chin", "skirt", "tail", "side", "hood"}) {
    // Each word is joined to its column, so "round" under "head" becomes "head.round". A cell with
    // several words gives several details, and an empty one gives none.
    for (const std::string& style : row.Words(column)) design.details.push_back(column + "." + style);
  }
  // Comes last because it needs the length, height, wheel and extras set above.
  ReadProportions(design, RowNamed(families, "family", design.family), row.Words("tweaks"));
  return design;
}

std::vector<CarSpec> ReadCars() {
  const std::vector<TableRow> families = ReadTable("tables/car_families.txt");
  const std::vector<TableRow> designs = ReadTable("tables/car_designs.txt");
  std::vector<CarSpec> cars;
  for (const TableRow& row : ReadTable("tables/cars.txt")) {
    // The design is read afresh for each car, so two cars of one design hold separate copies.
    cars.push_back({.name = row.Text("name"),
                    .design = ReadDesign(RowNamed(designs, "design", row.Text("design")), families),
                    .paint = row.Tint("paint"),
                    .metallic = row.Number("metal"),
                    .livery = row.Text("livery"),
                    .rimColor = row.Tint("rimColor"),
                    .rim = row.Whole("rim"),
                    .disk = row.Whole("disk"),
                    .tire = row.Whole("tire"),
                    .cockpit = row.Whole("cockpit"),
                    .mass = row.Whole("mass"),
                    .maxSpeed = row.Number("speed"),
                    .torque = row.Number("torque"),
                    .maxRpm = row.Number("rpm"),
                    .nitro = row.Number("nitro"),
                    .cylinders = row.Whole("cylinders")});
    // Goes into this car's own copy, so other cars of the same design don't get the extra.
    for (const std::string& extra : row.Words("extras")) cars.back().design.extras.push_back(extra);
  }
  return cars;
}

}  // namespace

bool CarDesign::Has(std::string_view extra) const { return std::ranges::find(extras, extra) != extras.end(); }

const std::vector<CarSpec>& AllCars() {
  // Read once, in the order of the table. If reading throws, nothing is kept and the next call
  // tries again.
  static const std::vector<CarSpec> cars = ReadCars();
  return cars;
}

// Null if no car has exactly this name. Otherwise the pointer stays good until the program ends,
// as the list never changes.
const CarSpec* FindCar(std::string_view name) {
  const auto car = std::ranges::find(AllCars(), name, &CarSpec::name);
  return car == AllCars().end() ? nullptr : &*car;
}

}  // namespace tavix::content
