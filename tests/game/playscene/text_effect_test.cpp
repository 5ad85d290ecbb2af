// The centre text: its band opens behind the words, the arrows fly apart, and it hides itself when it has played.
#include "game/playscene/hud/text_effect.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

class CentreText : public SceneTest {};

TEST_F(CentreText, OpensItsBandSendsTheArrowsApartAndHidesWhenDone) {
  Node& hud = Node::Create("hud");
  Component& owner = hud.Add<UiRect>();
  Node& root = hud.AddChild("TextEffect");
  root.Add<UiRect>();
  Node& bar = root.AddChild("bar");
  bar.Add<UiRect>();
  Image& flash = bar.AddChild("flash").Add<Image>();
  Text& words = root.AddChild("main").Add<Text>();
  Image& left = root.AddChild("leftArrow").Add<Image>();
  Image& right = root.AddChild("rightArrow").Add<Image>();
  // Hidden beforehand, as it is between two texts, so that Play has to switch it on itself.
  root.SetActive(false);

  TextEffect::Of(root).Play(owner, "Drift Mode", Color{0.699f, 0.9254f, 1, 1});
  EXPECT_TRUE(root.IsActiveSelf());
  EXPECT_EQ(words.text, "Drift Mode");
  // No frame has run since Play, so these are the opening values: a thin band and a flash at its
  // brightest in this test.
  EXPECT_NEAR(bar.LocalScale().y, 0.1f, 1e-4f);
  EXPECT_NEAR(flash.color.a, 0.415f, 1e-4f);

  // Late in the effect but before its end: the band is open, the flash nearly gone and the arrows
  // far apart, while the root must still be showing.
  RunSeconds(0.9f);
  EXPECT_GT(bar.LocalScale().y, 1.5f);
  EXPECT_LT(flash.color.a, 0.1f);
  EXPECT_LT(left.rect.position.x, -200);
  EXPECT_GT(right.rect.position.x, 200);
  EXPECT_TRUE(root.IsActiveSelf());

  // 1.4 seconds after the start everything is over, and the words have faded before the root is
  // switched off.
  RunSeconds(0.5f);
  EXPECT_FALSE(root.IsActiveSelf());
  EXPECT_NEAR(words.color.a, 0, 1e-4f);
}

TEST_F(CentreText, ANewerTextPlaysItsWholeTimeThoughTheOlderOneEndsMeanwhile) {
  Node& hud = Node::Create("hud");
  Component& owner = hud.Add<UiRect>();
  Node& root = hud.AddChild("TextEffect");
  root.Add<UiRect>();
  // This one has neither flash nor arrows; the effect has to play without them.
  root.AddChild("bar").Add<UiRect>();
  Text& words = root.AddChild("main").Add<Text>();
  const TextEffect effect = TextEffect::Of(root);

  effect.Play(owner, "Drive Mode", Colors::White);
  RunSeconds(0.6f);
  // Begins while the first is still running, on the same nodes. Whatever the first still has to do
  // at its end must not hide the root or fade the new words.
  effect.Play(owner, "Two Wheels ON", Colors::White);
  // 1.4 seconds after the first start, when the first text would have hidden the root, but just
  // 0.8 into the second.
  RunSeconds(0.8f);  // The first one's band has opened by now.
  EXPECT_TRUE(root.IsActiveSelf());
  EXPECT_EQ(words.text, "Two Wheels ON");
  EXPECT_GT(words.color.a, 0.5f);
  // Now the second has had its own 1.4 seconds, so it hides the root itself.
  RunSeconds(0.6f);
  EXPECT_FALSE(root.IsActiveSelf());
}

}  // namespace
}  // namespace tavix
