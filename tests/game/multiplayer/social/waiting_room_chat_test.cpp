/*
 * Checks the waiting room's chat: the colour of a sender's mark, the reading direction of a line,
 * and the panel's slide. The first two are plain functions; the slide needs a scene, because the
 * panel moves over several frames.
 */
#include "game/multiplayer/social/waiting_room_chat.h"

#include <gtest/gtest.h>

#include "platform/ui/rect.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

// Four colours repeat, so player 5 looks like player 1. Numbered marks are translucent (alpha
// 0.588), hence WithAlpha(1) before comparing with solid colours; the grey for numbers below 1 is
// opaque.
TEST(WaitingRoomChat, APlayersMarkTakesTheStripsColoursInTurnAndGreyForNoNumber) {
  const Color white = SenderColor(1), red = SenderColor(2), cyan = SenderColor(3), yellow = SenderColor(4);
  EXPECT_EQ(white.WithAlpha(1), Colors::White);
  EXPECT_EQ(red.WithAlpha(1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(cyan.WithAlpha(1), (Color{0, 1, 1, 1}));
  EXPECT_EQ(yellow.WithAlpha(1), (Color{1, 1, 0, 1}));
  EXPECT_FLOAT_EQ(red.a, 0.588f);
  EXPECT_EQ(SenderColor(5), white);
  for (const int none : {-1, 0, -7}) EXPECT_EQ(SenderColor(none), (Color{0.5f, 0.5f, 0.5f, 1})) << none;
}

// "abc سم" has three Latin letters against a space and two Arabic ones, a tie; "ab سم" loses by 2
// to 3. The empty line ties at zero.
TEST(WaitingRoomChat, ALineReadsLeftToRightWhenItsLatinLettersAreAtLeastAsMany) {
  EXPECT_TRUE(ReadsLeftToRight("good luck"));
  EXPECT_FALSE(ReadsLeftToRight("بالتوفيق"));
  // Digits, spaces and marks count among the others: a tie reads left to right.
  EXPECT_TRUE(ReadsLeftToRight("abc سم"));
  EXPECT_FALSE(ReadsLeftToRight("ab سم"));
  EXPECT_FALSE(ReadsLeftToRight("go 2024"));
  EXPECT_TRUE(ReadsLeftToRight(""));
}

struct WaitingRoomChatSlide : SceneTest {};

TEST_F(WaitingRoomChatSlide, TheSecondControlTucksThePanelAsideAndBringsItBackWithItsOwnState) {
  Node& panel = Node::Create("Chat");
  panel.Add<UiRect>();
  Chat& chat = panel.Add<Chat>();
  Node& arrow = panel.AddChild("Arrow");
  chat.arrow = arrow;
  RunFrames(1);
  // {showen after the press, local x, arrow's turn about the view axis}
  const struct {
    // The first press leaves the panel at 0, so tucking it away to -253 takes a second.
    bool showen;
    float x, degrees;
  } presses[] = {{true, 0, 0}, {false, -253, 180}, {true, 0, 0}};
  for (const auto& press : presses) {
    chat.Show();
    EXPECT_EQ(chat.showen, press.showen);
    RunSeconds(0.7f);
    EXPECT_NEAR(panel.LocalPosition().x, press.x, 0.01f);
    // Half a turn sends the x axis to -1 whether it is written as 180 or -180 degrees, so the axis
    // is compared and not the angle.
    const Vec3 turned = arrow.LocalRotation() * Vec3(1, 0, 0);
    EXPECT_NEAR(turned.x, press.degrees == 0 ? 1.f : -1.f, 0.01f);
  }
  EXPECT_FALSE(chat.shown) << "the first slide pair keeps its own state";
}

}  // namespace
}  // namespace tavix
