/*
 * Drives the widgets as a player would: pointer, key and text events go into the input feed, a
 * frame is run, and the tests read what the widgets reported or where they were laid out. The
 * fixture's helpers run a frame after each event, so a drag takes four frames. Buttons made by
 * PutButton append to one shared string, which Heard returns and empties, so each check sees just
 * the events since the last. Layout tests need no frames and read the rectangles directly.
 */
#include "platform/widgets.h"

#include <gmock/gmock.h>

#include "engine/input/feed.h"
#include "engine/ui/inspect.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using testing::ElementsAre;

class Widgets : public SceneTest {
 protected:
  // The members below are initialised before this body runs, so the input feed joins the loop
  // ahead of the UI system.
  Widgets() { loop.Add<engine::UiSystem>(); }
  // The screen size isn't part of the fixture, so a test that changes it would otherwise pass its
  // window on to the next one.
  ~Widgets() override { engine::SetScreenSize(1280, 720); }

  /// From the bottom left of its parent.
  template <class T>
  static T& Put(Node& parent, Vec2 position = {100, 100}, Vec2 size = {200, 100}) {
    T& widget = parent.AddChild("widget").Add<T>();
    // With the default arguments the widget spans (100, 100) to (300, 200), which is why the
    // default point of Tap lands inside it.
    widget.rect.Place({0, 0}, position, size);
    return widget;
  }
  /// Writes its events to `heard`.
  Button& PutButton(Node& parent, Vec2 position = {100, 100}) {
    Button& button = Put<Button>(parent, position);
    // These handlers are subscribed first, so they have already written to the string when a
    // test's own handler destroys the button.
    button.onPress.Subscribe(owner, [this](const Pointer&) { heard += "press "; });
    button.onRelease.Subscribe(owner, [this](const Pointer&) { heard += "release "; });
    button.onClick.Subscribe(owner, [this] { heard += "click "; });
    return button;
  }
  std::string Heard() { return std::exchange(heard, ""); }

  void MoveTo(Vec2 point) { input.MovePointer(point), RunFrames(); }
  void Touch(bool down) { input.PressPointer(down), RunFrames(); }
  // The pointer arrives a frame before it is pressed and is released a frame after its move, so
  // each stage is seen by the widgets on its own.
  void Drag(Vec2 from, Vec2 to) { MoveTo(from), Touch(true), MoveTo(to), Touch(false); }
  void Tap(Vec2 point = {150, 150}) { Drag(point, point); }
  void Hold(Key key, bool down) { input.PressKey(key, down), RunFrames(); }
  void Strike(Key key) { Hold(key, true), Hold(key, false); }
  void Type(std::string text) { input.TypeText(std::move(text)), RunFrames(); }

  engine::InputFeed& input = loop.Add<engine::InputFeed>();
  Node& screen = Node::Create("screen").Add<Canvas>().node;
  std::string heard;
};

TEST_F(Widgets, AnchorsFollowTheWindowsShapeAndScale) {
  UiRect& corner = Put<Image>(screen).rect;
  corner.Place({1, 1}, {-10, -10}, {100, 50});
  engine::SetScreenSize(2560, 1920);
  // The width gives a scale of 2 and the height 2.67. The smaller is used, so the canvas keeps its
  // 1280 units of width and gains height.
  EXPECT_EQ(screen.Get<UiRect>().Size(), Vec2(1280, 960));
  // The top right corner is 10 units in from (1280, 960), so (1270, 950), which at scale 2 is
  // (2540, 1900). The size doubles as well.
  EXPECT_EQ(corner.WindowRect(), (Rect{{2340, 1800}, {2540, 1900}}));
  corner.SetWindowPosition({300, 400});
  // The point that is moved is the one the rect was anchored by, here its top right corner.
  EXPECT_EQ(corner.WindowRect().max, Vec2(300, 400));
}

TEST_F(Widgets, ACanvasMatchesTheWindowsWidthItsHeightOrBetweenOnAScaleOfPowersOfTwo) {
  Canvas& canvas = screen.Get<Canvas>();
  engine::SetScreenSize(1024, 768);
  // Against 1280 by 720 the width ratio is 0.8 and the height ratio 1.067. A match of -1 takes the
  // smaller, 0 the width and 1 the height. Halfway is the mean of their logarithms, the root of
  // 0.8 * 1.067 = 0.924, not the plain average of 0.933.
  const std::pair<float, float> scales[] = {{-1, 0.8f}, {0, 0.8f}, {1, 768.f / 720}, {0.5f, 0.9237604f}};
  for (const auto& [match, scale] : scales) {
    canvas.matchWidthOrHeight = match;
    EXPECT_FLOAT_EQ(canvas.Scale(), scale) << match;
  }
  engine::SetScreenSize(2560, 1080);
  canvas.matchWidthOrHeight = -1;
  EXPECT_FLOAT_EQ(canvas.Scale(), 1.5f) << "the reference just fits";
  canvas.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(canvas.Scale(), 2);
  // Matching the width lets the height fall below the reference: 1080 / 2 = 540.
  EXPECT_EQ(screen.Get<UiRect>().Size(), Vec2(1280, 540));
}

TEST_F(Widgets, RowsShareOutRoomSkipTheHiddenAndMirror) {
  auto& row = Put<StackLayout>(screen, {0, 0}, {400, 60});
  row.horizontal = true;
  row.spacing = 10;
  row.padding = Insets::All(5);
  UiRect& fixed = Put<Image>(row.node, {}, {100, 20}).rect;
  Put<Image>(row.node).node.SetActive(false);
  UiRect& rest = Put<Image>(row.node, {}, {}).rect;
  rest.grow = 1;
  // Starts after the padding of 5 and hangs from the top: 60 - 5 = 55.
  EXPECT_EQ(fixed.WindowRect(), (Rect{{5, 35}, {105, 55}}));
  // The hidden image takes neither room nor spacing, so this one begins at 105 + 10 = 115 and
  // grows to the padding at 395.
  EXPECT_EQ(rest.WindowRect(), (Rect{{115, 5}, {395, 55}}));
  row.rect.direction = Direction::RightToLeft;
  EXPECT_EQ(fixed.WindowRect(), (Rect{{295, 35}, {395, 55}}));
}

TEST_F(Widgets, AColumnFitsWrappedTextAndAGrid) {
  auto& column = Put<StackLayout>(screen, {0, 0}, {110, 0});
  column.rect.fitHeight = true;
  Text& text = Put<Text>(column.node, {}, {});
  text.text = "several lengthy phrases";
  text.style = {.size = 20, .wrap = true};
  auto& grid = Put<GridLayout>(column.node, {}, {});
  grid.cellSize = {50, 30};
  grid.spacing = {10, 10};
  text.rect.fitHeight = grid.rect.fitHeight = true;
  for (int i = 0; i < 3; ++i) Put<Image>(grid.node);
  // The text wraps to three lines of 25. Two cells and their gap, 50 + 10 + 50, just fill the
  // width of 110, so three cells need two rows: 30 + 10 + 30 = 70.
  EXPECT_EQ(column.rect.Size().y, 3 * 25 + 70);
}

TEST_F(Widgets, ATouchGoesToTheTopmostThingThatTakesIt) {
  PutButton(screen);
  Tap();
  EXPECT_EQ(Heard(), "press release click ");
  // Let go outside the button: it is released but not clicked.
  Drag({150, 150}, {600, 600});
  EXPECT_EQ(Heard(), "press release ");

  Canvas& above = Node::Create("above").Add<Canvas>();
  // Lies over the button on a canvas of equal sort order that was created later, and so it gets
  // the touch first.
  Image& cover = Put<Image>(above.node);
  CanvasGroup& group = cover.node.Add<CanvasGroup>();
  group.alpha = 0;
  // Taps afresh each time and empties the string, so no answer carries over into the next check.
  const auto reaches = [&] { return Tap(), !Heard().empty(); };
  EXPECT_FALSE(reaches()) << "clear, but there";
  // A group with an alpha of 0 hides the cover from this list, although it still blocks touches.
  EXPECT_EQ(engine::VisibleWidgets().size(), 1u);
  above.sortOrder = -1;
  EXPECT_TRUE(reaches());
  above.sortOrder = 1;
  above.SetEnabled(false);
  EXPECT_TRUE(reaches());
  above.SetEnabled(true);
  group.blocksPointer = false;
  EXPECT_TRUE(reaches());
  screen.Add<CanvasGroup>().interactable = false;
  EXPECT_FALSE(reaches());
  // The button no longer answers, but it still counts as UI under the pointer.
  EXPECT_TRUE(IsPointerOverUi());
}

TEST_F(Widgets, AControlMayGoInTheMiddleOfItsOwnEvent) {
  Button& clicked = PutButton(screen);
  clicked.onClick.Subscribe(owner, [&] { clicked.node.DestroyNow(); });
  Tap();
  EXPECT_EQ(Heard(), "press release click ");

  Button& pressed = PutButton(screen);
  pressed.inputButton = "Jump";
  pressed.onPress.Subscribe(owner, [&](const Pointer&) { pressed.node.DestroyNow(); });
  Tap();
  // Destroying a button while it is pressed still gives its release, and lets go of the input
  // button it held down, but no click follows.
  EXPECT_EQ(Heard(), "press release ");
  EXPECT_FALSE(Input::IsButtonHeld("Jump"));
}

TEST_F(Widgets, KeysPressAControlUnlessItIsVeiled) {
  PutButton(screen).keys = {Key::W, Key::Up};
  // The second key clicks without a new press, and releasing the first does nothing while the
  // other is still down.
  Hold(Key::W, true), Hold(Key::Up, true), Hold(Key::W, false);
  EXPECT_EQ(Heard(), "press click click ");
  Hold(Key::Up, false);
  EXPECT_EQ(Heard(), "release ");
  // Added last, so it covers the button, and a covered button must not answer its keys.
  screen.AddChild("veil").Add<Image>();
  Strike(Key::W);
  EXPECT_EQ(Heard(), "");
}

TEST_F(Widgets, ASliderReportsChangesButNotANewRange) {
  Slider& slider = Put<Slider>(screen);
  std::vector<float> values;
  slider.onChanged.Subscribe(owner, [&](float value) { values.push_back(value); });
  slider.SetRange(10, 20);
  // Silent, so the new range had already brought the value to 10 without reporting it.
  slider.SetValue(10);
  slider.SetValue(12);
  // The slider spans 100 to 300, so 200 is its middle and gives 15. At 900 the value stops at the
  // end of the range, 20.
  Drag({200, 150}, {900, 0});
  EXPECT_THAT(values, ElementsAre(12, 15, 20));
}

TEST_F(Widgets, AColourPickerGivesBackTheExactColourAndKeepsTheLastAlpha) {
  ColorPicker& picker = Put<ColorPicker>(screen);
  // Hides the fixture's string of the same name within this test.
  std::vector<Color> heard;
  picker.onChanged.Subscribe(owner, [&](Color color) { heard.push_back(color); });
  // Greys, pure hues, near-black and colours whose hue lands between bytes.
  for (const std::uint32_t rgb :
       {0x000000u, 0x010101u, 0x7F7F7Fu, 0x808080u, 0xFEFEFEu, 0xFFFFFFu, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u,
        0x00FFFFu, 0xFF00FFu, 0x010000u, 0x000102u, 0x123456u, 0xF26522u, 0x3DDC84u, 0xC8102Eu, 0x0A0B0Cu}) {
    const Color color = Color::Hex(rgb, 0.66f);
    picker.SetValue(color);
    // Exact equality, so the value may not drift on its way through hue, saturation and value.
    EXPECT_EQ(picker.Value(), color) << std::hex << rgb;
    // 0.66 * 255 is 168.3, which becomes 168.
    EXPECT_EQ(Color32(picker.Value()).a, 168) << std::hex << rgb;
  }
  EXPECT_EQ(heard.size(), 19u);
  picker.SetValue(picker.Value());
  EXPECT_EQ(heard.size(), 19u) << "an unchanged colour raises nothing";

  // A finger at the top right of the square gives full saturation and value, and keeps the alpha last given.
  picker.SetValue(Color::Hex(0x400000, 0.25f));
  Drag({150, 150}, {400, 400});
  EXPECT_EQ(picker.Value(), Color(1, 0, 0, 0.25f));
  picker.SetValue(Colors::Clear);
  Drag({150, 150}, {400, 400});
  // An alpha of 0 is kept too: the drag changes the colour but doesn't make it visible.
  EXPECT_EQ(picker.Value().a, 0);
  EXPECT_EQ(picker.Hsv().z, 1);
  EXPECT_EQ(heard.back(), picker.Value());
}

TEST_F(Widgets, AFieldTakesTheKeysEditsCodePointsAndKeepsItsLimit) {
  TextField& field = Put<TextField>(screen);
  field.label = field.node.AddChild("label").Add<Text>();
  field.characterLimit = 4;
  field.onChanged.Subscribe(owner, [&](const std::string& value) { heard += value + ' '; });
  field.onSubmit.Subscribe(owner, [&](const std::string&) { heard += "submit"; });
  PutButton(screen, {500, 500}).keys = {Key::W};

  // The field has the keys now, so W doesn't press the button. Of the five letters typed the limit
  // keeps four, counted in code points and not in bytes.
  Tap(), Strike(Key::W), Type("سلامة");
  // The label shows the converted text, while onChanged hands out the text in typed order.
  EXPECT_EQ(field.label->text, Arabic::ToDisplay("سلام"));
  // Home puts the caret before the first letter, so the new one goes to the front. Enter submits
  // and gives up the keys, so the final x is lost.
  Strike(Key::Backspace), Strike(Key::Home), Type("و"), Strike(Key::Enter), Type("x");
  EXPECT_EQ(Heard(), "سلام سلا وسلا submit");

  field.masked = true;
  field.SetValue("ab");
  EXPECT_EQ(field.label->text, "••");
  Tap();
  // Destroyed while it has the focus: the keys must be free again, so W now reaches the button.
  field.node.DestroyNow();
  Strike(Key::W);
  EXPECT_EQ(Heard(), "ab press click release ");
}

TEST_F(Widgets, ABoxThatOpensOnTopGivesItsFirstFieldTheKeysAndEscapeStillAnswersIt) {
  Button& behind = PutButton(screen, {500, 500});
  behind.keys = {Key::Escape};
  Node& box = screen.AddChild("box");
  // Switched off before its fields are added, so that it opens complete, as a box does in play.
  box.SetActive(false);
  box.Add<Image>();  // Fills the window, as a box's veil does.
  TextField& name = Put<TextField>(box, {100, 300});
  Put<TextField>(box, {100, 100});
  Button& close = Put<Button>(box, {400, 100});
  close.keys = {Key::Escape};
  close.onClick.Subscribe(owner, [&] { heard += "close "; });

  box.SetActive(true), RunFrames();
  EXPECT_TRUE(name.HasFocus());
  Type("Ali");
  EXPECT_EQ(name.Value(), "Ali");
  Strike(Key::Escape);
  // Escape leaves the field and presses the box's own button in one stroke. The button behind has
  // the same key, but the box covers it.
  EXPECT_EQ(Heard(), "close ");
  EXPECT_FALSE(name.HasFocus());

  // Once the player has left the field, it stays left until the box opens again.
  RunFrames(10);
  EXPECT_FALSE(name.HasFocus());
  box.SetActive(false), RunFrames(), box.SetActive(true), RunFrames();
  EXPECT_TRUE(name.HasFocus());
  // A search bar that leaves Return to the button beside it waits for a click.
  name.SetFocus(false);
  name.focusesOnOpen = false;
  box.SetActive(false), RunFrames(), box.SetActive(true), RunFrames(10);
  EXPECT_FALSE(name.HasFocus());

  // A screen whose controls answer keys of their own keeps them: its field waits for a click.
  box.SetActive(false), RunFrames();
  TextField& chat = Put<TextField>(screen, {100, 300});
  PutButton(screen, {700, 500}).keys = {Key::W};
  RunFrames(10);
  EXPECT_FALSE(chat.HasFocus());
  Strike(Key::W);
  EXPECT_EQ(Heard(), "press click release ");
}

TEST_F(Widgets, DraggingAListScrollsItInsteadOfClicking) {
  auto& scroll = Put<ScrollView>(screen, {0, 0}, {400, 300});
  scroll.node.Add<Mask>();
  // The content is 600 high in a view of 300 and starts 300 below it, so the two tops line up. The
  // button at height 400 is therefore seen at 100, under the drag's start.
  scroll.content = Put<Image>(scroll.node, {0, -300}, {400, 600}).rect;
  PutButton(scroll.content->node, {100, 400});
  PutButton(scroll.content->node, {100, 500}).node.name = "first";
  Drag({150, 150}, {150, 225});
  // The movement turned the touch into a scroll, so the button is released without a click.
  EXPECT_EQ(Heard(), "press release ");
  // The drag moves 75 of the 300 units that can be scrolled, a quarter of the way down from 1. The
  // tolerance leaves room for further motion.
  EXPECT_NEAR(scroll.Position().y, 0.7f, 0.06f);
  // The upper button has been carried across the view's top edge at 300, so without the mask it
  // would be found here.
  EXPECT_FALSE(engine::WidgetAt({150, 320})) << "masked away";
  // Time for any motion left over from the drag to end before a position is set.
  RunSeconds(3);
  scroll.SetVerticalPosition(0);
  EXPECT_NEAR(scroll.content->WindowRect().min.y, 0, 0.01f);
}

TEST_F(Widgets, AJoystickReportsEachFrameOffCentreAndOnceOnRelease) {
  Joystick& stick = Put<Joystick>(screen, {100, 100}, {200, 200});
  stick.axisX = "Horizontal";
  std::vector<float> xs;
  stick.onMove.Subscribe(owner, [&](Vec2 value) { xs.push_back(value.x); });
  // The centre is (200, 200) and the reach 100, so 250 gives 0.5, reported again in a frame
  // without movement. At 900 the value is held at 1.
  MoveTo({250, 200}), Touch(true), RunFrames(), MoveTo({900, 200});
  EXPECT_EQ(Input::Axis("Horizontal"), 1);
  // Release reports one 0, and the frames after it report nothing.
  Touch(false), RunFrames(3);
  EXPECT_THAT(xs, ElementsAre(0.5f, 0.5f, 1, 0));
}

TEST_F(Widgets, PadsGiveTheFramesTravelAndSwipesTheirDirection) {
  std::vector<Vec2> moves;
  std::vector<Swipe> swipes;
  screen.AddChild("pad").Add<DragPad>().onMove.Subscribe(owner, [&](Vec2 value) { moves.push_back(value); });
  screen.Add<SwipeDetector>().onSwipe.Subscribe(owner, [&](Swipe swipe) { swipes.push_back(swipe); });
  // Pad and detector both follow the same touch. Each drag gives the pad its travel for the frame
  // and then a zero on release. The second drag, 5 units long, is too short to be a swipe.
  Drag({500, 300}, {300, 320}), Drag({500, 300}, {505, 300});
  EXPECT_THAT(moves, ElementsAre(Vec2(-200, 20), Vec2(0), Vec2(5, 0), Vec2(0)));
  EXPECT_THAT(swipes, ElementsAre(Swipe::Left));
}

}  // namespace
}  // namespace tavix
