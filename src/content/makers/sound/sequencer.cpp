/*
 * Builds a stereo loop from bars of note words and stroke patterns. Both are turned into start
 * times, their sounds are rendered once and cached, and Place sums them onto a left, a right and a
 * reverb tape. MixDown changes these tapes in place, so it comes last and runs once.
 */
#include "content/makers/sound/sequencer.h"

#include <algorithm>

#include "content/makers/sound/instruments.h"

namespace tavix::content {
namespace {

constexpr int DegreesPerOctave = 7;
constexpr float OffBeatStrength = 0.82f, SoftStroke = 0.5f;
constexpr float RoomSeconds = 1.6f, SeamSeconds = 0.003f;
constexpr float Loudness = 0.16f, Ceiling = 0.9f;  ///< The mix's mean level, and what its peaks bend towards.

}  // namespace

float Maqam::Pitch(int degree) const {
  // C++ keeps the sign in a remainder, so 7 is added and taken off again. Degree 0 gives step 6
  // and octave -1, the seventh degree one octave down.
  const int step = ((degree - 1) % DegreesPerOctave + DegreesPerOctave) % DegreesPerOctave;
  const int octave = (degree - 1 - step) / DegreesPerOctave;
  return tonic * std::exp2(static_cast<float>(octave) + semitones.at(step) / 12);
}

Sequencer::Sequencer(Maqam maqam, int bars, float barSeconds)
    : maqam_(std::move(maqam)), barSeconds_(barSeconds), left_(Loop(bars * barSeconds)), right_(left_), room_(left_) {}

void Sequencer::Notes(int bar, const std::vector<std::string>& words, int shift, const std::string& instrument,
                      Seat seat) {
  const float step = barSeconds_ / words.size();
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "-" || words[i] == ".") continue;
    // In a bar of 2 s, "1 - - 3" makes the first note 1.5 s long. A hold at the start of a bar has
    // no note to extend and stays silent.
    std::size_t end = i + 1;
    while (end < words.size() && words[end] == "-") ++end;
    const int degree = std::stoi(words[i]) + shift;
    const float seconds = step * (end - i);
    const std::tuple key{instrument, degree, seconds};
    if (!notes_.contains(key)) notes_.emplace(key, PlayNote(instrument, maqam_.Pitch(degree), seconds));
    Place(notes_.at(key), bar * barSeconds_ + i * step, seat, i % 2 == 0 ? 1 : OffBeatStrength);
  }
}

void Sequencer::Strokes(int bar, const std::string& pattern, const std::string& drum, Seat seat) {
  if (!drums_.contains(drum)) drums_.emplace(drum, HitDrum(drum));
  const float step = barSeconds_ / pattern.size();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const float at = bar * barSeconds_ + i * step;
    if (pattern[i] != '.') Place(drums_.at(drum), at, seat, pattern[i] == 'X' ? 1 : SoftStroke);
    if (pattern[i] == 'r') Place(drums_.at(drum), at + step / 2, seat, SoftStroke);
  }
}

std::vector<float> Sequencer::MixDown() {
  left_.Add(room_.Reverberation(RoomSeconds)).HighPass(25).Fade(SeamSeconds, SeamSeconds);
  right_.Add(room_.Reverberation(RoomSeconds, 1.13f)).HighPass(25).Fade(SeamSeconds, SeamSeconds);

  std::vector<float> mix;
  mix.reserve(left_.samples.size() * AudioClip::Stereo);
  double energy = 0;
  for (std::size_t i = 0; i < left_.samples.size(); ++i) {
    for (const float sample : {left_.samples[i], right_.samples[i]}) {
      mix.push_back(sample);
      energy += sample * sample;
    }
  }
  // With a mean level of 0.08 the gain is 2.22: a sample of 0.08 comes out near 0.16, and a peak
  // of 0.8 at 0.78 instead of 1.6.
  const float gain = Loudness / Ceiling / static_cast<float>(std::sqrt(energy / mix.size()));
  for (float& sample : mix) sample = Ceiling * sample * gain / std::sqrt(1 + sample * gain * sample * gain);
  return mix;
}

void Sequencer::Place(const Wave& sound, float at, Seat seat, float strength) {
  // The squares of the two pan factors add up to 2, so a sound keeps its power wherever it sits.
  // `pan` must stay within -1..1 for the roots to exist.
  const float gain = seat.gain * strength;
  left_.Add(sound, gain * std::sqrt(1 - seat.pan), at);
  right_.Add(sound, gain * std::sqrt(1 + seat.pan), at);
  if (seat.room > 0) room_.Add(sound, gain * seat.room, at);
}

}  // namespace tavix::content
