// The registry of things that content makes and the game asks for by path. A look-up never touches the file system, so
// any text is safe to ask with.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Resources {
 public:
  /// `make` runs on first use. Its result is shared, and made anew if nobody held it through a scene change.
  /// One path may carry one resource of each type.
  template <class T>
  static void Register(std::string path, std::function<std::shared_ptr<T>()> make) {
    Add(typeid(T), std::move(path), std::move(make));
  }
  /// The template's copies are named after the last part of the path.
  static void RegisterTemplate(std::string path, std::function<void(Node&)> build);

  /// Null when there is no resource of that type at the path.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Get(typeid(T), path));
  }
  /// Empty when there is none.
  static Template LoadTemplate(std::string_view path);

  /// The paths of that type which begin with `prefix`, sorted.
  template <class T>
  static std::vector<std::string> List(std::string_view prefix) {
    return Paths(typeid(T), prefix);
  }

  /// Lets go of what only the registry holds.
  static void ReleaseUnused();

 private:
  static void Add(const std::type_info& type, std::string path, std::function<std::shared_ptr<void>()> make);
  static std::shared_ptr<void> Get(const std::type_info& type, std::string_view path);
  static std::vector<std::string> Paths(const std::type_info& type, std::string_view prefix);
};

}  // namespace tavix
