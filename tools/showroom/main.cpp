// tavix-showroom: photographs the cars. With no names it makes the contact sheet of the catalogue.
#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "content/cars/car_looks.h"
#include "content/cars/car_model.h"
#include "content/makers/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/loop.h"
#include "engine/window/window.h"
#include "platform/blob_shadow.h"
#include "platform/capture.h"
#include "platform/mesh_renderer.h"
#include "platform/node.h"
#include "platform/quality.h"

namespace tavix {
namespace {

using content::CarSpec;

// What the command line sets. `width` is that of one picture on the finished sheet, and its height
// follows from it.
struct Options {
  std::string file;
  std::vector<std::string> names;
  std::vector<float> yaws{35};
  std::string lighting = "Day";
  int columns = 8, width = 400;
  bool far = false;
};

/// As the loop's first system, the window outlives all that draw into it.
struct OffscreenWindow : engine::System {
  engine::Window window{64, 64, engine::Window::Mode::Offscreen};
};

// The set that the cars are photographed on, one after another. Ground, sun and camera are made
// once and stay; each car comes and goes within Photograph. It keeps a reference to the options,
// which must outlive it.
class Stage {
 public:
  explicit Stage(const Options& options) : options_(options), camera_(Node::Create("Camera").Add<Camera>()) {
    Lighting lighting = Lighting::Named(options.lighting);
    // Replaces the named lighting's own angle before the sun is added, so the light falls from the
    // same side whichever lighting is chosen.
    lighting.sunRotation = Euler(48, 150, 0);
    Node& set = Node::Create("Set");
    lighting.AddSun(set);
    set.Add<Environment>(lighting);
    content::MeshBuilder ground;
    ground.Box({0, -0.5f, 0}, {400, 1, 400});
    set.Add<MeshRenderer>(ground.Build(), Material::Lit(Color::Hex(0x5A5E66))).castsShadow = false;
    camera_.fieldOfView = 15;
    camera_.nearClip = 2;
  }

  /// The car is turned by `yaw` from facing the camera.
  Picture Photograph(const CarSpec& car, float yaw, int width, int height) {
    Node& stand = Node::Create("Stand");
    stand.SetRotation(Euler(0, -yaw, 0));
    stand.Add<BlobShadow>().size = {car.design.width + 0.7f, car.design.length + 0.6f};
    if (options_.far) {
      stand.Add<MeshRenderer>(FarModelOf(car), content::FarMaterials(StockPaint(car)));
    } else {
      AddDisplayCar(stand, car);
    }
    // How wide the turned car looks from the camera: its width at a yaw of 0, its length at 90,
    // and a mix of the two between.
    const float span =
        std::abs(std::sin(Radians(yaw))) * car.design.length + std::abs(std::cos(Radians(yaw))) * car.design.width;
    // Far enough back for the wider need, the car's span or its height; the factors go with the 15
    // degree view set above and must change with it. A car 4.5 long, 1.8 wide and 1.4 high at 35
    // degrees spans about 4.06, so the span asks for 9.1, the height for 8.3, and the camera
    // stands 10.1 away.
    const float distance = std::max(span * 2.25f, car.design.height * 5.9f) + 1;
    const Vec3 target{0, car.design.height * 0.44f, 0};
    camera_.node.SetPosition(target + Euler(-10, 0, 0) * Axis::Forward * distance);
    camera_.node.LookAt(target);
    Picture picture = CaptureCamera(camera_, width, height);
    // Removed at once, after the capture, or this car would still be standing in the next picture.
    stand.DestroyNow();
    return picture;
  }

 private:
  const Options& options_;
  Camera& camera_;
};

/// At half its size, which smooths its edges.
void Paste(Picture& sheet, const Picture& photo, int left, int top) {
  // Each block of 2x2 pixels is averaged into one, so the block at 2,4 lands at left + 1, top + 2.
  // A last odd row or column is left out, which keeps the reads inside the photo.
  for (int y = 0; y + 1 < photo.height; y += 2) {
    for (int x = 0; x + 1 < photo.width; x += 2) {
      const auto pair = [&](int row) { return Lerp(photo.At(x, row).ToColor(), photo.At(x + 1, row).ToColor(), 0.5f); };
      sheet.At(left + x / 2, top + y / 2) = Lerp(pair(y), pair(y + 1), 0.5f);
    }
  }
}

// Named cars come in the order given, repeats included, and may be police cars. Without names it
// is the whole catalogue except the police. The pointers refer to the catalogue's own entries.
std::vector<const CarSpec*> ChosenCars(const Options& options) {
  std::vector<const CarSpec*> cars;
  for (const std::string& name : options.names) {
    cars.push_back(content::FindCar(name));
    if (!cars.back()) throw std::runtime_error("No car is called " + name);
  }
  for (const CarSpec& car : content::AllCars()) {
    if (options.names.empty() && !car.IsPolice()) cars.push_back(&car);
  }
  return cars;
}

void MakeSheet(const Options& options) {
  // Done before the loop is made, so a misspelt name fails before a window or renderer is set up.
  const std::vector<const CarSpec*> cars = ChosenCars(options);
  engine::Loop loop;
  loop.Add<OffscreenWindow>();
  loop.Add<engine::Renderer>(loop);
  Quality::Set(Quality::Level::High);
  // Declared after the loop, so it is destroyed before the loop is.
  Stage stage(options);

  const int width = options.width, height = width * 9 / 16, count = static_cast<int>(cars.size() * options.yaws.size());
  // The rows are rounded up, so a last row that is not full still gets its space: 10 pictures in 8
  // columns make (10 + 7) / 8 = 2 rows. At a width of 400 the sheet is then 3200 by 450.
  Picture sheet(width * options.columns, height * ((count + options.columns - 1) / options.columns));
  int cell = 0;
  for (const CarSpec* car : cars) {
    for (float yaw : options.yaws) {
      // Taken at twice the size because Paste halves it. Cells fill from left to right: with 8
      // columns and a width of 400, cell 9 goes to 400,225.
      Paste(sheet, stage.Photograph(*car, yaw, 2 * width, 2 * height), cell % options.columns * width,
            cell / options.columns * height);
      ++cell;
    }
  }
  if (!stbi_write_jpg(options.file.c_str(), sheet.width, sheet.height, 4, sheet.pixels.data(), 88)) {
    throw std::runtime_error("Cannot write " + options.file);
  }
}

}  // namespace
}  // namespace tavix

int main(int argc, char** argv) {
  tavix::Options options;
  CLI::App app("Photographs the cars onto one sheet.");
  app.add_option("file", options.file, "The JPEG to write")->required();
  app.add_option("cars", options.names, "Their names; the whole catalogue by default");
  // `--yaw 0,90,180` takes the place of the default 35 and gives three neighbouring cells for each
  // car.
  app.add_option("--yaw", options.yaws, "One picture of each car for each angle from its front")->delimiter(',');
  // The lower limit also keeps MakeSheet from dividing by zero.
  app.add_option("--columns", options.columns)->check(CLI::Range(1, 16));
  app.add_option("--width", options.width, "Of one picture")->check(CLI::Range(64, 2048));
  app.add_option("--lighting", options.lighting);
  app.add_flag("--far", options.far, "Show the models that are used at a distance");
  // This macro returns from main by itself for a bad option or for --help, so the code below runs
  // only with options that parsed.
  CLI11_PARSE(app, argc, argv);
  try {
    tavix::MakeSheet(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
