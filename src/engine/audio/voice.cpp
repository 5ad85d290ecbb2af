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
constexpr float HighShelfHertz = 5000;
constexpr float DeepestShelf = 0.01f;

/// The gain of a third-order filter at `ratio` times its cut-off.
float Rolloff(float ratio) { return 1 / std::sqrt(1 + std::pow(ratio, 6.f)); }

float HighShelfGain(float lowPassCutoff) {
  if (!(lowPassCutoff < AudioSource::OpenCutoff)) return 1;
  return std::max(Rolloff(HighShelfHertz / std::max(lowPassCutoff, 1.f)), DeepestShelf);
}

// A streamed voice keeps this much made ahead of the card, in chunks of a frame.
constexpr int ChunkFrames = AudioClip::SampleRate / 30;
constexpr std::size_t ChunksAhead = 4;

}  // namespace

Voice::Voice() {
  alGenSources(1, &source_);
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alGenFilters(1, &filter_);
  alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
}

Voice::~Voice() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, AL_NONE);
  stream_.reset();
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

void Voice::Start(const Heard& sound, std::shared_ptr<const std::vector<float>> samples) {
  stream_ = std::make_unique<Stream>();
  stream_->channels = sound.clip->ChannelCount();
  stream_->samples = std::move(samples);
  playback_ = sound.playback;
  const bool fresh = sound.position <= LatestFreshStart;
  stream_->position = fresh ? 0 : sound.position * AudioClip::SampleRate;
  Apply(sound, fresh && !sound.loop ? sound.gain : 0);
  Feed(sound);
  alSourcePlay(source_);
}

void Voice::Follow(const Heard& sound) {
  Apply(sound, sound.gain);
  if (!stream_) return;
  Feed(sound);
  // A frame that came late let the card run dry.
  ALint state = AL_PLAYING;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING && !stream_->queued.empty()) alSourcePlay(source_);
}

void Voice::Release() {
  if (playback_ != 0) {
    playback_ = 0;
    releasedAt_ = Time::RealNow();
    if (!ending_) alSourcef(source_, AL_GAIN, 0);
  }
  if (Time::RealNow() - releasedAt_ < (ending_ ? LongestRelease : FadeSeconds)) return;
  Free();
}

void Voice::Free() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, AL_NONE);
  buffer_ = nullptr;
  stream_.reset();
}

void Voice::Apply(const Heard& sound, float gain) {
  const float left = sound.clip->Length() - sound.position;
  ending_ = !sound.loop && (stream_ ? stream_->ended : left < EndingSeconds * sound.speed);
  alSourcef(source_, AL_GAIN, gain);
  // A stream has its change of pitch and its loop made into it.
  alSourcef(source_, AL_PITCH, stream_ ? 1 : sound.speed);
  alSourcei(source_, AL_LOOPING, sound.loop && !stream_);
  alSource3f(source_, AL_POSITION, sound.place.x, sound.place.y, -sound.place.z);  // OpenAL is right-handed.
  alSourcef(source_, AL_SOURCE_RADIUS, sound.radius);
  alFilterf(filter_, AL_BANDPASS_GAINHF, HighShelfGain(sound.lowPassCutoff));
  alFilterf(filter_, AL_BANDPASS_GAINLF, 1);
  alSourcei(source_, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
}

void Voice::Feed(const Heard& sound) {
  DropPlayed();
  const Biquad settings = Biquad::HighPass(sound.highPassCutoff, sound.highPassResonance, AudioClip::SampleRate);
  for (Biquad& filter : stream_->filters) filter.TakeSettings(settings);
  while (stream_->queued.size() < ChunksAhead && !stream_->ended) RenderChunk(sound);
}

void Voice::RenderChunk(const Heard& sound) {
  Stream& stream = *stream_;
  const std::vector<float>& samples = *stream.samples;
  const int channels = stream.channels;
  const auto frames = static_cast<double>(samples.size() / channels);
  const auto at = [&](std::int64_t frame, int channel) -> float {
    if (frame >= static_cast<std::int64_t>(frames)) {
      if (!sound.loop) return 0;
      frame %= static_cast<std::int64_t>(frames);
    }
    return samples[static_cast<std::size_t>(frame) * channels + channel];
  };
  std::vector<std::int16_t> chunk;
  chunk.reserve(ChunkFrames * channels);
  for (int i = 0; i < ChunkFrames && frames > 0; ++i) {
    if (stream.position >= frames) {
      if (!sound.loop) {
        stream.ended = true;
        break;
      }
      stream.position = std::fmod(stream.position, frames);
    }
    const auto whole = static_cast<std::int64_t>(stream.position);
    const auto part = static_cast<float>(stream.position - static_cast<double>(whole));
    for (int channel = 0; channel < channels; ++channel) {
      const float sample = Lerp(at(whole, channel), at(whole + 1, channel), part);
      const float filtered = stream.filters[channel % 2](sample);
      chunk.push_back(static_cast<std::int16_t>(std::isfinite(filtered) ? Clamp(filtered, -1, 1) * INT16_MAX : 0));
    }
    stream.position += sound.speed;
  }
  if (frames <= 0) stream.ended = true;
  if (chunk.empty()) return;
  const ALuint name = stream.queued.emplace_back(chunk, channels, AudioClip::SampleRate).Name();
  alSourceQueueBuffers(source_, 1, &name);
}

void Voice::DropPlayed() {
  ALint played = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
  for (ALuint name = 0; played > 0 && !stream_->queued.empty(); --played) {
    alSourceUnqueueBuffers(source_, 1, &name);
    stream_->queued.pop_front();
  }
}

}  // namespace tavix::engine
