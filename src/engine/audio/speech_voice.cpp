/*
 * Plays speech through one OpenAL source as a chain of short buffers. Feed first takes back the
 * buffers already played, then queues new samples at once if the source is sounding. Otherwise it
 * gathers them until a tenth of a second is there to start with.
 */
#include "engine/audio/speech_voice.h"

#include <numeric>
#include <utility>

#include "engine/audio/openal.h"
#include "platform/audio_stream.h"

namespace tavix::engine {
namespace {

constexpr std::size_t HeadStart = SpeechRate / 10;
constexpr std::size_t MostQueued = SpeechRate / 2;  ///< Beyond this, speech is dropped rather than heard late.

}  // namespace

SpeechVoice::SpeechVoice() {
  alGenSources(1, &source_);
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
}

// This runs before queued_ is destroyed, so the source has let go of the buffers by then; OpenAL
// refuses to delete one still in use.
SpeechVoice::~SpeechVoice() { alDeleteSources(1, &source_); }

void SpeechVoice::Feed(const std::vector<std::int16_t>& samples) {
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  DropPlayed();
  if (state == AL_PLAYING) {
    if (std::reduce(queuedLengths_.begin(), queuedLengths_.end()) < MostQueued) Queue(samples);
    return;
  }

  heldBack_.insert(heldBack_.end(), samples.begin(), samples.end());
  // A frame that brings nothing new means a pause, so a remainder shorter than the head start is
  // played now.
  const bool speakerStopped = samples.empty() && !heldBack_.empty();
  if (heldBack_.size() < HeadStart && !speakerStopped) return;
  Queue(std::exchange(heldBack_, {}));
  alSourcePlay(source_);
}

void SpeechVoice::DropPlayed() {
  ALint played = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
  for (ALuint name = 0; played > 0; --played) {
    alSourceUnqueueBuffers(source_, 1, &name);
    queued_.pop_front();
    queuedLengths_.pop_front();
  }
}

void SpeechVoice::Queue(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return;
  const ALuint name = queued_.emplace_back(samples, AudioClip::Mono, SpeechRate).Name();
  queuedLengths_.push_back(samples.size());
  alSourceQueueBuffers(source_, 1, &name);
}

}  // namespace tavix::engine
