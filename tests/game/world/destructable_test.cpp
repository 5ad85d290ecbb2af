// The tools that lay props out, on a sign in a small scene.
#include "game/world/destructable.h"

#include "platform/collider.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class PropTools : public SceneTest {};

TEST_F(PropTools, ThePropToolsMoveThePropDownAndReplaceOrCrownItsPoles) {
  Node& prop = Node::Create("Sign");
  prop.SetPosition({5, 2, 5});
  Node& board = prop.AddChild("Board", {0, 2, 0});
  for (const Vec3 at : {Vec3(1, 0, 0), {-1, 0, 0}}) prop.AddChild("Pole", at).tag = "Poles";
  prop.Add<BoxCollider>().isTrigger = false;
  // Kinematic, so gravity cannot disturb the height measured below.
  prop.Add<Rigidbody>().isKinematic = true;
  auto& tools = prop.Add<Destructable>();
  RunFrames(1);
  const Vec3 boardAt = board.Position();
  tools.PositionCollider();
  // The prop sinks from 2 to 0.790322, and its children must be raised by as much to stay put in
  // the world: the board remains at height 4.
  EXPECT_NEAR(prop.Position().y, 2 - 1.209678f, 1e-4f);
  EXPECT_LT(Distance(board.Position(), boardAt), 1e-4f) << "its parts keep their places";

  tools.SetTriggers();
  EXPECT_TRUE(prop.Get<BoxCollider>().isTrigger);
  tools.RemoveTriggers();
  EXPECT_FALSE(prop.Get<BoxCollider>().isTrigger);
  EXPECT_EQ(Destructable::productV3({1, 2, 3}, {4, 5, 6}), Vec3(4, 10, 18));

  tools.newPole = Template("Lamp", [](Node& lamp) { lamp.name = "Lamp"; });
  tools.AddPoleLights();
  RunFrames(1);
  int crowned = 0;
  // Lamps are looked for under the poles, since crowning keeps the poles and their tag.
  for (const Ref<Node>& pole : Scene::FindTagged("Poles")) crowned += pole->FindChild("Lamp") != nullptr;
  EXPECT_EQ(crowned, 2);
  tools.ReplacePoles();
  RunFrames(1);
  EXPECT_TRUE(Scene::FindTagged("Poles").empty()) << "replaced";
  int lamps = 0;
  // Only direct children of the prop are counted. The lamps that crowned the old poles hung one
  // level lower, so these two can only be the replacements.
  for (const Ref<Node>& child : prop.Children()) lamps += child->name == "Lamp";
  EXPECT_EQ(lamps, 2);
}

}  // namespace
}  // namespace tavix
