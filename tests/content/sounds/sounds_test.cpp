/*
 * Checks the synthesised clips as raw samples and then the two players that choose among them.
 * Every listed effect and song, silence aside, goes through the same measurements of length, peak,
 * loudness, offset and loop seam. The menu and radio tests pin the clock to a chosen day where the
 * Thursday song matters, run the scene for whole songs and compare the clip on the source with the
 * one expected. The mixer is shared, so one test also checks that the radio leaves its pitch as it
 * should be.
 */
#include "content/sounds/sounds.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "content/sounds/players.h"
#include "engine/core/clock.h"
#include "game/racing/drag_audio_manager.h"
#include "game/shell/main_menu_audio_manager.h"
#include "platform/resources.h"
#include "support/scene_test.h"

namespace tavix::content {
namespace {

class SoundsTest : public SceneTest {
 protected:
  SoundsTest() { RegisterSounds(); }

  // 1 January 2026 is a Thursday and the 2nd a Friday; noon keeps the date clear of midnight.
  static void SetDay(bool thursday) { engine::PinClock(Clock::FromLocal({2026, 1, thursday ? 1 : 2, 12})); }

  static DragAudioManager& StartRadio() {
    Node& node = Node::Create("Radio");
    auto& radio = node.Add<DragAudioManager>();
    radio.music = AddFlatSource(node, "Music", AudioGroup::Music);
    radio.indicatorSFX = AddFlatSource(node, "Indicator", AudioGroup::SFX);
    // Each title is its own index as text, so a test can turn the title back into the number of
    // the song being played.
    radio.EnglishSongTitles = radio.ArabicSongTitles = {"0", "1", "2", "3", "4", "5"};
    radio.ThursdayEnglishTitle = "Weekend";
    return radio;
  }
};

/// With TAVIX_SOUND_DUMP set to a folder, the clips are also written there as raw floats, to be listened to.
void ExpectClean(std::string path) {
  SCOPED_TRACE(path);
  const Clip clip = Resources::Load<AudioClip>(path);
  const std::vector<float> samples = clip->MakeSamples();
  const std::size_t channels = clip->ChannelCount();
  // Samples are interleaved, so their number is divided by the channels before it is compared with
  // the length. The assertion also stops the function before an unexpectedly short clip is
  // measured.
  ASSERT_NEAR(samples.size() / channels, clip->Length() * AudioClip::SampleRate, 2);

  double sum = 0, energy = 0;
  float peak = 0, steepest = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += samples[i];
    energy += samples[i] * samples[i];
    peak = std::max(peak, std::abs(samples[i]));
    // Compares each sample with the one before it in the same channel: in stereo, sample 2 with
    // sample 0. The first sample of each channel has none before it.
    if (i >= channels) steepest = std::max(steepest, std::abs(samples[i] - samples[i - channels]));
  }
  EXPECT_LT(peak, 0.95);
  EXPECT_GT(std::sqrt(energy / samples.size()), 0.01);
  EXPECT_NEAR(sum / samples.size(), 0, 0.003) << "offset";
  // When the clip loops, its last sample is followed by its first, and that jump may be no larger
  // than the steepest step inside the clip. Only the first channel is compared: of 8 stereo
  // samples, number 6 with number 0.
  EXPECT_LE(std::abs(samples.front() - samples[samples.size() - channels]), steepest) << "seam";

  if (const char* folder = std::getenv("TAVIX_SOUND_DUMP")) {
    // Slashes become underscores so that all clips land in one folder; the path is a copy, so the
    // caller's string is untouched.
    std::ranges::replace(path, '/', '_');
    std::ofstream(std::filesystem::path(folder) / (path + ".f32"), std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
  }
}

TEST_F(SoundsTest, EveryEffectIsAudibleUnclippedAndSeamless) {
  // The loop relies on the values running without gaps from 0 to Glitch; an enumerator added after
  // Glitch would not be covered.
  for (int sound = 0; sound <= static_cast<int>(Sound::Glitch); ++sound) EXPECT_TRUE(LoadSound(Sound{sound})) << sound;
  for (const std::string& path : Resources::List<AudioClip>("Sounds/")) {
    if (path != "Sounds/Silence") ExpectClean(path);
  }
}

TEST_F(SoundsTest, SlowEverySongIsAudibleUnclippedAndSeamless) {
  const auto songs = Resources::List<AudioClip>("Music/");
  EXPECT_GT(songs.size(), NumberedSongCount);
  for (const std::string& path : songs) ExpectClean(path);
}

TEST_F(SoundsTest, TheMenuOpensThursdayWithItsSongAndNeverRepeatsOne) {
  SetDay(true);
  auto& menu = AddMainMenuAudio(Node::Create("Menu"));
  menu.MusicClipsCount = 2;
  RunFrames(2);
  EXPECT_EQ(menu.music->GetClip(), LoadSong("Thursday"));
  for (int song = 0; song < 8; ++song) {
    const Clip before = menu.music->GetClip();
    // Were the same song chosen twice running, the clip would not change and the wait would time
    // out a second after its end.
    ASSERT_TRUE(RunUntil([&] { return menu.music->GetClip() != before; }, before->Length() + 1));
    EXPECT_TRUE(menu.music->IsPlaying());
  }

  // With a single song there is no other to change to, so the menu has to play that one again
  // instead of stopping.
  menu.MusicClipsCount = 1;
  RunSeconds(200);
  EXPECT_EQ(menu.music->GetClip(), LoadNumberedSong(0));
  EXPECT_TRUE(menu.music->IsPlaying());
}

TEST_F(SoundsTest, TheRadioPlaysInOrderPausesAndSkips) {
  SetDay(true);
  DragAudioManager& radio = StartRadio();
  RunFrames(3);
  EXPECT_EQ(radio.music->GetClip(), LoadSong("Thursday"));
  EXPECT_EQ(radio.SongTitle()[0], "Weekend");

  RunSeconds(radio.music->GetClip()->Length() + 1);
  const int first = std::stoi(radio.SongTitle()[0]);
  // One skip for each song brings the radio round to where it began: with six songs and a first of
  // 4, it goes 5, 0, 1, 2, 3, 4.
  for (int skips = 1; skips <= NumberedSongCount; ++skips) {
    radio.PausePlay();
    // A paused radio must not move on by itself, however long it waits.
    RunSeconds(70);
    EXPECT_FALSE(radio.music->IsPlaying());
    radio.ChangeRadioButton();
    RunFrames(2);
    const int expected = (first + skips) % NumberedSongCount;
    EXPECT_EQ(radio.music->GetClip(), LoadNumberedSong(expected));
    EXPECT_EQ(radio.SongTitle()[0], std::to_string(expected));
    EXPECT_TRUE(radio.music->IsPlaying());
  }
}

TEST_F(SoundsTest, SlowMotionMufflesTheRadioAndEndsWithTheScene) {
  DragAudioManager& radio = StartRadio();
  const AudioMixer& mixer = AudioMixer::Main();
  for (const auto& [pitch, cutoff] : {std::pair{0.95f, 22000}, {0.94f, 2000}}) {
    radio.MusicChangePitch(pitch);
    RunSeconds(0.3f);
    EXPECT_EQ(mixer.MusicCutoff(), cutoff);
  }
  // The mixer's 0.97 lies halfway between the 0.94 asked for and normal pitch.
  EXPECT_FLOAT_EQ(mixer.Pitch(), 0.97f);
  radio.node.DestroyNow();
  EXPECT_EQ(mixer.Pitch(), 1);
}

TEST_F(SoundsTest, RaceEffectsPlayOnceOverEachOther) {
  DragAudioManager& radio = StartRadio();
  radio.sfx = AddFlatSource(radio.node, "Effects", AudioGroup::SFX);
  radio.indicator = radio.tireExplode = radio.engineStall = LoadSong("Thursday");
  RunFrames(1);
  // Looping is switched on first, so that finding it off shows that the call cleared it.
  radio.sfx->loop = true;
  radio.PlayTireExplode();
  EXPECT_FALSE(radio.sfx->loop);
  radio.sfx->loop = true;
  radio.PlayIndicator(true);
  EXPECT_FALSE(radio.sfx->loop);
  EXPECT_TRUE(radio.indicatorSFX->loop) << "the turn signal loops on its own source";
  EXPECT_TRUE(radio.indicatorSFX->IsPlaying());
}

}  // namespace
}  // namespace tavix::content
