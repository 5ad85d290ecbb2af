/*
 * Keeps a shelf of paths for each type, with a function that makes the resource on the first Get.
 * Later calls share the result until ReleaseUnused finds that the shelf alone holds it; the next
 * Get then makes it again.
 */
#include "platform/resources.h"

#include <map>
#include <typeindex>

namespace tavix {
namespace {

struct Entry {
  std::function<std::shared_ptr<void>()> make;
  std::shared_ptr<void> made;
};

using Shelf = std::map<std::string, Entry, std::less<>>;

/// Never destroyed: a resource may hold something of a device that has closed by the time statics go.
std::map<std::type_index, Shelf>& Shelves() {
  static auto& shelves = *new std::map<std::type_index, Shelf>;
  return shelves;
}

}  // namespace

void Resources::Add(const std::type_info& type, std::string path, std::function<std::shared_ptr<void>()> make) {
  // A path added again loses what was made before, so the next Get uses the new function.
  Shelves()[type][std::move(path)] = {std::move(make)};
}

std::shared_ptr<void> Resources::Get(const std::type_info& type, std::string_view path) {
  Shelf& shelf = Shelves()[type];
  const auto found = shelf.find(path);
  if (found == shelf.end()) return nullptr;
  Entry& entry = found->second;
  // A function that returns null is called again at the next Get.
  if (!entry.made) entry.made = entry.make();
  return entry.made;
}

std::vector<std::string> Resources::Paths(const std::type_info& type, std::string_view prefix) {
  std::vector<std::string> paths;
  for (const auto& [path, entry] : Shelves()[type]) {
    if (path.starts_with(prefix)) paths.push_back(path);
  }
  return paths;
}

void Resources::RegisterTemplate(std::string path, std::function<void(Node&)> build) {
  // Takes the part after the last slash, so "a/b" gives "b". With no slash, npos + 1 wraps to 0
  // and keeps the whole path.
  const Template recipe(path.substr(path.rfind('/') + 1), std::move(build));
  Register<Template>(std::move(path), [recipe] { return std::make_shared<Template>(recipe); });
}

Template Resources::LoadTemplate(std::string_view path) {
  const auto recipe = Load<Template>(path);
  return recipe ? *recipe : Template();
}

void Resources::ReleaseUnused() {
  for (auto& [type, shelf] : Shelves()) {
    for (auto& [path, entry] : shelf) {
      if (entry.made.use_count() == 1) entry.made.reset();
    }
  }
}

}  // namespace tavix
