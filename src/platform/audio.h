// Sound: clips, the sources that play them, the listener and the mixer. Times are seconds and distances metres.
//
// Whether a source plays, and where in its clip it is, follows the frame clock and ignores the time scale. The sound
// card only follows suit, so the game behaves the same with none.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/node.h"

namespace tavix {

namespace engine {
class AudioSystem;
}

/// A sound of known length whose samples are made when it is first heard, or never.
class AudioClip {
 public:
  static constexpr int SampleRate = 44100;
  enum Channels { Mono = 1, Stereo = 2 };
  /// Gives interleaved samples in -1..1. It may run on another thread, so it uses only what it has captured.
  using Maker = std::function<std::vector<float>()>;

  AudioClip(float seconds, Channels channels, Maker make)
      : seconds_(seconds), channels_(channels), make_(std::move(make)) {}
  /// Silence, which plays as any clip does but takes none of the sound card's voices.
  AudioClip(float seconds, Channels channels) : seconds_(seconds), channels_(channels) {}

  float Length() const { return seconds_; }
  int ChannelCount() const { return channels_; }
  bool IsSilent() const { return !make_; }
  std::vector<float> MakeSamples() const {
    return make_ ? make_() : std::vector<float>(static_cast<std::size_t>(seconds_ * SampleRate) * channels_);
  }

 private:
  float seconds_;
  Channels channels_;
  Maker make_;
};

using Clip = std::shared_ptr<AudioClip>;

/// Has a long clip made in the background, so that it is ready by the time it is played. Takes null too.
void Preload(const Clip& clip);

/// Music and SFX both feed Master.
enum class AudioGroup { Master, Music, SFX };

/// The levels that every source passes through. Its parameters are
///   "Master", "Music", "SFX"   the group's level in decibels, silent from -80 down;
///   "musicCutoff"              the low-pass filter on the music, in hertz;
///   "MasterPitch"              a factor on the speed of every source.
class AudioMixer : public Object {
 public:
  /// The one mixer, which lasts for the whole run.
  static AudioMixer& Main();

  /// An unknown name throws.
  float Get(std::string_view parameter) const;
  void Set(std::string_view parameter, float value);
  /// For Component::Animate.
  Property<float> Parameter(std::string_view parameter);

  /// The factor on a source of that group.
  float Gain(AudioGroup group) const;
  float MusicCutoff() const;
  float Pitch() const;

 private:
  AudioMixer();

  std::array<float, 5> values_;
};

/// Plays one clip, and any number of one-shots over it. Disabling it stops them all.
class AudioSource : public Component {
 public:
  static constexpr float OpenCutoff = 22000;
  static constexpr float FlatResonance = 0.70710678f;

  AudioGroup group = AudioGroup::SFX;
  float volume = 1;  ///< Heard clamped to 0..1.
  float pitch = 1;   ///< A factor on the speed; 0 holds the sound still and silent.
  bool loop = false;
  bool playOnEnable = false;

  /// A spatial source is heard from its node: in full within `minDistance`, then falling with the distance, and
  /// beyond `maxDistance` with its square.
  bool spatial = false;
  float minDistance = 1, maxDistance = 500;

  float lowPassCutoff = OpenCutoff, highPassCutoff = 0;  ///< In hertz.
  /// The high-pass filter's Q: how far it lifts what lies at its cut-off. The default has no peak.
  float highPassResonance = FlatResonance;

  const Clip& GetClip() const { return clip_; }
  /// Another clip stops the one that plays.
  void SetClip(Clip clip);

  /// From the start. Does nothing without a clip, or while the source is disabled or its node inactive.
  void Play();
  /// Plays `clip` once, without disturbing what already plays. Takes null too.
  void PlayOneShot(Clip clip, float volumeScale = 1);
  /// Stops the one-shots too.
  void Stop();
  /// One-shots count.
  bool IsPlaying() const { return !playing_.empty(); }

  /// How far the source's own clip has played; 0 when it is stopped.
  float Position() const;
  /// Moves a clip that is playing.
  void SetPosition(float seconds);

 private:
  friend class engine::AudioSystem;

  struct Playback {
    std::uint64_t id;  ///< New with each start or jump.
    Clip clip;
    bool oneShot;
    float volumeScale;
    std::int64_t startFrame;
    double position = 0;
  };

  /// Before the game's components, so that they see this frame's state.
  int Order() const override { return -1000; }
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  void Start(Clip clip, bool oneShot, float volumeScale);
  void StopOwnClip();
  float Speed() const;
  bool Loops(const Playback& playback) const { return loop && !playback.oneShot; }
  static std::vector<Ref<AudioSource>>& Enabled();

  Clip clip_;
  std::vector<Playback> playing_;
};

/// The ears. Of several, the one enabled last hears; with none, spatial sources are silent.
class AudioListener : public Component {
 public:
  static Ref<AudioListener> Current();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tavix
