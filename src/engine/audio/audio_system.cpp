/*
 * Once a frame, gathers what the enabled sources are playing, works out each playback's gain,
 * keeps the loudest and matches them to a fixed pool of voices by playback id. Queued speech is
 * then fed to voices of its own. Samples come from a clip cache that is pruned last. All of it
 * hangs on one card object, which is absent when no device opened; a file-wide pointer lets
 * preloading reach its cache.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <map>

#include "engine/audio/device.h"
#include "engine/audio/speech_queue.h"
#include "engine/audio/speech_voice.h"
#include "engine/audio/voice.h"

namespace tavix::engine {
namespace {

constexpr int SpareVoices = 24;  ///< For those that are fading out.
constexpr float QuietestGain = 0.001f, SlowestSpeed = 0.02f;

// Full gain up to minDistance, then 1/distance, and beyond maxDistance the square of that fall.
// With 5 and 50, a distance of 10 gives 0.5 and 100 gives 0.05 * 0.5 = 0.025.
float DistanceGain(const AudioSource& source, float distance) {
  if (distance <= source.minDistance) return 1;
  return source.minDistance / distance * std::min(1.f, source.maxDistance / distance);
}

void KeepLoudest(std::vector<Heard>& sounds, std::size_t count) {
  if (sounds.size() <= count) return;
  // Of equally loud ones the older stays, so that they do not take turns.
  std::ranges::sort(sounds, {}, [](const Heard& sound) { return std::pair(-sound.gain, sound.playback); });
  sounds.resize(count);
}

AudioSystem::Card* openCard = nullptr;

}  // namespace

// Members are destroyed in reverse order, so the device stays first: buffers are deleted through
// OpenAL and need its context still current.
struct AudioSystem::Card {
  void Sound(const std::vector<Heard>& sounds);
  void Speak();

  std::unique_ptr<AudioDevice> device;
  ClipCache clips;
  std::array<Voice, MostSoundsAtOnce + SpareVoices> voices;
  std::map<std::weak_ptr<SpeechQueue>, SpeechVoice, std::owner_less<>> speakers;
};

void AudioSystem::Card::Sound(const std::vector<Heard>& sounds) {
  // Dropped playbacks let go of their voices before new ones look for a free voice.
  for (Voice& voice : voices) {
    if (!voice.IsFree() && std::ranges::count(sounds, voice.Playback(), &Heard::playback) == 0) voice.Release();
  }
  for (const Heard& sound : sounds) {
    if (const auto own = std::ranges::find(voices, sound.playback, &Voice::Playback); own != voices.end()) {
      own->Follow(sound);
      continue;
    }
    const auto free = std::ranges::find_if(voices, &Voice::IsFree);
    // A playback left without a voice, or whose clip is still being made, is tried again next
    // frame if it is still among the loudest.
    if (free == voices.end()) continue;
    if (Voice::IsStreamed(sound)) {
      free->Start(sound, clips.Samples(sound.clip));
    } else if (auto buffer = clips.Want(sound.clip)) {
      free->Start(sound, std::move(buffer));
    }
  }
}

void AudioSystem::Card::Speak() {
  // The map orders its keys by owner, so an expired queue still has its place and can be erased.
  std::erase_if(speakers, [](const auto& speaker) { return speaker.first.expired(); });
  for (const auto& queue : SpeechQueue::All()) speakers[queue].Feed(queue->Take());
}

AudioSystem::AudioSystem(Output output) {
  auto device = output == Output::Speakers ? AudioDevice::OpenSpeakers() : AudioDevice::OpenLoopback();
  if (device) card_.reset(new Card{std::move(device)});
  openCard = card_.get();
}

AudioSystem::~AudioSystem() { openCard = nullptr; }

void AudioSystem::EndFrame() {
  if (!card_) return;
  std::vector<Heard> sounds = Listen();
  KeepLoudest(sounds, MostSoundsAtOnce);
  card_->Sound(sounds);
  card_->Speak();
  card_->clips.ForgetUnwanted();
}

std::vector<float> AudioSystem::Mix(float seconds) { return card_->device->Mix(seconds); }

std::vector<Heard> AudioSystem::Listen() {
  const AudioMixer& mixer = AudioMixer::Main();
  const Ref<AudioListener> listener = AudioListener::Current();
  std::vector<Heard> sounds;
  for (const Ref<AudioSource>& source : AudioSource::Enabled()) {
    if (!source || !source->IsPlaying() || source->Speed() < SlowestSpeed || (source->spatial && !listener)) continue;

    Heard shared{.gain = Clamp01(source->volume) * mixer.Gain(source->group),
                 .speed = source->Speed(),
                 .lowPassCutoff = source->lowPassCutoff,
                 .highPassCutoff = source->highPassCutoff,
                 .highPassResonance = source->highPassResonance};
    if (source->group == AudioGroup::Music) shared.lowPassCutoff = std::min(shared.lowPassCutoff, mixer.MusicCutoff());
    if (source->spatial) {
      // Only the rotation is left to undo after the subtraction; the length of the result is the
      // distance.
      shared.place = listener->node.DirectionToLocal(source->node.Position() - listener->node.Position());
      shared.radius = source->minDistance;
      shared.gain *= DistanceGain(*source, Length(shared.place));
    }

    for (const AudioSource::Playback& playback : source->playing_) {
      const float gain = shared.gain * playback.volumeScale;
      // Written as a negation so that a not-a-number gain is skipped too.
      if (!(gain >= QuietestGain) || playback.clip->IsSilent()) continue;
      Heard& sound = sounds.emplace_back(shared);
      sound.playback = playback.id;
      sound.clip = playback.clip;
      sound.position = static_cast<float>(playback.position);
      sound.gain = gain;
      sound.loop = source->Loops(playback);
    }
  }
  return sounds;
}

}  // namespace tavix::engine

void tavix::Preload(const Clip& clip) {
  // The buffer is not used here: a short clip is made during this call, a long one is only started
  // on its thread.
  if (clip && engine::openCard) engine::openCard->clips.Want(clip);
}
