/*
 * Keeps the list of sounds that each source is playing and moves their positions on by real time,
 * without touching the sound card. Play and PlayOneShot both go through Start, which refuses a
 * source that cannot sound and otherwise adds a playback under a fresh number. OnUpdate then
 * advances the playbacks and drops those that have reached their end. Enabled sources and
 * listeners stand in static lists, which OnEnable adds to and OnDisable removes from.
 */
#include <algorithm>

#include "platform/audio.h"

namespace tavix {
namespace {

constexpr float FastestSpeed = 8;

std::uint64_t NewPlaybackId() {
  static std::uint64_t last = 0;
  // Counts from 1, because a Voice uses 0 for a playback it has released.
  return ++last;
}

/// Drops `leaver`, and whatever else has gone meanwhile.
template <class T>
void Leave(std::vector<Ref<T>>& list, const T* leaver) {
  std::erase_if(list, [leaver](const Ref<T>& member) { return !member || member == leaver; });
}

std::vector<Ref<AudioListener>>& Listeners() {
  static std::vector<Ref<AudioListener>> listeners;
  return listeners;
}

}  // namespace

void AudioSource::SetClip(Clip clip) {
  if (clip == clip_) return;
  StopOwnClip();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  StopOwnClip();
  Start(clip_, false, 1);
}

void AudioSource::PlayOneShot(Clip clip, float volumeScale) { Start(std::move(clip), true, volumeScale); }
void AudioSource::Stop() { playing_.clear(); }

float AudioSource::Position() const {
  const auto own = std::ranges::find(playing_, false, &Playback::oneShot);
  return own == playing_.end() ? 0 : static_cast<float>(own->position);
}

void AudioSource::SetPosition(float seconds) {
  const auto own = std::ranges::find(playing_, false, &Playback::oneShot);
  if (own == playing_.end()) return;
  own->position = seconds > 0 ? std::min(seconds, own->clip->Length()) : 0;
  // The jump counts as a new playback, so a voice that holds the old number no longer matches it.
  own->id = NewPlaybackId();
}

void AudioSource::OnEnable() {
  Enabled().emplace_back(this);
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Leave(Enabled(), this);
}

void AudioSource::OnUpdate() {
  if (playing_.empty()) return;
  const double step = Time::RealDelta() * Speed();
  for (Playback& playback : playing_) {
    // A playback begun this frame stays at its start, since the step covers time before it began.
    if (playback.startFrame == Time::Frame()) continue;
    playback.position += step;
    // A loop keeps what it ran over: 2.1 seconds into a clip of 2 becomes 0.1, which also saves it
    // from the removal below.
    if (Loops(playback)) playback.position = std::fmod(playback.position, playback.clip->Length());
  }
  std::erase_if(playing_, [](const Playback& playback) { return playback.position >= playback.clip->Length(); });
}

void AudioSource::Start(Clip clip, bool oneShot, float volumeScale) {
  if (!clip || clip->Length() <= 0 || !IsEnabled() || !node.IsActive()) return;
  playing_.push_back({NewPlaybackId(), std::move(clip), oneShot, volumeScale, Time::Frame()});
}

void AudioSource::StopOwnClip() {
  std::erase_if(playing_, [](const Playback& playback) { return !playback.oneShot; });
}

float AudioSource::Speed() const {
  const float speed = pitch * AudioMixer::Main().Pitch();
  // A product of zero or less holds every playback where it is; 4 times 3 is cut to 8.
  return speed > 0 ? std::min(speed, FastestSpeed) : 0;
}

std::vector<Ref<AudioSource>>& AudioSource::Enabled() {
  static std::vector<Ref<AudioSource>> sources;
  return sources;
}

// The listener enabled last counts, and once it is disabled the one enabled before it takes over
// again.
Ref<AudioListener> AudioListener::Current() { return Listeners().empty() ? nullptr : Listeners().back(); }
void AudioListener::OnEnable() { Listeners().emplace_back(this); }
void AudioListener::OnDisable() { Leave(Listeners(), this); }

}  // namespace tavix
