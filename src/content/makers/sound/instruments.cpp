/*
 * Builds notes and drum hits from raw waves, such as saws, plucks and noise, shaped by filters,
 * drive and fades. PlayNote and HitDrum look a name up in a table and call the function kept
 * there; they store no sound, so each call makes a new wave. Most instruments ask for a little
 * more than `seconds`, which leaves room for the sound to die away.
 */
#include "content/makers/sound/instruments.h"

#include <map>

namespace tavix::content {
namespace {

/// Slides up into the note, and sings once it is there.
Contour Breathed(float pitch, float vibrato) {
  return [=](float time) {
    // Begins 3 percent flat, about 427 for a pitch of 440, and arrives after 0.06 seconds; the
    // vibrato grows in between 0.1 and 0.35.
    const float slide = 0.03f * (1 - SmoothStep(0, 0.06f, time));
    return pitch * (1 - slide + vibrato * SmoothStep(0.1f, 0.35f, time) * std::sin(2 * Pi * 5.6f * time));
  };
}

/// Two strings to a note, not quite in tune.
Wave Course(Span span, float pitch, float ring, float brightness) {
  // The strings differ by 0.3 percent, so at 440 they beat about 1.3 times a second.
  return Pluck(span, pitch * 0.9985f, ring, brightness)
      .Add(Pluck(span, pitch * 1.0015f, ring, brightness), 0.8f, 0.004f);
}

Wave Oud(float pitch, float seconds) {
  Wave strings = Course(Once(seconds + 0.18f), pitch, 0.5f, 0.4f);
  // Filters a copy, so that the plain strings are still there to be mixed with it.
  return strings.Add(Wave(strings).BandPass(230, 2), 0.8f).LowPass(4200).Overdrive(1.6f).Fade(0.001f, 0.18f);
}

Wave Qanun(float pitch, float seconds) {
  return Course(Once(seconds + 0.4f), pitch * 2, 0.7f, 0.9f).Overdrive(1.4f).Fade(0.001f, 0.4f);
}

Wave Ney(float pitch, float seconds) {
  const Span span = Once(seconds + 0.08f);
  return Sine(span, Breathed(pitch * 2, 0.009f))
      .Add(Saw(span, Breathed(pitch * 2, 0.009f)).LowPass(pitch * 6), -0.35f)
      .Add(Hiss(span).BandPass(pitch * 4, 3), 0.5f)
      .Level(0.55f)
      .Fade(0.04f, 0.1f);
}

Wave Mizmar(float pitch, float seconds) {
  Wave reed = Saw(Once(seconds + 0.02f), Breathed(pitch * 2, 0.012f));
  // The copy is made before the argument filters `reed`, so the two filters do not stack.
  return Wave(reed).BandPass(1300, 2.5f).Add(reed.LowPass(3400, 1.5f), 0.5f).Level(0.6f).Fade(0.012f, 0.05f);
}

Wave Detuned(Span span, float pitch) {
  // Uneven steps, 0.5 percent down and 0.6 up, keep the beats from falling together.
  return Saw(span, pitch * 0.995f).Add(Saw(span, pitch), 1, 0.0007f).Add(Saw(span, pitch * 1.006f), 1, 0.0019f);
}

Wave Synth(float pitch, float seconds) {
  return Detuned(Once(seconds + 0.05f), pitch * 2)
      .LowPass(Glide(6000, 2200, 0.25f), 1.2f)
      .Level(0.8f)
      .Fade(0.004f, 0.08f);
}

Wave Bell(float pitch, float seconds) {
  return Ring(Once(seconds + 0.5f), pitch * 2, 0.35f, {1, 2, 3, 4.2f}).Level(0.8f);
}

Wave Strings(float pitch, float seconds) {
  return Detuned(Once(seconds + 0.3f), pitch).LowPass(1700).Level(0.6f).Fade(0.2f, 0.4f);
}

// Lasts 0.3 seconds whatever the note's length; the unnamed parameter keeps the signature that the
// table in PlayNote needs.
Wave Stab(float pitch, float) {
  return Detuned(Once(0.3f), pitch).LowPass(Glide(4500, 700, 0.2f)).Decay(0.11f, 0.003f).Level();
}

Wave Bass(float pitch, float seconds) {
  const Span span = Once(seconds);
  return Saw(span, pitch).LowPass(Glide(1100, 300, 0.15f)).Add(Sine(span, pitch), -0.7f).Level().Fade(0.004f, 0.04f);
}

Wave Sub(float pitch, float seconds) {
  return Sine(Once(seconds), Glide(pitch * 1.6f, pitch, 0.03f)).Decay(0.9f, 0.003f).Overdrive(1.8f);
}

Wave Acid(float pitch, float seconds) {
  return Saw(Once(seconds), pitch).LowPass(Glide(2200, 260, 0.13f), 3).Overdrive(2).Fade(0.003f, 0.03f);
}

Wave Skin(float pitch, float decay, float slap) {
  // The length follows the decay: 0.045 gives 0.27 seconds.
  const Span span = Once(decay * 6);
  return Ring(span, pitch, decay, {1, 1.59f, 2.14f, 2.65f, 3.6f})
      .Add(Hiss(span).BandPass(3800, 0.9f).Decay(0.012f), slap)
      .Level();
}

Wave Cymbal(float decay, float cutoff) {
  return Hiss(Once(decay * 6), 3).HighPass(cutoff).LowPass(13000).Decay(decay).Level();
}

Wave Clap() {
  Wave hands = Hiss(Once(0.3f), 1).Decay(0.05f, 0.02f);
  // Three bursts, 9 and 10 milliseconds apart, sound like several hands that do not quite meet.
  for (const float at : {0.f, 0.009f, 0.019f}) hands.Add(Hiss(Once(0.03f), 2).Decay(0.005f), 1, at);
  return hands.BandPass(1400, 1.1f).Level();
}

}  // namespace

Wave PlayNote(std::string_view instrument, float pitch, float seconds) {
  // Made on the first call. The keys are views of literals, which last as long as the program, and
  // a name that is not listed throws std::out_of_range.
  static const std::map<std::string_view, Wave (*)(float, float)> instruments{
      {"oud", Oud},         {"qanun", Qanun}, {"ney", Ney},   {"mizmar", Mizmar}, {"synth", Synth}, {"bell", Bell},
      {"strings", Strings}, {"stab", Stab},   {"bass", Bass}, {"sub", Sub},       {"acid", Acid}};
  return instruments.at(instrument)(pitch, seconds);
}

Wave HitDrum(std::string_view drum) {
  // std::function lets lambdas and Clap share one table. An unlisted name throws here too.
  static const std::map<std::string_view, std::function<Wave()>> drums{
      {"dum",
       [] { return Sine(Once(0.6f), Glide(150, 88, 0.04f)).Decay(0.13f).Add(Skin(176, 0.04f, 0.6f), 0.35f).Level(); }},
      {"tak", [] { return Skin(620, 0.045f, 3); }},
      {"ka", [] { return Skin(540, 0.022f, 2); }},
      {"riq",
       [] { return Ring(Once(0.25f), 5200, 0.05f, {1, 1.21f, 1.47f, 1.83f}).Add(Cymbal(0.035f, 6000), 2.5f).Level(); }},
      {"kick", [] { return Sine(Once(0.35f), Glide(190, 50, 0.055f)).Decay(0.09f).Overdrive(1.7f).Level(); }},
      {"clap", Clap},
      {"hat", [] { return Cymbal(0.016f, 7500); }},
      {"open", [] { return Cymbal(0.07f, 6500); }},
      {"crash", [] { return Cymbal(0.4f, 3800); }}};
  return drums.at(drum)();
}

}  // namespace tavix::content
