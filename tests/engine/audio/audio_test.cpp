/*
 * Plays sources through an audio system that hands its mix back to the test, and measures what
 * would be heard. The tests build pure tones, run frames while collecting the mix, and pick single
 * pitches out of it to compare levels between ears, groups and filter settings. Further tests
 * cover playback position, clips that are slow to make, and speech from a microphone to a stream.
 * The main mixer is shared between tests, so the fixture restores it afterwards.
 */
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/audio_system.h"
#include "platform/audio_stream.h"
#include "platform/engine_sound.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using engine::AudioSystem;

// The samples are made only when the function is called; it captures its arguments by value, so it
// can run long after Tone has returned. The peak is 0.2.
Clip Tone(float hertz, float seconds = 1) {
  return std::make_shared<AudioClip>(seconds, AudioClip::Mono, [=] {
    std::vector<float> samples(seconds * AudioClip::SampleRate);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = 0.2 * std::sin(2.0 * Pi * hertz * i / AudioClip::SampleRate);
    return samples;
  });
}

// The node owns the source, so the reference is good only until that node is destroyed.
AudioSource& Playing(Clip clip, bool loops = true) {
  auto& source = Node::Create("Source").Add<AudioSource>();
  source.SetClip(std::move(clip));
  source.loop = loops;
  source.Play();
  return source;
}

TEST_F(SceneTest, PlaybackFollowsFramesAndPitchWithoutMakingSamples) {
  // The clip's length is given up front, so its position and end can be followed without samples;
  // making any fails the test.
  const auto clip = std::make_shared<AudioClip>(2, AudioClip::Mono, [] {
    ADD_FAILURE() << "synthesised";
    return std::vector<float>{};
  });
  AudioSource& source = Playing(clip, false);
  source.pitch = 2;
  Preload(clip);
  // Playback has to go on while game time stands still. At double pitch, 15 frames cover 1 second
  // of the clip, and 17 more pass its end at 2.
  Time::SetScale(0);
  RunFrames(15);
  EXPECT_NEAR(source.Position(), 1, 0.07);
  RunFrames(17);
  EXPECT_FALSE(source.IsPlaying());
  Time::SetScale(1);

  source.Play();
  source.node.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

class MixTest : public SceneTest {
 protected:
  ~MixTest() override {
    mixer.Set("Music", 0);
    mixer.Set("musicCutoff", AudioSource::OpenCutoff);
  }

  std::vector<float> Record(int frames) {
    std::vector<float> mix;
    for (int i = 0; i < frames; ++i) {
      RunFrames();
      // Each frame is followed by exactly one frame's length of mix, which keeps sound and game in
      // step.
      for (const float sample : audio.Mix(engine::Loop::FixedFrame)) mix.push_back(sample);
    }
    return mix;
  }

  /// The amplitude of one pitch in each ear, once changes have settled.
  Vec2 Hear(float hertz) {
    // These first frames are thrown away so that fades and filters have settled before the
    // measurement.
    Record(8);
    const std::vector<float> mix = Record(3);
    Vec2 sine, cosine;
    for (std::size_t i = 0; i < mix.size(); ++i) {
      // Left and right samples alternate, so halving the index gives both ears the same moment:
      // samples 6 and 7 are both at step 3.
      const float angle = 2 * Pi * hertz * (i / 2) / AudioClip::SampleRate;
      sine[i % 2] += mix[i] * std::sin(angle);
      cosine[i % 2] += mix[i] * std::cos(angle);
    }
    // Using both sine and cosine makes the result independent of phase. A tone of 0.2 over 1200
    // samples, 600 for each ear, sums to 60, and 60 x 4 / 1200 gives 0.2 back.
    return Vec2(std::hypot(sine.x, cosine.x), std::hypot(sine.y, cosine.y)) * 4.f / static_cast<float>(mix.size());
  }

  AudioSystem& audio = loop.Add<AudioSystem>(AudioSystem::Output::Loopback);
  AudioMixer& mixer = AudioMixer::Main();
};

TEST_F(MixTest, TheMusicsLevelAndFilterLeaveEffectsAlone) {
  Playing(Tone(6000)).group = AudioGroup::Music;
  Playing(Tone(7000));
  const float music = Hear(6000).x, effects = Hear(7000).x;
  ASSERT_GT(music, 0.05);
  mixer.Set("Music", -20);
  // A level of -20 dB is a tenth of the amplitude.
  EXPECT_NEAR(Hear(6000).x / music, 0.1, 0.01);
  mixer.Set("Music", 0);
  mixer.Set("musicCutoff", 2000);
  EXPECT_LT(Hear(6000).x / music, 0.3);
  EXPECT_NEAR(Hear(7000).x / effects, 1, 0.02);
}

TEST_F(MixTest, ASpatialSourceIsOnItsSideAndFallsWithDistance) {
  Node& ears = Node::Create("Ears").Add<AudioListener>().node;
  AudioSource& source = Playing(Tone(500));
  source.spatial = true;
  source.node.SetPosition({5, 0, 0});
  const Vec2 near = Hear(500);
  EXPECT_GT(near.y, 2 * near.x);
  // The distance doubles from 5 to 10 and the listener turns round, so the left ear should now
  // hear half of what the right one did.
  ears.SetPose({-5, 0, 0}, Euler(0, 180, 0));
  EXPECT_NEAR(Hear(500).x / near.y, 0.5, 0.05);
}

TEST_F(MixTest, TheLoudestKeepAVoiceAndDestroyingOneDoesNotClick) {
  const Clip murmur = Tone(100);
  // The quiet sources alone are three times the limit, so the loud one, started last, has to
  // displace one of them.
  for (int i = 0; i < 3 * AudioSystem::MostSoundsAtOnce; ++i) Playing(murmur).volume = 0.002f;
  Record(3);
  AudioSource& loud = Playing(Tone(110));
  EXPECT_GT(Hear(110).x, 0.05);
  std::vector<float> mix = Record(2);
  loud.node.Destroy();
  for (const float sample : Record(6)) mix.push_back(sample);
  // Steps two samples back to stay in the same ear. The recording spans the moment of destruction,
  // so an abrupt cut would show as a large jump.
  for (std::size_t i = 2; i < mix.size(); ++i) ASSERT_LT(std::abs(mix[i] - mix[i - 2]), 0.01) << i;
  EXPECT_LT(Hear(110).x, 0.005);
}

TEST_F(MixTest, FramesGoOnWhileALongClipIsMade) {
  const auto mayFinish = std::make_shared<std::atomic<bool>>(false);
  Playing(std::make_shared<AudioClip>(6, AudioClip::Mono, [mayFinish] {
    // The maker blocks until the flag is set; were it run on the thread that runs the frames, the
    // first Hear would never return.
    mayFinish->wait(false);
    return Tone(500, 6)->MakeSamples();
  }));
  EXPECT_LT(Hear(500).x, 0.001);
  *mayFinish = true;
  mayFinish->notify_all();
  // The clip is finished in real time rather than in frames, so the test keeps trying instead of
  // counting on a fixed delay.
  for (int tries = 0; tries < 1000 && Hear(500).x < 0.05; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(Hear(500).x, 0.05);
}

TEST_F(MixTest, AnEngineNoteFollowsRevsAndLoadAndDiesWithThem) {
  Node::Create("Ears").Add<AudioListener>();
  auto& engine =
      Template("Engine",
               [](Node& node) {
                 node.Add<EngineSound>().layers = {{1000, Tone(100), Tone(300)}, {4000, Tone(400), Tone(1200)}};
               })
          .Create()
          ->Get<EngineSound>();
  engine.rpm = 5000;
  // At 5000 revs the 4000 layer plays 1.25 times as high: 1200 becomes 1500 without gas, and 400
  // becomes 500 with it.
  EXPECT_GT(Hear(1500).x, 0.02);
  engine.gasPressed = true;
  EXPECT_GT(Hear(500).x, 0.04);
  EXPECT_LT(Hear(1500).x, 0.002);
  engine.rpm = 0;
  Record(10);
  for (const float sample : Record(2)) ASSERT_LT(std::abs(sample), 0.001);
}

TEST_F(MixTest, AHighPassLiftsItsCutOffByItsResonanceAndFiltersWhatIsHeardAfterThePitch) {
  struct Case {
    float hertz, pitch, resonance, gain;  ///< The gain at hertz x pitch.
  };
  const Case cases[] = {
      {10000, 1, 2, 2},     {2500, 1, 2, 0.045f}, {2500, 4, 2, 2}, {10000, 1, AudioSource::FlatResonance, 0.707f},
      {20000, 1, 2, 1.01f},
  };
  for (const Case& c : cases) {
    AudioSource& plain = Playing(Tone(c.hertz));
    plain.pitch = c.pitch;
    // The same tone without the filter is the reference, so dividing by it leaves only the
    // filter's gain. It is destroyed before the filtered one starts, or both would be heard
    // together.
    const float heard = c.hertz * c.pitch, open = Hear(heard).x;
    plain.node.DestroyNow();
    AudioSource& filtered = Playing(Tone(c.hertz));
    filtered.pitch = c.pitch;
    filtered.highPassCutoff = 10000;
    filtered.highPassResonance = c.resonance;
    const float got = Hear(heard).x / open;
    EXPECT_NEAR(got, c.gain, 0.05f * c.gain) << c.hertz << " x " << c.pitch;
    filtered.node.DestroyNow();
  }
}

TEST_F(MixTest, SpeechGoesFromTheMicrophoneToTheSpeakers) {
  std::vector<std::int16_t> speech(SpeechRate * 9 / 20);
  for (std::size_t i = 0; i < speech.size(); ++i) speech[i] = 8000 * std::sin(2.0 * Pi * 500 * i / SpeechRate);
  const auto file = dataFolder.Path() / "speech.raw";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(speech.data()), speech.size() * 2);
  setenv("SDL_AUDIODRIVER", "none", 1);
  EXPECT_FALSE(Microphone::Open());

  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);
  const auto microphone = Microphone::Open();
  ASSERT_TRUE(microphone);
  std::vector<std::int16_t> recorded(speech.size());
  // Reading does not wait for the speech to arrive, so it is tried again every 10 ms.
  for (int tries = 0; tries < 2000 && !microphone->Read(recorded); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  AudioStream stream;
  stream.Push(recorded);
  EXPECT_GT(Hear(500).x, 0.05);
}

}  // namespace
}  // namespace tavix
