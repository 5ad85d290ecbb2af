// The store's picture of each car, photographed from its model the first time it is asked for and kept in the data
// folder, so that later runs only read it back.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/cars/car_bodywork.h"
#include "content/cars/car_looks.h"
#include "platform/application.h"
#include "platform/capture.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

// The version is part of the name, so each version takes its own pictures and does not read those
// of another.
std::filesystem::path CacheFile(const CarSpec& spec) {
  return std::filesystem::path(Application::DataFolder()) / "CarScreenshots" /
         (spec.name + "-" + Application::Version() + ".png");
}

std::optional<Picture> ReadCached(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return Picture::Decode(bytes.str());
}

// A picture without pixels counts as blank too.
bool IsBlank(const Picture& picture) {
  return std::ranges::all_of(picture.pixels, [](Color32 pixel) { return pixel.a == 0; });
}

Picture Photograph(const CarSpec& spec) {
  Node& stand = Node::Create("Store Picture");
  // Switched off before the car is added, so that the car does not become active in the running
  // scene.
  stand.SetActive(false);
  AddDisplayCar(stand, spec);
  Picture picture = CaptureModel(stand, {.width = 512, .height = 288, .view = Euler(10, 215, 0)});
  // Has to follow the capture, which reads the model under this node.
  stand.DestroyNow();
  return picture;
}

TexturePtr StorePicture(const CarSpec& spec) {
  const std::filesystem::path file = CacheFile(spec);
  if (std::optional<Picture> cached = ReadCached(file)) return std::make_shared<Texture>(std::move(*cached));
  Picture picture = Photograph(spec);
  // A blank picture is returned but not kept; otherwise every later run would read it back instead
  // of trying again.
  if (!IsBlank(picture)) {
    std::error_code error;
    // A failure here needs no check of its own: the file then does not open, the write below fails
    // and logs the warning, and the picture is still used.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    const std::string png = picture.EncodePng();
    if (!out.write(png.data(), static_cast<std::streamsize>(png.size()))) {
      Log::Warning("Cannot keep the store picture of {} in {}", spec.name, file.string());
    }
  }
  return std::make_shared<Texture>(std::move(picture));
}

}  // namespace

void RegisterStorePictures() {
  for (const CarSpec& spec : AllCars()) {
    if (spec.IsPolice()) continue;
    // Nothing is photographed until the picture is asked for. The function holds a reference to
    // the spec, so the list from AllCars has to stay in place as long as the resource is
    // registered.
    Resources::Register<Texture>("CarScreenshots/" + spec.name, [&spec] { return StorePicture(spec); });
  }
}

}  // namespace tavix::content
