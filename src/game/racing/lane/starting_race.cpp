/*
 * Runs the start of a lane race as routines that wait across frames. Once the game is in a race,
 * the countdown begins directly when offline, or through the master's remote call in a room, and
 * the race itself is started the same two ways. The countdown plays the intro, then offline the
 * shots that borrow the player's camera, then the lights and the text. Offline, a key or touch
 * leads to `skip`, which the intro's wait reads each frame.
 */
#include "game/racing/lane/starting_race.h"

#include <algorithm>
#include <optional>

#include "game/playscene/game_manager.h"
#include "game/racing/drag/rpm_locator.h"
#include "game/racing/lane/dr_canvas.h"
#include "game/racing/lane/dr_car.h"
#include "game/racing/lane/dr_traffic.h"
#include "game/shell/language/translation.h"
#include "game/vehicle/camera/vkt_camera.h"
#include "game/vehicle/wheels/vkt_wheel_collider.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tavix {
namespace {

void ShowGauge(bool on) {
  const Ref<DR_Car> car = GameManager::playerCar();
  if (!car || !car->speedometer) return;
  car->speedometer->node.SetActive(on);
}

struct Shot {
  Vec3 from;
  float yaw;
  Vec3 to;
};

/// From the car's root, which stands on the road; the shots look from the height of its body.
constexpr float ShotHeight = 1.2f;
constexpr Shot Shots[] = {
    {{-2, ShotHeight, 2}, 45, {-2, ShotHeight, -5}},
    {{1.85f, ShotHeight - 0.5f, -3}, -80, {1.6f, ShotHeight - 0.5f, 1.2f}},
    {{19.5f, ShotHeight - 0.5f, -5}, -45, {4, ShotHeight - 0.5f, -6}},
};

}  // namespace

void StartingRace::OnStart() { StartRoutine(Gate()); }

Routine StartingRace::Gate() {
  co_await NextFrame();
  if (countdownCanvas) countdownCanvas->SetActive(false);
  co_await Until([] { return GameManager::InRace(); });
  if (!Rooms::InRoom()) {
    StartCountdown();
  } else if (Rooms::IsMaster()) {
    // A client that is not the master does nothing here; its countdown begins when this call
    // arrives.
    if (const Ref<NetworkView> view = View()) view->Call("StartCountdown", To::AllViaServer);
  }
}

void StartingRace::OnRemoteCall(RemoteCall& call) {
  // The names must match the strings that Gate and Countdown pass to Call.
  call.Bind("StartCountdown", From::Master, this, &StartingRace::StartCountdown);
  call.Bind("StartRace", From::Master, this, &StartingRace::StartRace);
}

void StartingRace::StartCountdown() {
  // Nothing clears `counting_`, so this component runs one countdown and starts the traffic once,
  // however often it is called.
  if (counting_) return;
  counting_ = true;
  if (DR_TrafficManager::Instance) DR_TrafficManager::Instance->BeginSpawning();
  StartRoutine(Countdown());
}

void StartingRace::StartRace() {
  if (DR_Canvas::Instance) DR_Canvas::Instance->StartRace();
  for (const Ref<DR_Car>& car : Scene::FindAll<DR_Car>()) car->StartRace();
}

void StartingRace::TextTween() {
  if (!coundowntText) return;
  coundowntText->node.SetLocalScale(Vec3(1));
  Animate(Property<Vec3>{coundowntText, [t = coundowntText] { return t->node.LocalScale(); },
                         [t = coundowntText](Vec3 s) { t->node.SetLocalScale(s); }})
      .To(Vec3(0.6f), 0.99f);
  coundowntText->color.a = 1;
  Animate(coundowntText->color.a).To(0.4f, 0.99f);
}

void StartingRace::OnUpdate() {
  if (Rooms::InRoom() || skipping_ || !cameraAnimation) return;
  if (Input::WasPressed(Key::Space) || Input::WasPressed(Key::Enter) || !Input::Touches().empty()) {
    // Set before the routine starts, so further presses do not start a second one.
    skipping_ = true;
    StartRoutine(SkipWhenReady());
  }
}

Routine StartingRace::SkipWhenReady() {
  // Until the player's car exists the intro keeps playing; ending it sooner would only leave
  // Countdown waiting for the car with the intro camera gone.
  co_await Until([] { return static_cast<bool>(GameManager::playerCar()); });
  skip = true;
}

Routine StartingRace::Countdown() {
  // The intro shot.
  if (cameraAnimation) {
    if (!Rooms::InRoom()) {
      // Stops half a second short of the shot's end: an `introLength` of 4 waits 3.5 seconds, and
      // 0.5 or less does not wait at all.
      for (float left = std::max(0.f, introLength - 0.5f); left > 0 && !skip; left -= Time::Delta())
        co_await NextFrame();
    } else {
      // In a room the wait is a fixed three seconds, whatever `introLength` and `skip` say.
      co_await Until([] { return GameManager::InRace(); });
      co_await Seconds(3);
    }
    cameraAnimation->Destroy();
  }

  // Three shots round the car, offline.
  const Ref<VKT_Camera> camera = Scene::Find<VKT_Camera>();
  if (!Rooms::InRoom()) {
    co_await Until([] { return static_cast<bool>(GameManager::playerCar()); });
    const Ref<DR_Car> car = GameManager::playerCar();
    const Ref<Camera> lens = camera ? camera->cam : Ref<Camera>{};
    if (car && lens) {
      // Raised before the camera leaves its place and lowered only after it is back under
      // `camera->node`, so the flag covers the whole time that it hangs on the car.
      camera->StartingRaceCam = true;
      // As a child of the car the camera takes the positions in Shots as offsets from it. The
      // first shot keeps x at -2 and glides from z 2 to z -5 in two seconds.
      lens->node.SetParent(car->node, Keep::LocalPose);
      ShowGauge(false);
      for (const Shot& shot : Shots) {
        lens->node.SetLocalPosition(shot.from);
        lens->node.SetLocalRotation(Euler(0, shot.yaw, 0));
        const Ref<Node> moved = lens->node;
        Animate(Property<Vec3>{moved, [moved] { return moved->LocalPosition(); },
                               [moved](Vec3 p) { moved->SetLocalPosition(p); }})
            .To(shot.to, 2);
        // The glide takes the whole shot.
        co_await Seconds(2);
      }
      lens->node.SetParent(camera->node);
      camera->StartingRaceCam = false;
    }
  }

  // The lights.
  if (countdownCanvas) countdownCanvas->SetActive(true);
  ShowGauge(true);
  if (const Ref<DR_Car> car = GameManager::playerCar(); car && camera && camera->cam && car->carController) {
    const VKT_CarControllerV3& c = *car->carController;
    if (c.RearRightWheelCollider && c.FrontRightWheelCollider) {
      const Vec3 rear = c.RearRightWheelCollider->node.Position(), front = c.FrontRightWheelCollider->node.Position();
      // Puts the camera two wheelbases behind the right rear wheel, on the line through both right
      // wheels, and half a unit up. With the rear wheel at z 0 and the front at z 3, it stands at
      // z -6.
      camera->cam->node.SetPosition(rear + 2.f * (rear - front) + Vec3(0, 0.5f, 0));
    }
  }
  if (trafficLights)
    if (const Ref<UiRect> panel = trafficLights->Find<UiRect>()) Animate(panel->position.y).To(-105, 0.5f);

  // Without a lamp colour only the lights' picture changes, and the lamps stay dark.
  const auto lights = [this](int sprite, std::optional<Color> lamp, bool fade) {
    if (!trafficLights) return;
    for (const Ref<Node>& light : trafficLights->Children()) {
      const Ref<Image> image = light->Find<Image>();
      // An empty sprite slot leaves the light's present picture in place.
      if (image && trafficLightSprites[sprite]) image->sprite = trafficLightSprites[sprite];
      if (!lamp) continue;
      if (image) {
        image->color = Colors::White;
        if (fade) Animate(image->color.a).To(0.75f, 1);
      }
      const auto children = light->Children();
      if (const Ref<Image> bulb = children.empty() ? Ref<Image>{} : children.front()->Find<Image>()) {
        bulb->color = *lamp;
        if (fade) Animate(bulb->color.a).To(0.75f, 1);
      }
    }
  };
  const auto say = [this](const std::string& text) {
    if (coundowntText) coundowntText->text = text;
  };
  // Three one-second steps lead to the start: "3" with dark lamps, "2" red, "1" yellow, then
  // green. Picture 0 serves both of the first two steps.
  lights(0, std::nullopt, false);
  say("3");
  TextTween();
  co_await Seconds(1);
  lights(0, Color{1, 0, 0, 1}, true);
  say("2");
  TextTween();
  co_await Seconds(1);
  lights(1, Color{1, 1, 0, 1}, true);
  if (trafficLights) {
    // Counted from the yellow light, the fade begins two seconds after green and ends half a
    // second later. Green sets the images back to white before that.
    for (const Ref<Image>& image : trafficLights->FindAllInChildren<Image>(Search::All))
      Animate(image->color.a).To(0, 0.5f).After(3);
  }
  say("1");
  TextTween();
  co_await Seconds(1);
  lights(2, Color{0, 1, 0, 1}, false);
  say(Translation::Get("GO!"));
  if (coundowntText) {
    // The last pulse left the text at 0.4 opacity and 0.6 size. Only the opacity is restored, so
    // this word keeps the small size while it fades out.
    coundowntText->color.a = 1;
    Animate(coundowntText->color.a).To(0, 0.99f);
  }
  if (GameManager::Instance) GameManager::Instance->canShiftGears = true;
  if (!Rooms::InRoom()) {
    StartRace();
  } else if (Rooms::IsMaster()) {
    if (const Ref<NetworkView> view = View()) view->Call("StartRace", To::All);
  }
  co_await Seconds(3);
}

}  // namespace tavix
