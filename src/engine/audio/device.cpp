/*
 * Opens an OpenAL device, either the default speakers or a loopback that renders into memory, and
 * makes its context current for the life of the object. Both ways of opening share one start
 * routine, which cleans up and returns null on failure.
 */
#include "engine/audio/device.h"

#include "engine/audio/openal.h"
#include "platform/audio.h"

namespace tavix::engine {

struct AudioDevice::Handles {
  /// Takes over `device`, which may be null.
  static std::unique_ptr<AudioDevice> Start(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* const context = device ? alcCreateContext(device, attributes) : nullptr;
    if (!context) {
      if (device) alcCloseDevice(device);
      Log::Warning("No sound card: the game runs without sound");
      return nullptr;
    }
    alcMakeContextCurrent(context);
    // AudioSystem already puts distance into each gain; OpenAL's own model would apply it twice.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::make_unique<Handles>(Handles{device, context})));
  }

  ALCdevice* device;
  ALCcontext* context;
};

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() { return Handles::Start(alcOpenDevice(nullptr), nullptr); }

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
  // Pairs of name and value, ended by 0. Float stereo is what Mix's vector expects.
  constexpr ALCint Format[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               AudioClip::SampleRate,
                               0};
  return Handles::Start(alcLoopbackOpenDeviceSOFT(nullptr), Format);
}

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

AudioDevice::~AudioDevice() {
  // The order matters: a context must not be current when destroyed, and a device closes only
  // after its contexts are gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(handles_->context);
  alcCloseDevice(handles_->device);
}

std::vector<float> AudioDevice::Mix(float seconds) {
  const int frames = RoundToInt(seconds * AudioClip::SampleRate);
  std::vector<float> mix(frames * AudioClip::Stereo);
  // Takes a count of frames, each of them two floats in the vector.
  alcRenderSamplesSOFT(handles_->device, mix.data(), frames);
  return mix;
}

}  // namespace tavix::engine
