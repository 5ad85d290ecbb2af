/*
 * Holds the volume, filter and pitch settings of the whole game in one array, reached by name from
 * outside and by slot from within. Levels are kept in decibels and turned into factors when a gain
 * is asked for.
 */
#include <algorithm>
#include <stdexcept>

#include "platform/audio.h"

namespace tavix {
namespace {

// The slots index both Names and the constructor's values, so all three must keep one order.
enum Slot { MasterLevel, MusicLevel, EffectsLevel, MusicFilter, MasterPitch };
constexpr std::array<std::string_view, 5> Names{"Master", "Music", "SFX", "musicCutoff", "MasterPitch"};
constexpr float SilentDecibels = -80, LoudestDecibels = 20;

std::size_t SlotOf(std::string_view parameter) {
  const auto found = std::ranges::find(Names, parameter);
  if (found == Names.end()) throw std::invalid_argument(fmt::format("The mixer has no parameter '{}'", parameter));
  return found - Names.begin();
}

/// Not-a-number, as the logarithm of a bad level gives, is silence.
float GainOf(float decibels) {
  // 0 dB is 1, -20 is 0.1, anything above 20 stays at 10, and -80 or less is exactly 0.
  return decibels > SilentDecibels ? std::pow(10.f, std::min(decibels, LoudestDecibels) / 20) : 0;
}

}  // namespace

AudioMixer::AudioMixer() : values_{0, 0, 0, AudioSource::OpenCutoff, 1} {}

AudioMixer& AudioMixer::Main() {
  static auto* const mixer = new AudioMixer;  // Never destroyed: other statics hold Refs to it.
  return *mixer;
}

float AudioMixer::Get(std::string_view parameter) const { return values_[SlotOf(parameter)]; }
void AudioMixer::Set(std::string_view parameter, float value) { values_[SlotOf(parameter)] = value; }

Property<float> AudioMixer::Parameter(std::string_view parameter) {
  // The name is looked up once, so an unknown one throws here and not on later use.
  float* const slot = &values_[SlotOf(parameter)];
  return {this, [slot] { return *slot; }, [slot](float value) { *slot = value; }};
}

float AudioMixer::Gain(AudioGroup group) const {
  const float master = GainOf(values_[MasterLevel]);
  if (group == AudioGroup::Master) return master;
  // Factors multiply: master and music at -20 dB each give 0.01. Groups other than Master and
  // Music use the effects level.
  return master * GainOf(values_[group == AudioGroup::Music ? MusicLevel : EffectsLevel]);
}

float AudioMixer::MusicCutoff() const { return values_[MusicFilter]; }
float AudioMixer::Pitch() const { return values_[MasterPitch]; }

}  // namespace tavix
