/*
 * Turns touches, tilt and barrier contact into movement of the player's car. DR_SteerInputManager
 * starts with the buttons, then applies the player's setting by switching the nodes of each scheme
 * on or off. Swipes and drag race buttons do not steer: they move the car's targetLane by one, and
 * steerInput gives 0 for them. AreaButton handles the look of its button, not what a press sets
 * off. The side barriers act on the car's body directly while it touches them.
 */
#include "game/racing/lane/lane_controls.h"

#include "game/playscene/game_manager.h"
#include "game/racing/lane/dr_car.h"
#include "game/shell/game_instance.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "platform/collider.h"
#include "platform/input.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {
namespace {

void Show(const Ref<Node>& node, bool on) {
  if (node) node->SetActive(on);
}

template <class T>
void Show(const Ref<T>& component, bool on) {
  if (component) component->node.SetActive(on);
}

}  // namespace

// Swipes.

void SwipeManager::OnEnable() {
  if (detector) detector->onSwipe.Subscribe(this, [this](Swipe swipe) { OnSwipe(swipe); });
}

void SwipeManager::OnDisable() {
  if (detector) detector->onSwipe.Unsubscribe(this);
}

void SwipeManager::OnSwipe(Swipe swipe) {
  const Ref<DR_Car> car = GameManager::playerCar();
  if (!car) return;
  switch (swipe) {
    case Swipe::Left:
      car->targetLane -= 1;
      break;
    case Swipe::Right:
      car->targetLane += 1;
      break;
    case Swipe::Up:
      // With tapSwipe on, vertical swipes are ignored, so a sloppy lane swipe cannot change gear.
      if (!tapSwipe) car->ShiftUp();
      break;
    case Swipe::Down:
      if (!tapSwipe) car->ShiftDown();
      break;
    case Swipe::Diagonal:
      break;
  }
}

// Lane buttons.

void SteerButton::OnStart() {
  if (!control) control = Find<Control>();
  if (control) control->onPress.Subscribe(this, [this](const Pointer&) { onInput.Raise(value); });
}

void SteerButtons::OnStart() {
  for (const Ref<SteerButton>& button : {left, right}) {
    if (button) button->onInput.Subscribe(this, [this](float value) { ButtonPressed(value); });
  }
}

void SteerButtons::Enable() {
  steerValue = 0;
  node.SetActive(true);
}

void SteerButtons::Disable() { node.SetActive(false); }

void SteerButtons::ButtonPressed(float value) {
  if (!GameInstance::Instance || GameInstance::Instance->gameType != GameType::DRAG_RACE) return;
  // The value is set on each button; anything but a whole step left or right, such as the default
  // 0, is ignored.
  if (value != 1 && value != -1) return;
  if (const Ref<DR_Car> car = GameManager::playerCar()) car->targetLane += static_cast<int>(value);
}

// The nitro area.

void AreaButton::OnStart() {
  if (!buttonShape && !node.Children().empty()) buttonShape = node.Children().front();
  if (!button) button = Find<Control>();
  if (buttonShape) {
    // Collected once here, so a widget added under the shape later does not take part in the fade.
    for (const Ref<Image>& image : buttonShape->FindAllInChildren<Image>(Search::All)) children_.emplace_back(image);
    for (const Ref<Text>& text : buttonShape->FindAllInChildren<Text>(Search::All)) children_.emplace_back(text);
  }
  if (!button) return;
  button->onPress.Subscribe(this, [this](const Pointer& pointer) { Down(pointer); });
  button->onRelease.Subscribe(this, [this](const Pointer&) { Up(); });
}

namespace {

// Gives a reference into the widget, because its address also tells StopAnimating which fade to
// end. The cast to Text& throws for any other kind of widget, so children_ may hold only images
// and texts.
float& AlphaOf(Widget& widget) {
  if (auto* image = dynamic_cast<Image*>(&widget)) return image->color.a;
  return dynamic_cast<Text&>(widget).color.a;
}

}  // namespace

void AreaButton::Down(const Pointer& pointer) {
  if (!buttonShape) return;
  if (const Ref<UiRect> shape = buttonShape->Find<UiRect>()) shape->SetWindowPosition(pointer.position);
  if (fadeAfterPress) {
    for (const Ref<Widget>& child : children_) {
      if (!child || child->node.tag == "IgnoreFade") continue;
      // A fade from the last release may still be waiting to start.
      StopAnimating(&AlphaOf(*child));
      AlphaOf(*child) = 1;
    }
  }
  buttonShape->SetLocalScale(Vec3(0.85f));
  // The scale is reached through a getter and a setter, so the animation needs both; each holds
  // its own reference to the shape.
  Animate(Property<Vec3>{buttonShape, [shape = buttonShape] { return shape->LocalScale(); },
                         [shape = buttonShape](Vec3 scale) { shape->SetLocalScale(scale); }})
      .To(Vec3(1), 0.3f)
      .With(Ease::OutElastic);
}

void AreaButton::Up() {
  if (!fadeAfterPress) return;
  for (const Ref<Widget>& child : children_) {
    if (!child || child->node.tag == "IgnoreFade") continue;
    Animate(AlphaOf(*child)).To(0, 2.5f).After(0.5f);
  }
}

// The control scheme.

void DR_SteerInputManager::OnWake() {
  Instance = *this;
  // Gives a working scheme until OnStart applies the player's setting.
  Buttons();
}

void DR_SteerInputManager::OnStart() {
  using Controls = PlayerSettings::Controls;
  switch (GameInstance::playerSettings.controls) {
    case Controls::TapSwipe:
      Swipe();
      if (swipeManager) swipeManager->tapSwipe = true;
      break;
    case Controls::Tap:
      Buttons();
      break;
    case Controls::Swipe:
      Swipe();
      if (swipeManager) swipeManager->tapSwipe = false;
      // Vertical swipes shift gears in this scheme, so the gear controls are not needed.
      tavix::Show(gearControls, false);
      break;
    case Controls::Tilt:
      Accelerometer();
      break;
  }
}

void DR_SteerInputManager::Show(bool swipes, bool buttons, bool nitroArea) {
  // The namespace must be named here, as the member Show hides the free functions. Of the two
  // nitro areas exactly one is switched on, where both are set.
  tavix::Show(swipeManager, swipes);
  if (steerButtons) buttons ? steerButtons->Enable() : steerButtons->Disable();
  tavix::Show(nitros, nitroArea);
  tavix::Show(nitrosSwipe, !nitroArea);
}

void DR_SteerInputManager::Buttons() {
  steerType = SteerType::Button;
  Show(false, true, true);
}

void DR_SteerInputManager::Swipe() {
  steerType = SteerType::Swipe;
  Show(true, false, false);
}

void DR_SteerInputManager::Accelerometer() {
  steerType = SteerType::Accelerometer;
  Show(false, false, true);
}

// Steering as a continuous value: the tilt's x, or the buttons' steerValue outside a drag race. In
// a drag race the buttons change targetLane instead, so they must not steer as well.
float DR_SteerInputManager::steerInput() const {
  switch (steerType) {
    case SteerType::Accelerometer:
      return Input::Tilt().x;
    case SteerType::Button:
      return steerButtons && GameInstance::Instance && GameInstance::Instance->gameType != GameType::DRAG_RACE
                 ? steerButtons->steerValue
                 : 0;
    case SteerType::Swipe:
      return 0;
  }
  return 0;
}

// The side barriers.

void DR_SideCollider::OnTriggerStay(Collider& other) {
  if (other.node.tag != "Player") return;
  const Ref<VKT_CarControllerV3> car = other.node.FindInParents<VKT_CarControllerV3>();
  const Ref<Rigidbody> body = car ? car->node.Find<Rigidbody>() : Ref<Rigidbody>{};
  if (!body) return;
  playerRigidBody = body;
  // The left barrier pushes to the car's right and the right one to its left. As an acceleration,
  // the push is the same for cars of any mass.
  const Vec3 push = side == CollisionSide::Left ? body->node.Right() : -body->node.Right();
  body->AddForce(push * 100.f, ForceMode::Acceleration);
  // Without this the car would keep its speed along x and its spin about y and z, and work against
  // the push.
  body->velocity.x = 0;
  body->angularVelocity.y = 0;
  body->angularVelocity.z = 0;
}

}  // namespace tavix
