/*
 * Holds the registered scenes and takes queued loads through two stages: build into a dormant
 * node, then activate in place of the running scene. Scene::Load only queues; the loop calls
 * AdvanceSceneLoads once a frame, which moves the front load one stage on. Loads are therefore
 * finished in the order they were asked for. The node searches walk the tree afresh on each call.
 */
#include "platform/scene.h"

#include <deque>

#include "engine/scene/frame_clock.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/stage.h"
#include "platform/resources.h"

namespace tavix {

using engine::Stage;

namespace {

struct Definition {
  std::string name;
  std::function<void(Node&)> build;
};

struct PendingLoad {
  std::shared_ptr<SceneLoad> load;
  std::function<void(Node&)> build;
  // Null until the first stage has run, which is how AdvanceSceneLoads() tells the stages apart.
  Ref<Node> built;
};

// A scene's place in this list is its build index, so entries must keep their order.
std::vector<Definition> definitions;
std::deque<PendingLoad> pendingLoads;
std::string runningName;
int serial = 0;

auto DefinitionOf(std::string_view name) { return std::ranges::find(definitions, name, &Definition::name); }

// The order matters. The old scene is gone and the name, serial and load time are new before
// anything wakes, so waking components see the new scene's values. The load is marked done before
// Loaded is raised, and its listeners run before the components start.
void Activate(PendingLoad pending) {
  Stage& stage = Stage::Get();
  stage.ReplaceScene(*pending.built);
  stage.FreeDestroyed();
  runningName = pending.load->name;
  ++serial;
  engine::frameClock.sceneLoadedAt = engine::frameClock.now;

  stage.Wake(*pending.built);
  pending.load->progress = 1;
  pending.load->done = true;
  Scene::Loaded().Raise(pending.load->name);
  stage.RunStarts();
  // Comes last, when the old scene has been freed and the new one has had its chance to take up
  // what it needs.
  Resources::ReleaseUnused();
}

template <class Matches>
void Collect(const Node& parent, Matches matches, std::vector<Ref<Node>>& found) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    Node& child = parent.Child(i);
    // An inactive node hides everything below it from the search.
    if (!child.IsActive()) continue;
    if (matches(child)) found.emplace_back(child);
    Collect(child, matches, found);
  }
}

template <class Matches>
std::vector<Ref<Node>> ActiveNodes(Matches matches) {
  std::vector<Ref<Node>> found;
  // Begins below the holders, which are therefore never found themselves.
  for (const Ref<Node>& holder : Stage::Get().Top().Children()) Collect(*holder, matches, found);
  return found;
}

}  // namespace

void engine::AdvanceSceneLoads() {
  if (pendingLoads.empty()) return;
  // Building may queue further loads: a deque keeps references to its elements valid when it grows
  // at the end.
  PendingLoad& next = pendingLoads.front();
  if (!next.built) {
    next.built = Stage::AddDormant(Stage::Get().Top(), "");
    Guarded([&] { next.build(*next.built); });
    next.load->progress = SceneLoad::ReadyProgress;
  } else if (!next.load->held) {
    PendingLoad ready = std::move(next);
    // Off the queue before it is activated, so an exception on the way cannot activate it a second
    // time.
    pendingLoads.pop_front();
    Activate(std::move(ready));
  }
}

// The serial is left to count on, so its numbers are not used again by a later loop.
void engine::ResetScenes() {
  pendingLoads.clear();
  runningName.clear();
}

void Scene::Register(std::string name, std::function<void(Node&)> build) {
  if (Exists(name)) {
    // Replaced in place, so the build index stays the same.
    DefinitionOf(name)->build = std::move(build);
  } else {
    definitions.push_back({std::move(name), std::move(build)});
  }
}

bool Scene::Exists(std::string_view name) { return DefinitionOf(name) != definitions.end(); }

std::shared_ptr<SceneLoad> Scene::Load(std::string_view name) {
  // An unknown name gives the end of the list, whose index equals its size; the range check in the
  // other Load() turns that into null.
  return Load(static_cast<int>(DefinitionOf(name) - definitions.begin()));
}

std::shared_ptr<SceneLoad> Scene::Load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= std::ssize(definitions)) return nullptr;
  const Definition& definition = definitions[buildIndex];
  // The build function is copied, so registering the scene anew does not affect a load already
  // queued.
  pendingLoads.push_back({std::make_shared<SceneLoad>(SceneLoad{definition.name}), definition.build});
  return pendingLoads.back().load;
}

Event<const std::string&>& Scene::Loaded() {
  static Event<const std::string&> loaded;
  return loaded;
}

const std::string& Scene::Name() { return runningName; }
int Scene::Serial() { return serial; }
Node& Scene::Top() { return Stage::Get().Top(); }

// Gathers every match before it takes the first in tree order, so each call costs a walk through
// all active nodes.
Ref<Node> Scene::FindNode(std::string_view name) {
  const auto found = ActiveNodes([name](const Node& node) { return node.name == name; });
  return found.empty() ? nullptr : found.front();
}

std::vector<Ref<Node>> Scene::FindTagged(std::string_view tag) {
  return ActiveNodes([tag](const Node& node) { return node.tag == tag; });
}

}  // namespace tavix
