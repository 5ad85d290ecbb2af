// What a car sounds like: its own engine loops and the made note that takes their place, the skid squeal, and the
// sources that its parts make.
#include <algorithm>

#include "car_fixture.h"
#include "game/vehicle/controller/engine_sound_feeds.h"
#include "game/vehicle/controller/vkt_create_audio_source.h"
#include "platform/resources.h"

namespace tavix {
namespace {

constexpr const char* Saloon = "Toyota_Camry";

class CarSounds : public CarTest {
 protected:
  // The parts put their sources under one holder node, each found by its name; a missing child or
  // source gives null.
  Ref<AudioSource> Source(std::string_view name) const {
    const Ref<Node> found = car->node.FindChild(fmt::format("All Audio Sources/{}", name));
    return found ? found->Find<AudioSource>() : nullptr;
  }
  // Dereferences at once, so the car must have been built with the made note.
  EngineSound& Heard() const { return car->node.FindChild("Engine Sound/Exterior")->Get<EngineSound>(); }
};

// Three loops share the engine's sound. The expected values are worked out from the revs the car
// really has, so the test does not depend on how fast it revs up.
TEST_F(CarSounds, TheEngineLoopsFollowGasAndRevsAndFadeOutWhenTheEngineStops) {
  Spawn(Saloon);
  RunFrames(1);
  for (const auto& [name, layer] : {std::pair{"Engine Sound On AudioSource", car->engineSoundOn},
                                    {"Engine Sound Off AudioSource", car->engineSoundOff},
                                    {"Engine Sound Idle AudioSource", car->engineSoundIdle}}) {
    ASSERT_EQ(Source(name), layer) << name;
    EXPECT_EQ(layer->minDistance, 5) << name;
    EXPECT_EQ(layer->maxDistance, 100) << name;
    EXPECT_TRUE(layer->loop && layer->spatial && layer->group == AudioGroup::SFX) << name;
  }
  RunSeconds(1.5f);
  car->automaticGear = false;
  struct Case {
    float gas, onVolume;
  };
  // The loop under gas follows the pedal between a floor of 0.05 and a ceiling of 0.85.
  for (const Case c : {Case{0, 0.05f}, {0.5f, 0.5f}, {1, 0.85f}}) {
    car->gasInput = c.gas;
    RunSeconds(0.3f);
    // Idle fades from 1 at no revs to 0 at half the limit, so a quarter of the limit gives 0.5.
    const float rpm = car->engineRPM, idle = Lerp(1, 0, rpm / (car->maxEngineRPM * 0.5f));
    ASSERT_TRUE(car->engineSoundOn->IsPlaying());
    EXPECT_NEAR(car->engineSoundOn->volume, c.onVolume, 1e-4f) << c.gas;
    // Pitch rises with the revs from 0.75 to 1.75, so half the limit gives 1.25.
    EXPECT_NEAR(car->engineSoundOn->pitch, Lerp(0.75f, 1.75f, rpm / car->maxEngineRPM), 1e-3f) << c.gas;
    EXPECT_NEAR(car->engineSoundIdle->volume, idle, 1e-3f) << c.gas;
    // The off loop gets what gas and idle leave: with no gas and idle at 0.7, it plays at 0.3.
    EXPECT_NEAR(car->engineSoundOff->volume, 1 - c.gas - idle, 1e-3f) << c.gas;
    // Against a fixed 7000 rpm, whatever the car's own limit.
    EXPECT_NEAR(car->engineSoundOff->pitch, Lerp(0.75f, 1.75f, rpm / 7000), 1e-3f) << c.gas;
    EXPECT_NEAR(car->engineSoundIdle->pitch, car->engineSoundOff->pitch, 1e-5f) << c.gas;
  }

  car->gasInput = 0;
  car->KillOrStartEngine();
  RunFrames(1);
  for (const auto& layer : {car->engineSoundOn, car->engineSoundOff, car->engineSoundIdle}) {
    // One frame after the stop, the pitch has already dropped and the loops have been halted.
    EXPECT_LE(layer->pitch, 0.1f);
    EXPECT_FALSE(layer->IsPlaying());
  }
}

// The pressure has to follow the engine and not only the pedal, so full gas is used in all three
// phases: engine running, stopped, and started again.
TEST_F(CarSounds, TheTurboWhistlesUnderGasAndDiesAwayOnceTheEngineStopsEvenWithThePedalDown) {
  Spawn(Saloon);
  ASSERT_TRUE(car->useTurbo);
  RunSeconds(1.5f);
  ASSERT_TRUE(car->turboSound && car->turboSound->IsPlaying());
  car->gasInput = 1;
  RunSeconds(1);
  EXPECT_GT(car->turboBoost, 25);
  EXPECT_GT(car->turboSound->volume, 0.5f);

  // The player stops the engine and keeps the pedal down while the car rolls on.
  car->KillOrStartEngine();
  car->gasInput = 1;
  RunSeconds(0.5f);
  // The car still rolls, so the fall in volume comes from the stopped engine and not from a halted
  // car.
  EXPECT_GT(car->speed, 20);
  EXPECT_LT(car->turboSound->volume, 0.25f) << "fading";
  RunSeconds(1.5f);
  EXPECT_LT(car->turboBoost, 0.01f);
  EXPECT_LT(car->turboSound->volume, 1e-3f) << "the whistle is gone";

  // Started again, the pressure comes back with the gas.
  car->KillOrStartEngine();
  RunSeconds(0.6f);
  car->gasInput = 1;
  RunSeconds(1);
  EXPECT_GT(car->turboSound->volume, 0.5f);
}

TEST_F(CarSounds, TheMadeNoteTakesThePlaceOfTheControllersLoopsSoTheCarIsHeardOnce) {
  Spawn(Saloon);
  RunFrames(1);
  // The feed links the controller to the note and passes the car's limits and live figures to it.
  const auto& feed = car->node.FindChild("Engine Sound/Exterior")->Get<SetRPMFromCarVKT_V3>();
  EXPECT_EQ(feed.vktV3.Get(), car);
  EXPECT_EQ(Heard().rpmLimit, car->maxEngineRPM);
  EXPECT_EQ(Heard().topSpeed, car->maxspeed);
  // The engine's loops are made silent; the reverse whine, which the note has too, a second later.
  for (const auto& clip : {car->engineClipOn, car->engineClipOff, car->engineClipIdle}) EXPECT_TRUE(clip->IsSilent());
  // The source needs the silent clip as well as the car's clip fields, or the old loop would still
  // be heard.
  EXPECT_TRUE(car->engineSoundOn->GetClip()->IsSilent());
  EXPECT_FALSE(Source("Reverse Sound AudioSource")->GetClip()->IsSilent());
  RunSeconds(1.1f);
  for (const char* name : {"Engine Sound On AudioSource", "Engine Sound Off AudioSource",
                           "Engine Sound Idle AudioSource", "Reverse Sound AudioSource"}) {
    EXPECT_TRUE(Source(name)->GetClip()->IsSilent()) << name;
  }
  EXPECT_EQ(feed.vktEngineReverse.Get(), &Source("Reverse Sound AudioSource")->node);

  RunSeconds(0.5f);
  car->gasInput = 1;
  RunSeconds(0.5f);
  // Exact equality, because the feed hands over the controller's own numbers.
  EXPECT_EQ(Heard().rpm, car->engineRPM);
  EXPECT_EQ(Heard().speed, car->speed);
  EXPECT_GT(Heard().volume, 0);
  car->KillOrStartEngine();
  RunFrames(1);
  EXPECT_EQ(Heard().volume, 0) << "a stopped engine is silent";

  // The police's computer drivers carry the coarser feed.
  const Ref<Node> police = Resources::LoadTemplate("Cars/Police_Premium_Corvette_Police").Create();
  EXPECT_TRUE(police->FindChild("Engine Sound/Exterior")->Find<Mobile_RPMFromVKT_V3>());
  // Made from its template and not by Spawn, so the test removes it itself.
  police->Destroy();
}

TEST_F(CarSounds, TheFeedsTellTheNoteWhenTheGasIsDownAndWhenTheCarReverses) {
  Spawn(Saloon);
  RunSeconds(1.5f);
  car->automaticGear = false;  // so that the gear stays as each case puts it
  EngineSound& full = Heard();
  Node& phone = car->node.AddChild("Phone Engine Sound");
  // A second note with the coarser feed on the same car lets both feeds be checked in the same
  // frame.
  EngineSound& mobile = phone.Add<EngineSound>();
  phone.Add<Mobile_RPMFromVKT_V3>();
  struct Case {
    float gas;
    int direction;
    bool allowsReverse, fullPressed, mobilePressed, reversing;
  };
  // A pedal at 0.05 counts as pressed for the full feed but not for the coarser one; 0.5 counts
  // for both. Reversing takes both a backward direction and a note that allows it.
  const Case cases[] = {
      {0, 1, true, false, false, false},    {0.005f, 1, true, false, false, false},
      {0.05f, 1, true, true, false, false}, {0.5f, 1, true, true, true, false},
      {0.5f, -1, true, true, true, true},   {0.05f, -1, false, true, false, false},
  };
  for (const Case& c : cases) {
    car->gasInput = c.gas;
    car->direction = c.direction;
    for (EngineSound* note : {&full, &mobile}) {
      note->allowsReverse = c.allowsReverse;
      // Starts from the opposite of what the full feed should write, so a full feed that writes
      // nothing fails.
      note->gasPressed = !c.fullPressed;
      note->reversing = false;
    }
    RunFrames(1);
    EXPECT_EQ(full.gasPressed, c.fullPressed) << c.gas << " " << c.direction;
    EXPECT_EQ(mobile.gasPressed, c.mobilePressed) << c.gas << " " << c.direction;
    EXPECT_EQ(full.reversing, c.reversing) << c.gas << " " << c.direction;
    EXPECT_EQ(mobile.reversing, c.reversing) << c.gas << " " << c.direction;
  }

  // While a gear goes in, the pedal counts as let off.
  car->direction = 1;
  car->gasInput = 1;
  // The pedal is fully down here, so only the gear change can make it count as released.
  car->changingGear = true;
  RunFrames(1);
  EXPECT_TRUE(full.shifting);
  EXPECT_FALSE(full.gasPressed);
}

TEST_F(CarSounds, ThePartsSourcesAreSpatialEffectsUnderTheCarsHolderAndGoWhenTheirClipEnds) {
  Spawn(Saloon);
  RunFrames(1);
  const Clip clip = std::make_shared<AudioClip>(0.5f, AudioClip::Mono);
  AudioSource& once = VKT_CreateAudioSource::NewAudioSource(car->node, "Once", 1, 50, 0.5f, clip, false, true, true);
  // A Ref turns false once its node is gone, which lets the test watch a node that removes itself.
  const Ref<Node> onceNode = once.node;
  EXPECT_EQ(onceNode->Parent(), car->allAudioSources);
  EXPECT_TRUE(once.spatial && once.group == AudioGroup::SFX && once.IsPlaying());
  const Ref<Node> empty =
      VKT_CreateAudioSource::NewAudioSource(car->node, "Empty", 1, 50, 1, nullptr, false, true, true).node;
  RunFrames(1);
  EXPECT_FALSE(empty) << "no clip: gone at once";
  // The clip lasts half a second: at a little over 0.4 it still plays, and at a little over 0.6 it
  // has ended.
  RunSeconds(0.4f);
  EXPECT_TRUE(onceNode);
  RunSeconds(0.2f);
  EXPECT_FALSE(onceNode);

  // A part without the holder keeps its sound on itself.
  Node& part = car->node.FindChild("Exhausts")->Child(0);
  const Ref<Node> pop = part.FindChild("Exhaust Flame AudioSource");
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->Get<AudioSource>().minDistance, 10);
  EXPECT_EQ(pop->Get<AudioSource>().volume, 10);

  // The turbo keeps only its whistle, with a peak at the cut-off.
  if (car->turboSound) {
    EXPECT_EQ(car->turboSound->highPassCutoff, 10000);
    EXPECT_EQ(car->turboSound->highPassResonance, 2);
  }
}

TEST_F(CarSounds, OneSquealForTheCarOrOneAtEachWheel) {
  const VKT_Settings before = Settings();
  for (const bool shared : {true, false}) {
    Settings().useSharedAudioSources = shared;
    Spawn(Saloon, {shared ? 0.f : 20.f, 0, 0});
    RunFrames(1);
    std::vector<Ref<AudioSource>> squeals;
    // The wheels' sources share one name, so they are collected from the children; a lookup by
    // name could not count them.
    for (const Ref<Node>& child : car->allAudioSources->Children()) {
      if (child->name == "Skid Sound AudioSource") squeals.push_back(child->Find<AudioSource>());
    }
    ASSERT_EQ(squeals.size(), shared ? 1u : car->allWheelColliders.size()) << shared;
    for (const Ref<AudioSource>& squeal : squeals) {
      EXPECT_TRUE(squeal->spatial && squeal->loop && squeal->group == AudioGroup::SFX);
      EXPECT_EQ(squeal->minDistance, 5);
      EXPECT_EQ(squeal->maxDistance, 50);
    }
    if (!shared) {
      // The sources come in the order of the wheels, each within 0.3 m of its own.
      for (std::size_t i = 0; i < squeals.size(); ++i) {
        EXPECT_LT(Length(squeals[i]->node.Position() - car->allWheelColliders[i]->node.Position()), 0.3f) << i;
      }
    }
    // A drift squeals.
    Settings().behaviorType = VKT_Settings::BehaviorType::Drift;
    RunSeconds(1.5f);
    car->gasInput = 1;
    ASSERT_TRUE(RunUntil([&] { return car->speed > 40; }, 5));
    // Full steering at over 40 makes the tyres slide, and one squealing source is enough in either
    // layout.
    car->steerInput = 1;
    RunSeconds(1);
    EXPECT_TRUE(std::ranges::any_of(squeals, [](const auto& squeal) { return squeal->IsPlaying(); })) << shared;
    car->node.Destroy();
  }
  Settings().useSharedAudioSources = before.useSharedAudioSources;
  Settings().behaviorType = before.behaviorType;
}

}  // namespace
}  // namespace tavix
