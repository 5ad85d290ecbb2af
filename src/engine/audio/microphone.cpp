/*
 * Records mono 16-bit speech through SDL's own queue, which the reader empties a frame at a time.
 * Each successful start of the audio subsystem is paired with one quit, on failure or on
 * destruction.
 */
#include <SDL2/SDL.h>

#include "platform/audio_stream.h"
#include "platform/log.h"

namespace tavix {
namespace {

constexpr Uint16 SamplesPerCapture = 512;

}  // namespace

std::unique_ptr<Microphone> Microphone::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("No microphone: {}", SDL_GetError());
    return nullptr;
  }
  const SDL_AudioSpec format{.freq = SpeechRate, .format = AUDIO_S16SYS, .channels = 1, .samples = SamplesPerCapture};
  // No callback selects the queue, and allowing no changes makes SDL convert to this format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &format, nullptr, 0);
  if (device == 0) {
    Log::Warning("No microphone: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device, SDL_FALSE);
  return std::unique_ptr<Microphone>(new Microphone(device));
}

Microphone::~Microphone() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Microphone::Read(std::span<std::int16_t> frame) {
  const auto bytes = static_cast<Uint32>(frame.size_bytes());
  // All or nothing: a partly filled frame stays queued for a later call.
  return SDL_GetQueuedAudioSize(device_) >= bytes && SDL_DequeueAudio(device_, frame.data(), bytes) == bytes;
}

void Microphone::Discard() { SDL_ClearQueuedAudio(device_); }

}  // namespace tavix
