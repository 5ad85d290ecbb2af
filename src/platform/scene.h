// Scenes: one runs at a time, beside the nodes that are kept across scenes.
//
// A load builds the new scene while the old one still runs. On activation the old scene is disabled and destroyed, all
// new nodes wake, `Loaded` is raised, and all start. Loading works at time scale 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/node.h"

namespace tavix {

/// A load under way. It can activate no sooner than two frames after it was asked for.
struct SceneLoad {
  static constexpr float ReadyProgress = 0.9f;

  std::string name;
  float progress = 0;
  bool held = false;  ///< While set, the load stops at ReadyProgress.
  bool done = false;
};

class Scene {
 public:
  /// `build` adds the scene's top-level nodes as children of its argument. Build indices follow registration order.
  static void Register(std::string name, std::function<void(Node& scene)> build);
  static bool Exists(std::string_view name);

  /// Loads run in the order they were asked for. Null for a scene that does not exist.
  static std::shared_ptr<SceneLoad> Load(std::string_view name);
  static std::shared_ptr<SceneLoad> Load(int buildIndex);
  /// Raised with the scene's name.
  static Event<const std::string&>& Loaded();

  static const std::string& Name();
  /// Rises with every activation, so it tells two runs of one scene apart.
  static int Serial();

  // Searches cover the scene and the nodes kept across scenes. They walk the whole tree: keep what they find.

  template <class T>
  static Ref<T> Find(Search search = Search::Active) {
    return Top().FindInChildren<T>(search);
  }
  template <class T>
  static std::vector<Ref<T>> FindAll(Search search = Search::Active) {
    return Top().FindAllInChildren<T>(search);
  }
  /// The first active node of that name.
  static Ref<Node> FindNode(std::string_view name);
  /// The active nodes with that tag.
  static std::vector<Ref<Node>> FindTagged(std::string_view tag);

 private:
  static Node& Top();
};

}  // namespace tavix
