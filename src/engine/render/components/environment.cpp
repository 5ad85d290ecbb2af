/*
 * Turns rows of a table into Lighting values, makes a sun from such a value, and finds the
 * environment in force. Named looks a row up and converts it; AddSun puts the sun's part of the
 * result into the scene as a directional light.
 */
#include "platform/environment.h"

#include <stdexcept>

#include "platform/assets.h"
#include "platform/light.h"
#include "platform/scene.h"

namespace tavix {
namespace {

Sky::Surroundings SurroundingsNamed(std::string_view name) {
  using enum Sky::Surroundings;
  // Any other name, an unknown one included, gives Open.
  return name == "City" ? City : name == "Studio" ? Studio : Open;
}

Lighting ReadLighting(const TableRow& row) {
  return {.sky = {.zenith = row.Tint("zenith"),
                  .horizon = row.Tint("horizon"),
                  .ground = row.Tint("land"),
                  .sunGlow = row.Tint("glow"),
                  .sunSize = row.Number("disc"),
                  .cloudLight = row.Tint("cloud"),
                  .cloudShade = row.Tint("cloud_shade"),
                  .cloudCover = row.Number("cover"),
                  .stars = row.Number("stars"),
                  .surroundings = SurroundingsNamed(row.Text("mirrors"))},
          .ambient = {row.Tint("above"), row.Tint("around"), row.Tint("below")},
          .fog = {true, row.Tint("fog"), row.Number("density")},
          .sunColor = row.Tint("sun"),
          .sunIntensity = row.Number("intensity"),
          .shadowStrength = row.Number("shadow"),
          .sunRotation = Euler(row.Number("pitch"), row.Number("yaw"), 0)};
}

}  // namespace

Lighting Lighting::Named(std::string_view name) {
  // Read once, at the first call, so later changes to the table have no effect while the program
  // runs. The row itself is converted anew at each call.
  static const std::vector<TableRow> table = ReadTable("tables/lighting.txt");
  for (const TableRow& row : table) {
    if (row.Text("name") == name) return ReadLighting(row);
  }
  // An unknown name is an error here and does not fall back to some default lighting.
  throw std::invalid_argument(fmt::format("There is no lighting named \"{}\"", name));
}

Light& Lighting::AddSun(Node& parent) const {
  Light& sun = parent.AddChild("Sun", {}, sunRotation).Add<Light>(Light::Kind::Directional, sunColor, sunIntensity);
  sun.shadowStrength = shadowStrength;
  return sun;
}

Environment& Environment::Current() {
  // The last one in the running list takes precedence over those before it.
  if (!Running().empty()) return *Running().back();
  // While a scene wakes, its environment may not have had its turn yet.
  const Ref<Environment> waking = Scene::Find<Environment>();
  // If the scene has none either, one is created, so callers always get a reference they can use.
  return waking ? *waking : Node::Create("Environment").Add<Environment>();
}

}  // namespace tavix
