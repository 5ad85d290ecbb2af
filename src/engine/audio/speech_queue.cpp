/*
 * Carries speech samples from the thread that pushes them to the one that takes them. Each
 * AudioStream shares its queue with a static list of weak pointers, through which All finds the
 * queues still alive. One mutex guards that list, and each queue has its own for its samples.
 */
#include "engine/audio/speech_queue.h"

#include <utility>

#include "platform/audio_stream.h"

namespace tavix {
namespace {

constexpr std::size_t MostWaiting = SpeechRate / 2;

std::mutex queuesMutex;
std::vector<std::weak_ptr<engine::SpeechQueue>> queues;

}  // namespace

std::vector<std::shared_ptr<engine::SpeechQueue>> engine::SpeechQueue::All() {
  const std::scoped_lock lock(queuesMutex);
  std::vector<std::shared_ptr<SpeechQueue>> alive;
  for (const auto& known : queues) {
    if (auto queue = known.lock()) alive.push_back(std::move(queue));
  }
  return alive;
}

std::vector<std::int16_t> engine::SpeechQueue::Take() {
  const std::scoped_lock lock(mutex);
  return std::exchange(samples, {});
}

AudioStream::AudioStream() : queue_(std::make_shared<engine::SpeechQueue>()) {
  const std::scoped_lock lock(queuesMutex);
  std::erase_if(queues, [](const auto& queue) { return queue.expired(); });
  queues.push_back(queue_);
}

void AudioStream::Push(std::span<const std::int16_t> samples) {
  const std::scoped_lock lock(queue_->mutex);
  auto& waiting = queue_->samples;
  waiting.insert(waiting.end(), samples.begin(), samples.end());
  // The oldest samples go first, so a queue that nobody empties keeps the latest half second.
  if (waiting.size() > MostWaiting) waiting.erase(waiting.begin(), waiting.end() - MostWaiting);
}

}  // namespace tavix
