/*
 * Turns clips into 16-bit OpenAL buffers, or hands out their float samples, and remembers both per
 * clip. Making goes through a future: a long clip's runs on a thread, a short one's runs when its
 * result is fetched. Entries hold clips weakly, so the cache keeps none alive.
 */
#include "engine/audio/clip_cache.h"

#include <algorithm>

#include "engine/audio/openal.h"

namespace tavix::engine {
namespace {

constexpr float LongClipSeconds = 5;
constexpr float KeepLongClipSeconds = 90;  ///< Longer than a song, so that the next one is there when its turn comes.

bool IsLong(const AudioClip& clip) { return clip.Length() > LongClipSeconds; }

std::vector<std::int16_t> MakeWholeSamples(const Clip& clip) {
  const std::vector<float> samples = clip->MakeSamples();
  std::vector<std::int16_t> whole(samples.size());
  std::ranges::transform(samples, whole.begin(), [](float sample) {
    // Not-a-number has no integer value, so it becomes silence; 0.5 becomes 16383.
    return static_cast<std::int16_t>(std::isnan(sample) ? 0 : Clamp(sample, -1, 1) * INT16_MAX);
  });
  return whole;
}

template <class T>
bool IsStillWorking(const std::future<T>& work) {
  // A deferred future reports `deferred`, not `timeout`, so a short clip never counts as working
  // and is made by the get() in Want.
  return work.valid() && work.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

}  // namespace

SoundBuffer::SoundBuffer(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
  alGenBuffers(1, &name_);
  alBufferData(name_, channels == AudioClip::Stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), sampleRate);
}

SoundBuffer::~SoundBuffer() { alDeleteBuffers(1, &name_); }

std::shared_ptr<SoundBuffer> ClipCache::Want(const Clip& clip) {
  const auto [place, isNew] = entries_.try_emplace(clip);
  Entry& entry = place->second;
  entry.lastWanted = Time::RealNow();
  if (isNew)
    entry.making = std::async(IsLong(*clip) ? std::launch::async : std::launch::deferred, MakeWholeSamples, clip);
  // get() leaves the future invalid, so this happens once per entry and later calls return the
  // stored buffer.
  if (entry.making.valid() && !IsStillWorking(entry.making)) {
    Guarded([&] {
      entry.buffer = std::make_shared<SoundBuffer>(entry.making.get(), clip->ChannelCount(), AudioClip::SampleRate);
    });
  }
  return entry.buffer;
}

std::shared_ptr<const std::vector<float>> ClipCache::Samples(const Clip& clip) {
  Entry& entry = entries_[clip];
  entry.lastWanted = Time::RealNow();
  if (!entry.samples) entry.samples = std::make_shared<const std::vector<float>>(clip->MakeSamples());
  return entry.samples;
}

void ClipCache::ForgetUnwanted() {
  std::erase_if(entries_, [](const auto& pair) {
    const auto& [known, entry] = pair;
    // Destroying the future of a running std::async would wait for its thread and hold up the
    // frame.
    if (IsStillWorking(entry.making)) return false;
    const Clip clip = known.lock();
    // A voice that is already playing does not renew lastWanted, so the time runs from the last
    // request, not from the end of the song.
    return !clip || (IsLong(*clip) && Time::RealNow() - entry.lastWanted > KeepLongClipSeconds);
  });
}

}  // namespace tavix::engine
