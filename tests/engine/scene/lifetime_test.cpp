/*
 * Exercises node and component life cycles, scene loads, events, poses and resources through the
 * engine's own interface. In the life cycle tests, Probe components write a line to the shared
 * journal from their callbacks, the test moves the loop on by whole frames, and Happened hands the
 * lines back while emptying the journal. Each expectation therefore covers just what came after
 * the previous call to Happened, so where those calls stand matters as much as the lines they
 * return.
 */
#include <gmock/gmock.h>

#include "platform/resources.h"
#include "platform/scene.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by all probes and longer-lived than any one test, which is why the fixture's constructor
// clears it.
std::vector<std::string> journal;

/// What has happened since it was last asked.
std::vector<std::string> Happened() { return std::exchange(journal, {}); }

class Probe : public Component {
 public:
  int order = 0;
  // Off by default, so that tests of waking and destroying don't find their lists filled with an
  // entry per frame.
  bool notesFrames = false;
  std::function<void()> onWake, onUpdate;

 private:
  void Note(std::string_view what) const { journal.push_back(fmt::format("{} {}", node.name, what)); }

  int Order() const override { return order; }
  void OnWake() override {
    // Written before the callback runs, so nodes made inside onWake are journalled after the node
    // that made them.
    Note("wake");
    if (onWake) onWake();
  }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPhysicsStep() override {
    if (notesFrames) Note("step");
  }
  void OnUpdate() override {
    if (notesFrames) Note("update");
    if (onUpdate) onUpdate();
  }
  void OnLateUpdate() override {
    if (notesFrames) Note("late");
  }
};

struct Lifetime : SceneTest {
  Lifetime() { journal.clear(); }
};

TEST_F(Lifetime, ATemplateIsBuiltWholeThenWakesParentFirst) {
  const Template recipe("parent", [](Node& node) {
    // Runs when the parent wakes, and finds the child already there and active: the whole tree is
    // built before anything wakes.
    node.Add<Probe>().onWake = [&node] { EXPECT_TRUE(node.FindChild("child")->IsActive()); };
    node.AddChild("child").Add<Probe>();
    Node& hidden = node.AddChild("hidden");
    hidden.Add<Probe>();
    // Switched off while the recipe is still building, so this probe never wakes and is missing
    // from all the lists below.
    hidden.SetActive(false);
    EXPECT_THAT(Happened(), IsEmpty());
  });
  const Ref<Node> copy = recipe.Create();
  EXPECT_THAT(Happened(), ElementsAre("parent wake", "parent enable", "child wake", "child enable"));
  // Two frames but one start for each node: starting isn't repeated.
  RunFrames(2);
  EXPECT_THAT(Happened(), ElementsAre("parent start", "child start"));

  copy->SetActive(true);
  EXPECT_THAT(Happened(), IsEmpty());
  // Off and on again before the next frame: disable and enable are told at once or by that frame,
  // but neither wake nor start comes a second time.
  copy->SetActive(false);
  copy->SetActive(true);
  RunFrames();
  EXPECT_THAT(Happened(), ElementsAre("parent disable", "child disable", "parent enable", "child enable"));

  // Destroy takes effect later, so the ref still holds until a frame has run; DestroyNow, used
  // further down, doesn't wait.
  copy->Destroy();
  EXPECT_TRUE(copy);
  RunFrames();
  EXPECT_FALSE(copy);
  EXPECT_THAT(Happened(), ElementsAre("parent disable", "child disable", "parent destroy", "child destroy"));
}

TEST_F(Lifetime, AFrameRunsItsPhasesInComponentOrder) {
  // The node created first gets the higher order. Starts still follow creation, while step, update
  // and late follow order, with each phase finished for both nodes before the next begins.
  for (const auto& [name, order] : {std::pair{"second", 1}, {"first", -1}}) {
    auto& probe = Node::Create(name).Add<Probe>();
    probe.order = order;
    probe.notesFrames = true;
  }
  Happened();
  RunFrames();
  EXPECT_THAT(Happened(), ElementsAre("second start", "first start", "first step", "second step", "first update",
                                      "second update", "first late", "second late"));
  // With the frame above this makes 30 frames, or one simulated second. At 50 physics steps a
  // second, one step fell in the first frame and 49 are left for these.
  RunFrames(29);
  EXPECT_EQ(std::ranges::count(Happened(), "first step"), 49);
}

TEST_F(Lifetime, FollowingAnAbsentRefIsAnErrorThatSparesTheFrame) {
  const Ref<Node> gone = Node::Create("gone");
  gone->DestroyNow();
  // Created straight after the destruction, so a ref that merely looked at a reused place would
  // find this node and wrongly read as present.
  Node::Create("takes the slot");
  EXPECT_FALSE(gone);

  // The error ends this callback alone: the update of "next", in the same frame, must still run.
  Node::Create("careless").Add<Probe>().onUpdate = [gone] { gone->SetActive(true); };
  bool reached = false;
  Node::Create("next").Add<Probe>().onUpdate = [&] { reached = true; };
  ExpectLoggedErrors(1);
  RunFrames();
  EXPECT_TRUE(reached);
}

TEST_F(Lifetime, AHeldLoadLeavesTheOldSceneRunningEvenAtTimeScaleZero) {
  Scene::Register("Next", [](Node& scene) {
    // Creates a node in the middle of waking. That node wakes and is enabled before "new" itself
    // gets its enable, as the list below shows.
    scene.AddChild("new").Add<Probe>().onWake = [] { Node::Create("added").Add<Probe>(); };
  });
  Scene::Loaded().Subscribe(owner, [](const std::string& name) { journal.push_back(name + " loaded"); });
  const Ref<Node> old = Node::Create("old").Add<Probe>().node, kept = Node::Create("kept");
  kept->KeepAcrossScenes();
  Time::SetScale(0);

  EXPECT_EQ(Scene::Load("Nowhere"), nullptr);
  const auto load = Scene::Load("Next");
  RunFrames();
  // One frame after Load the scenes have not yet been swapped, so the load can still be held back
  // here.
  load->held = true;
  RunFrames(5);
  EXPECT_EQ(load->progress, SceneLoad::ReadyProgress);
  EXPECT_TRUE(old);
  // Just the old scene's probe is found: while the load is held, nothing of the next scene turns
  // up, even in a search for all.
  EXPECT_EQ(Scene::FindAll<Probe>(Search::All).size(), 1u);

  Happened();
  load->held = false;
  RunFrames();
  // The old scene is torn down before the new one wakes, and the loaded event comes between the
  // last enable and the first start.
  EXPECT_THAT(Happened(), ElementsAre("old disable", "old destroy", "new wake", "added wake", "added enable",
                                      "new enable", "Next loaded", "new start", "added start"));
  EXPECT_TRUE(load->done && kept);
  EXPECT_EQ(Scene::Name(), "Next");
}

TEST_F(Lifetime, AnEventCallsASnapshotAndMayDestroyItsOwnHolder) {
  struct Bell : Component {
    Event<int> rung;
  };
  auto& bell = Node::Create("bell").Add<Bell>();
  bell.rung.Subscribe(owner, [&](int depth) {
    journal.push_back(fmt::format("first {}", depth));
    // Raises the event again from inside its own handler. The inner round clears the list and
    // destroys the bell, yet "last" still runs in both rounds from their snapshots. The handler
    // held by the bell is skipped in both, because its holder is gone.
    if (depth == 0) return bell.rung.Raise(1);
    bell.rung.Clear();
    bell.node.DestroyNow();
  });
  bell.rung.Subscribe(bell, [](int) { journal.push_back("the dead bell's"); });
  bell.rung.Subscribe(owner, [](int depth) { journal.push_back(fmt::format("last {}", depth)); });
  bell.rung.Raise(0);
  EXPECT_THAT(Happened(), ElementsAre("first 0", "first 1", "last 1", "last 0"));
}

TEST_F(Lifetime, ReparentingKeepsTheWorldPose) {
  Node& parent = Node::Create("parent");
  parent.SetPose({1, 2, 3}, Euler(0, 90, 0));
  parent.SetLocalScale(Vec3(2));
  Node& child = parent.AddChild("child", {0, 0, 1});
  // The local offset (0, 0, 1) is doubled by the scale, turned onto the x axis by the 90 degree
  // yaw, then moved by (1, 2, 3), which gives (3, 2, 3).
  EXPECT_LT(Distance(child.Position(), {3, 2, 3}), 1e-5f);

  const auto version = child.PoseVersion();
  parent.SetPosition({});
  // A child's version changes when its parent moves, although nothing was set on the child itself.
  EXPECT_NE(child.PoseVersion(), version);
  child.SetParent(nullptr);
  EXPECT_FALSE(child.Parent());
  // Without a parent, local and world are the same, so the offset and the scale that came from the
  // parent are now the child's own.
  EXPECT_LT(Distance(child.LocalPosition(), {2, 0, 0}), 1e-5f);
  EXPECT_EQ(child.LocalScale(), Vec3(2));
}

TEST_F(Lifetime, AResourceIsMadeOnceAndOnlyAsItsOwnType) {
  int made = 0;
  Resources::Register<int>("Numbers/One", [&] { return std::make_shared<int>(++made); });
  EXPECT_EQ(made, 0);
  // Compares pointers, not numbers: both loads must share the one object, and the maker first runs
  // on demand.
  EXPECT_EQ(Resources::Load<int>("Numbers/One"), Resources::Load<int>("Numbers/One"));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Resources::Load<float>("Numbers/One"), nullptr);
  EXPECT_FALSE(Resources::LoadTemplate("../settings.toml"));
}

}  // namespace
}  // namespace tavix
