// Lays notes and drum strokes on a looping stereo tape, bar by bar, and mixes it down.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/makers/sound/wave.h"

namespace tavix::content {

/// Seven degrees, in semitones above the tonic; a maqam may use quarter tones.
struct Maqam {
  float tonic;  ///< In hertz.
  std::vector<float> semitones;

  /// Degree 1 is the tonic, 8 its octave, 0 the note below it.
  float Pitch(int degree) const;
};

/// Where a player sits in the mix.
struct Seat {
  float gain = 1;
  float pan = 0;   ///< -1 is left.
  float room = 0;  ///< The share sent to the reverb.
};

class Sequencer {
 public:
  Sequencer(Maqam maqam, int bars, float barSeconds);

  /// The words share the bar evenly: a degree, "-" to hold the note before, or "." to rest. Degrees are moved by
  /// `shift`.
  void Notes(int bar, const std::vector<std::string>& words, int shift, const std::string& instrument, Seat seat);
  /// The characters share the bar evenly: "X" is an accent, "o" a soft stroke, "r" a roll of two, "." a rest.
  void Strokes(int bar, const std::string& pattern, const std::string& drum, Seat seat);

  /// Interleaved stereo. It dips to silence for a moment at the seam, so that it can also start and stop there.
  std::vector<float> MixDown();

 private:
  void Place(const Wave& sound, float at, Seat seat, float strength);

  Maqam maqam_;
  float barSeconds_;
  Wave left_, right_, room_;
  std::map<std::tuple<std::string, int, float>, Wave> notes_;  ///< By instrument, degree and length.
  std::map<std::string, Wave> drums_;
};

}  // namespace tavix::content
