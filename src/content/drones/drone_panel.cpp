/*
 * Builds the drone's camera and its flight panel, and ties them to the dashboard. BuildDronePanel
 * makes one DroneControl and fills in its references: BuildOverlay gives it the viewfinder and the
 * two gauges, Stick the joysticks. Drags, sticks and the back button then act on that control,
 * while the launch button acts on the dashboard. Camera and panel are switched off once everything
 * is in place.
 */
#include "content/drones/drone_panel.h"

#include "game/drone/drone_camera.h"
#include "game/drone/drone_control.h"
#include "game/playscene/hud/car_dashboard.h"
#include "platform/camera.h"
#include "platform/widgets.h"

namespace tavix::content {
namespace {

using namespace ui;

/// A caption over the world below: light, with a dark edge, so that it reads over a bright sky as over a night one.
void OverTheWorld(const Piece<Text>& caption) {
  caption->align = Align::Center;
  caption->outline = 2;
  caption->outlineColor = Theme::Panel.WithAlpha(0.8f);
}

/// A needle that turns about its foot, over a scale of ticks from `from` to `to` degrees.
Ref<UiRect> Gauge(const Parent& holder, const char* name, float from, float to) {
  // Nine ticks, with a long one at both ends and in the middle. From -60 to 60 they stand 15
  // degrees apart. Each mark sits 104 above the foot of an arm that is itself turned, which lays
  // the marks along an arc.
  const Box gauge = holder.Group(name);
  for (int tick = 0; tick <= 8; ++tick) {
    const float angle = Lerp(from, to, static_cast<float>(tick) / 8);
    Node& arm = gauge.node.AddChild("tick", {}, Euler(0, 0, angle));
    Parent(arm)
        .Shape("mark", Theme::Text.WithAlpha(tick % 4 == 0 ? 0.9f : 0.45f))
        .Size(2, tick % 4 == 0 ? 18 : 10)
        .rect.position = {0, 104};
  }
  const Piece<Image> needle = gauge.Shape("needle", Theme::Accent, 2).Size(4, 96);
  // The foot must be the pivot, or the needle would turn about its middle. The rectangle returned
  // is the one to turn.
  needle.rect.pivot = {0.5f, 0};
  needle.rect.position = {0, 0};
  return needle.rect;
}

void BuildOverlay(const Parent& panel, DroneControl& control) {
  const Box overlay = panel.Group("FPSUI");
  control.fpsUI = overlay.node;
  // Corners of the viewfinder.
  for (const Vec2 corner : {TopLeft, TopRight, BottomLeft, BottomRight}) {
    const Box frame = overlay.Group("corner");
    // The offset points inwards from each corner: for the top right, (0.5 - 1) x 360 = -180 across
    // and (0.5 - 1) x 220 = -110 up.
    frame.rect.Place(corner, (Vec2(0.5f) - corner) * Vec2(2 * 180, 2 * 110), {64, 64});
    // Turns the corner into -1 or 1 on each axis, which puts both bars at the outer edges of the
    // frame. At the top right they lie at +30 and +30, so the bracket opens towards the middle.
    const Vec2 side = (corner - 0.5f) * 2.f;
    frame.Shape("h", Theme::Text.WithAlpha(0.8f)).Size(64, 3).rect.position = {0, side.y * 30};
    frame.Shape("v", Theme::Text.WithAlpha(0.8f)).Size(3, 64).rect.position = {side.x * 30, 0};
  }
  // A frame that closes in as the view zooms.
  const Piece<Image> zoom = overlay.Shape("zoomImage", Theme::Accent.WithAlpha(0.9f)).Size(160, 160);
  zoom->ring = 2;
  control.zoomImage = zoom.rect;
  // The upper limit is the size the frame is built with.
  control.zoomImageLimits = {48, 160};
  overlay.Shape("cross", Theme::Text.WithAlpha(0.7f)).Size(24, 2);
  overlay.Shape("cross", Theme::Text.WithAlpha(0.7f)).Size(2, 24);
  control.zoomText =
      overlay.Label("zoomText", Words("x1.0", "×1.0"), Heading.In(Theme::Accent)).At(Middle, {0, -120}).Size(160, 40);
  control.zoomText->align = Align::Center;
  control.zoomText->outline = 2;
  control.zoomText->outlineColor = Theme::Panel.WithAlpha(0.8f);

  // The zoom on the right and the pitch on the left: drag sideways on either scale.
  const Box right = overlay.Group("ZoomSlider");
  right.rect.Place(Right, {-180, 160}, {220, 240});
  control.rightSlider = Gauge(right, "zoom", -60, 60);
  // These must be the ends given to Gauge, in the same order, or the needle would leave its ticks.
  // The pitch below runs the other way, from 60 to -60, in both places.
  control.rightSliderLimits = {-60, 60};
  OverTheWorld(right.Label("caption", {"ZOOM", "تكبير"}, Small.In(Theme::Text)).At(Middle, {0, -24}).Size(200, 24));
  // The part of the drag that goes up or down is dropped.
  right.node.Add<DragPad>().onMove.Subscribe(&control, [&control](Vec2 moved) { control.RightSliderDrag(moved.x); });

  const Box left = overlay.Group("PitchSlider");
  left.rect.Place(Left, {180, 160}, {220, 240});
  control.leftSlider = Gauge(left, "pitch", 60, -60);
  control.leftSliderLimits = {60, -60};
  OverTheWorld(left.Label("caption", {"TILT", "الميل"}, Small.In(Theme::Text)).At(Middle, {0, -24}).Size(200, 24));
  left.node.Add<DragPad>().onMove.Subscribe(&control, [&control](Vec2 moved) { control.LeftSliderDrag(moved.x); });
  // Hidden at first; `fpsUI` is the handle by which the control can show it.
  overlay.node.SetActive(false);
}

/// One of the two sticks, with the keys that move it too and a caption above it.
Ref<tavix::Joystick> Stick(const Parent& panel, const char* name, Vec2 corner, Vec2 offset,
                           tavix::Joystick::DirectionKeys keys, const Words& caption) {
  const Box holder = panel.Group(name);
  holder.rect.Place(corner, offset, {200, 240});
  const auto stick = holder.Joystick(std::string(name) + "Joystick", 200);
  // The list is replaced, so the stick answers to this one set of keys.
  stick->directionKeys = {keys};
  OverTheWorld(holder.Label("caption", caption, Small.In(Theme::Text)).At(Top, {0, -8}).Size(260, 24));
  return stick.widget;
}

}  // namespace

// The panel goes under `screen` but the camera under `scene`, so switching one off leaves the
// other as it is. Both must be handed to the control before flight starts.
void BuildDronePanel(Node& scene, const Parent& screen, CarDashboard& hud, Node& carUI) {
  Node& eye = scene.AddChild("DroneCamera");
  auto& camera = eye.Add<Camera>();
  camera.fieldOfView = 60;
  eye.Add<Drone_Camera>();

  const Box panel = screen.Group("DroneControls");
  auto& control = panel.node.Add<DroneControl>();
  control.carUI = carUI;
  control.droneCamera = camera;
  BuildOverlay(panel, control);

  control.leftJoystick = Stick(panel, "LeftStick", BottomLeft, {150, 150}, tavix::Joystick::Wasd,
                               {"SLIDE · RISE   WASD", "انزلاق · صعود   WASD"});
  control.rightJoystick = Stick(panel, "RightStick", BottomRight, {-150, 150}, tavix::Joystick::Arrows,
                                {"TURN · FLY   ARROWS", "دوران · طيران   الأسهم"});

  const auto back =
      panel.Button("BackToCar", {"BACK TO THE CAR", "العودة إلى السيارة"}, Primary, "directions_car").WithKey(Key::Q);
  back.At(Bottom, {0, Theme::Margin});
  back->onClick.Subscribe(&control, [&control] {
    // The drone is stopped before the dashboard is told. The dashboard is looked up at the click
    // and may be absent, in which case the drone is still stopped.
    control.DisableDrone();
    if (CarDashboard::Instance) CarDashboard::Instance->InDrone(false);
  });

  hud.droneControls = panel.node;
  // The launch button is optional; without it the panel is still built and handed to the
  // dashboard.
  if (hud.droneButton) hud.droneButton->onClick.Subscribe(&hud, [&hud] { hud.InDrone(true); });
  eye.SetActive(false);
  panel.node.SetActive(false);
}

}  // namespace tavix::content
