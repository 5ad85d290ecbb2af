// Getting out of the car in the city, walking, jumping and waving, and getting back in; and the police car that
// has no way in.
#include <gmock/gmock.h>

#include <algorithm>

#include "game/playscene/character/character_animator.h"
#include "game/playscene/character/character_controller.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/vehicle/controller/vkt_car_controller.h"
#include "game/vehicle/networked/networked_car.h"
#include "game/vehicle/police/vkt_ai_car_controller.h"
#include "game/world/zones.h"
#include "platform/audio.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "support/journey.h"
#include "support/recorded_events.h"

namespace tavix {
namespace {

class Walking : public Journey {
 protected:
  void SetUp() override {
    Start("OpenWorld");
    game->Wait(2);
    hud = CarDashboard::Instance;
    ASSERT_TRUE(hud && hud->PlayerCar);
    car = hud->PlayerCar->Find<NetworkedCar>();
    ASSERT_TRUE(car);
    ASSERT_TRUE(hud->Characters.contains(""));
    walker = hud->Characters[""];
    // In the middle of the plaza, clear all round.
    Rigidbody& body = car->node.Get<Rigidbody>();
    body.velocity = body.angularVelocity = {};
    car->node.SetPose({100, 0.1f, 100}, {});
    game->Wait(0.5f);
  }
  CharacterController& Walker() const { return walker->Get<CharacterController>(); }
  CharacterAnimator& Body() const { return *walker->FindInChildren<CharacterAnimator>(); }
  /// Stands the walker `distance` metres to the left of the own car, facing it.
  void FaceTheCar(float distance) {
    const Node& body = car->node;
    walker->SetPose(body.Position() - body.Right() * distance, LookRotation(body.Right()));
    walker->Get<Rigidbody>().velocity = {};
    game->Wait(0.2f);
  }

  Ref<CarDashboard> hud;
  Ref<NetworkedCar> car;
  Ref<Node> walker;
};

TEST_F(Walking, TheDriverGetsOutWalksJumpsWavesAndGetsBackIn) {
  EXPECT_TRUE(hud->InCar) << "every play starts seated";
  EXPECT_FALSE(walker->IsActive());
  EXPECT_TRUE(car->Controller().canControl);

  Play("key E\nwait 1");
  EXPECT_FALSE(hud->InCar);
  game->Until(
      "the way out is logged",
      [this] { return !RecordedValues(dataFolder.Path(), "TavixEvents_Exit_Car", "").empty(); }, 5);
  ASSERT_TRUE(walker->IsActive());
  EXPECT_NEAR(car->node.PointToLocal(walker->Position()).x, -3, 0.3f) << "out on the left";
  EXPECT_FALSE(car->Controller().canControl);
  EXPECT_TRUE(hud->CharacterUI->IsActive());
  EXPECT_FALSE(hud->CarUI->IsActive());
  // On foot the driver's buttons go, and the reset button takes the walker back to the car.
  EXPECT_FALSE(hud->changeCamera->node.IsActive());
  EXPECT_FALSE(hud->TwoWheelsToggle->node.IsActive());
  EXPECT_FALSE(hud->Horn->node.IsActive());
  EXPECT_EQ(hud->resetCarButton->image->sprite, hud->characterResetSprite);
  EXPECT_FALSE(hud->BurnOutIcon->IsActive()) << "the burnout flame is the driver's";
  ASSERT_TRUE(AudioListener::Current());
  EXPECT_TRUE(AudioListener::Current()->node.IsWithin(*hud->CharacterCamera)) << "heard beside the walker";
  // On foot there is no car to fly the drone from.
  Play("key G\nwait 0.2");
  EXPECT_FALSE(hud->inDroneMode);
  EXPECT_FALSE(hud->droneControls->IsActive());

  // Walking on, then sprinting: only the gait carries the walker.
  const Vec3 from = walker->Position();
  Play("keydown W\nwait 2");
  EXPECT_NEAR(Body().Speed(), 1, 0.05f);
  const float walked = Length((walker->Position() - from) * Vec3(1, 0, 1));
  EXPECT_GT(walked, 5);
  EXPECT_LT(walked, 10);
  Play("keydown \"Left Shift\"\nwait 1");
  EXPECT_NEAR(Body().Speed(), 2, 0.05f);
  Play("keyup \"Left Shift\"\nkeyup W\nwait 1");
  EXPECT_LT(Body().Speed(), 0.05f);

  // A running jump lifts off and lands within a few metres; a standing one lands too and never blocks the next.
  Play("keydown W\nwait 0.5\nkey Space\nwait 0.3");
  EXPECT_GT(walker->Position().y, 0.4f);
  const Vec3 takeOff = walker->Position();
  Play("wait 1.5\nkeyup W\nwait 1");
  EXPECT_FALSE(Walker().Jumping());
  EXPECT_LT(walker->Position().y, 0.3f);
  EXPECT_LT(Length(walker->Position() - takeOff), 15) << "no throw across the city";
  for (int i = 0; i < 2; ++i) {
    Play("key Space\nwait 1.5");
    EXPECT_FALSE(Walker().Jumping()) << "standing jump " << i;
  }

  // A gesture plays over the walk, and another pressed meanwhile is dropped.
  Play("key 1\nwait 0.5\nkey 3\nwait 0.2");
  EXPECT_EQ(Body().GestureState(), "Wave");
  Play("wait 2");
  EXPECT_EQ(Body().GestureState(), CharacterAnimator::NullState);

  // Beyond reach, no enter button; within it, the button, and E gets the driver back in.
  FaceTheCar(3.4f);
  EXPECT_FALSE(hud->EnterCarBttn->IsActive());
  FaceTheCar(2.2f);
  EXPECT_TRUE(hud->EnterCarBttn->IsActive());
  Play("expect \"Get in\"\nkey E\nwait 0.5");
  EXPECT_TRUE(hud->InCar);
  ASSERT_TRUE(AudioListener::Current());
  EXPECT_TRUE(AudioListener::Current()->node.IsWithin(car->node)) << "heard from the car again";
  EXPECT_FALSE(walker->IsActive());
  EXPECT_TRUE(car->Controller().canControl);
  EXPECT_TRUE(hud->CarUI->IsActive());
  EXPECT_TRUE(hud->droneButton->node.IsActive());
  EXPECT_TRUE(hud->changeCamera->node.IsActive());
  EXPECT_TRUE(hud->TwoWheelsToggle->node.IsActive());
  EXPECT_EQ(hud->resetCarButton->image->sprite, hud->carResetSprite);
  Play("key E\nwait 0.2");
  EXPECT_TRUE(hud->InCar) << "no way out within a second of getting in";
  Play("wait 1\nkey E\nwait 0.5");
  EXPECT_FALSE(hud->InCar);

  // Lost on foot, the reset button puts the walker back in the car, and both at a spawn point.
  Play("keydown W\nwait 1.5\nkeyup W\nkey R\nwait 1");
  EXPECT_TRUE(hud->InCar);
  EXPECT_FALSE(walker->IsActive());
  const auto& points = GameManager::Instance->OW_SpawnPoints;
  EXPECT_TRUE(std::ranges::any_of(points, [&](const Ref<Node>& point) {
    return Distance(point->Position() * Vec3(1, 0, 1), car->node.Position() * Vec3(1, 0, 1)) < 1;
  })) << "at a spawn point";
}

TEST_F(Walking, AWalkerWhoStraysOutOfTheCityIsBroughtBackBesideTheCar) {
  Play("key E\nwait 1");
  const auto zones = Scene::FindAll<BurnOutAreaTrigger>();
  const auto edge = std::ranges::find_if(zones, [](const Ref<BurnOutAreaTrigger>& zone) { return zone->Destroyer; });
  ASSERT_NE(edge, zones.end());
  walker->SetPose((*edge)->node.Position() + Vec3(0, 1, 0), {});
  walker->Get<Rigidbody>().velocity = {};
  game->Wait(1.2f);
  EXPECT_LT(Distance(walker->Position(), car->node.Position()), 4) << "beside the own car, after the fade";
  EXPECT_FALSE(hud->InCar);
  EXPECT_LT(hud->resetFade->color.a, 0.01f) << "the screen clears again";
}

TEST_F(Walking, APoliceCarOffersNoWayIn) {
  Play("key E\nwait 1");
  const auto police = Scene::FindAll<VKT_AICarController>();
  ASSERT_FALSE(police.empty());
  Node& patrol = police.front()->node;
  patrol.Get<Rigidbody>().isKinematic = true;
  walker->SetPose(patrol.Position() - patrol.Right() * 2.2f, LookRotation(patrol.Right()));
  game->Wait(0.3f);
  EXPECT_FALSE(hud->EnterCarBttn->IsActive());
  Play("key E\nwait 0.5");
  EXPECT_FALSE(hud->InCar);
}

TEST_F(Walking, TheHornPicksItsSoundOnceAndDoesNotStartAgainWhileItSounds) {
  Play("key B\nwait 0.1");
  ASSERT_TRUE(car->hornSource);
  const AudioSource& source = *car->hornSource;
  EXPECT_TRUE(source.IsPlaying());
  const Clip first = car->hornClip;
  ASSERT_TRUE(first);
  Play("key B\nwait 0.1");
  EXPECT_EQ(car->hornSource.Get(), &source) << "one horn for the car";
  game->Until("the horn ends", [&] { return !source.IsPlaying(); }, 5);
  for (int i = 0; i < 3; ++i) {
    Play("key B\nwait 0.1");
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetClip(), first) << "the car's own horn";
    game->Until("the horn ends", [&] { return !source.IsPlaying(); }, 5);
  }
}

}  // namespace
}  // namespace tavix
