#include "engine/audio/voice.h"

#include <algorithm>

#include "engine/audio/openal.h"

namespace tavix::engine {
namespace {

constexpr float LatestFreshStart = 0.1f;  ///< A sound that is no further on than this keeps its attack.
constexpr float EndingSeconds = 0.1f;
constexpr float FadeSeconds = 0.06f;  ///< The card ramps a change of gain over one of its mixing periods.
constexpr float LongestRelease = 0.3f;

// OpenAL's filters are shelves with fixed corners, set by their gain there.
constexpr float HighShelfHertz = 5000, LowShelfHertz = 250;
constexpr float DeepestShelf = 0.01f, DeepestLowShelf = 0.1f;

/// The gain of a third-order filter at `ratio` times its cut-off.
float Rolloff(float ratio) { return 1 / std::sqrt(1 + std::pow(ratio, 6.f)); }

float HighShelfGain(float lowPassCutoff) {
  if (!(lowPassCutoff < AudioSource::OpenCutoff)) return 1;
  return std::max(Rolloff(HighShelfHertz / std::max(lowPassCutoff, 1.f)), DeepestShelf);
}

float LowShelfGain(float highPassCutoff) {
  return highPassCutoff > 0 ? std::max(Rolloff(highPassCutoff / LowShelfHertz), DeepestLowShelf) : 1;
}

}  // namespace

Voice::Voice() {
  alGenSources(1, &source_);
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alGenFilters(1, &filter_);
  alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
}

Voice::~Voice() {
  alDeleteSources(1, &source_);
  alDeleteFilters(1, &filter_);
}

void Voice::Start(const Heard& sound, std::shared_ptr<SoundBuffer> buffer) {
  buffer_ = std::move(buffer);
  playback_ = sound.playback;
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->Name()));

  // Coming in on the middle of a wave would click, so such a sound starts silent and rises with the next frame.
  const bool fresh = sound.position <= LatestFreshStart;
  Apply(sound, fresh && !sound.loop ? sound.gain : 0);
  alSourcef(source_, AL_SEC_OFFSET, fresh ? 0 : sound.position);
  alSourcePlay(source_);
}

void Voice::Follow(const Heard& sound) { Apply(sound, sound.gain); }

void Voice::Release() {
  if (playback_ != 0) {
    playback_ = 0;
    releasedAt_ = Time::RealNow();
    if (!ending_) alSourcef(source_, AL_GAIN, 0);
  }
  if (Time::RealNow() - releasedAt_ < (ending_ ? LongestRelease : FadeSeconds)) return;
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, AL_NONE);
  buffer_ = nullptr;
}

void Voice::Apply(const Heard& sound, float gain) {
  ending_ = !sound.loop && sound.clip->Length() - sound.position < EndingSeconds * sound.speed;
  alSourcef(source_, AL_GAIN, gain);
  alSourcef(source_, AL_PITCH, sound.speed);
  alSourcei(source_, AL_LOOPING, sound.loop);
  alSource3f(source_, AL_POSITION, sound.place.x, sound.place.y, -sound.place.z);  // OpenAL is right-handed.
  alSourcef(source_, AL_SOURCE_RADIUS, sound.radius);
  alFilterf(filter_, AL_BANDPASS_GAINHF, HighShelfGain(sound.lowPassCutoff));
  alFilterf(filter_, AL_BANDPASS_GAINLF, LowShelfGain(sound.highPassCutoff));
  alSourcei(source_, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
}

}  // namespace tavix::engine
