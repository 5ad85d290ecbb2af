/*
 * Synthesizes the map and race sounds by filtering and mixing noise, saw, square and ring sources.
 * Each builder turns a span and a take into one wave, and WorldRecipes lists them beside their
 * sound ids and lengths. Long-running sounds get a Loop span, one-off effects a Once span.
 */
#include "content/sounds/recipes.h"

namespace tavix::content {
namespace {

Wave Wind(Span span, int) {
  // The wobble rate follows the span: over 3 seconds, 2/3 a second makes two whole swings, so the
  // loop's ends meet.
  return Hiss(span)
      .LowPass(Wobble(650, 0.3f, 2 / span.seconds), 1.1f)
      .Modulate(Drift(span, 5), 0.4f)
      .Add(Hiss(span, 1).BandPass(2200, 0.7f), 0.07f);
}

Wave Rain(Span span, int) {
  return Hiss(span)
      .BandPass(3000, 0.35f)
      .LowPass(7000)
      .Level()
      .Add(Crackle(span, 240).BandPass(2600, 4).Level(), 1.1f)
      .Add(Hiss(span, 1).LowPass(300).Level(), 0.4f);
}

Wave Woosh(Span span, int take) {
  return Hiss(span, take)
      .BandPass(Through({{0, 700}, {0.2f, 1700.f + 400 * take}, {0.4f, 480}, {0.7f, 260}}), 1.3f)
      .Decay(0.16f, 0.28f);
}

/// Four rotors, no two at the same speed.
Wave DroneRotor(Span span, int) {
  Wave rotors = Hiss(span).BandPass(2800, 0.7f).Level(1.2f);
  // Each wobble rate rounds to a whole 3, so it too closes over the 2-second loop.
  for (const float pitch : {171.f, 178.5f, 186.f, 197.5f})
    rotors.Add(Saw(span, Wobble(pitch, 0.008f, std::round(pitch / 60))));
  return rotors.HighPass(200).LowPass(4200);
}

Wave DroneHit(Span span, int) {
  return Ring(span, 520, 0.03f, {1, 2.2f, 3.7f})
      .Add(Crackle(span, Glide(1500, 40, 0.3f)).BandPass(3800, 2).Decay(0.1f).Level(), 1.4f);
}

Wave Beep(Span span, float pitch) { return Square(span, pitch).LowPass(pitch * 3).Fade(0.005f, span.seconds / 2); }

Wave PerfectShift(Span span, int) {
  // The higher ring enters at 0.06 and lasts 0.42, ending inside the 0.5-second span.
  return Ring(span, 1175, 0.07f, {1, 2}).Add(Ring(Once(0.42f), 1760, 0.11f, {1, 2}), 1, 0.06f);
}

}  // namespace

std::vector<Recipe> WorldRecipes() {
  return {
      {Sound::Wind, "Wind", Loop(3), 0.9f, Wind},
      {Sound::Rain, "Rain", Loop(4), 0.5f, Rain},
      {Sound::Woosh, "Woosh", Once(0.7f), 0.7f, Woosh, 3},
      {Sound::DroneRotor, "DroneRotor", Loop(2), 0.5f, DroneRotor},
      {Sound::DroneHit, "DroneHit", Once(0.4f), 0.65f, DroneHit},
      {Sound::RaceLight, "RaceLight", Once(0.3f), 0.35f, [](Span span, int) { return Beep(span, 587); }},
      {Sound::RaceGo, "RaceGo", Once(0.8f), 0.35f, [](Span span, int) { return Beep(span, 1175); }},
      {Sound::PerfectShift, "PerfectShift", Once(0.5f), 0.5f, PerfectShift},
  };
}

}  // namespace tavix::content
