/*
 * Builds the car's sounds out of noise, oscillators and struck rings. A maker gets the span to
 * fill and a take number that starts at 0, chains Wave calls and returns the result. CarRecipes
 * pairs the makers with names, spans, peaks and take counts, from which the catalogue registers
 * the clips. Gains inside a maker only balance its layers against each other, since the finished
 * clip is brought to the recipe's peak.
 */
#include "content/sounds/recipes.h"

namespace tavix::content {
namespace {

// The length follows the decay, so a short thump stays cheap: Thump(85, 0.03f) lasts 0.18 s and
// falls from 187 Hz to 85.
Wave Thump(float pitch, float decay) { return Sine(Once(decay * 6), Glide(pitch * 2.2f, pitch, decay)).Decay(decay); }

// The noise darkens to a tenth of its brightness over four decays: for Crash, from 5000 Hz to 500
// in 0.36 s. It is levelled before the thump joins, so that 0.7 means the same balance whatever
// the filter took away.
Wave Bang(Span span, float brightness, float decay, int seed) {
  return Hiss(span, seed)
      .LowPass(Glide(brightness, brightness / 10, decay * 4))
      .Decay(decay)
      .Level()
      .Add(Thump(55, decay * 0.8f), 0.7f);
}

// A click at once, then the clunk at 50 ms and its ring at 55. The take seeds the noise and tunes
// the ring to 410, 455 or 500 Hz.
Wave GearShift(Span span, int take) {
  return Hiss(span, take)
      .BandPass(2400, 1.5f)
      .Decay(0.008f)
      .Add(Ring(span, 410.f + 45 * take, 0.025f, {1, 2.3f, 3.9f, 6.1f}), 0.5f, 0.055f)
      .Add(Thump(85, 0.03f), 0.8f, 0.05f);
}

// In a one-second loop, the whole numbers 1150, 575 and 9 make whole cycles, which lets the end
// meet the beginning.
Wave Reverse(Span span, int) {
  return Saw(span, Wobble(1150, 0.006f, 9)).LowPass(3200).Add(Sine(span, 575), 0.5f).Modulate(Drift(span, 40), 0.4f);
}

Wave Brake(Span span, int) {
  return Hiss(span).BandPass(3300, 60).Level().Add(Hiss(span, 1).BandPass(900, 0.8f).Level(), 0.6f);
}

/// The car plays it at about twice its pitch through a high-pass at 10 kHz that peaks there: the whistle comes out
/// near 8 kHz at its own level, the hiss of the air at the peak.
Wave Turbo(Span span, int) {
  return Sine(span, Wobble(4000, 0.004f, 6)).Add(Hiss(span).BandPass(4800, 2).Level(), 0.7f);
}

/// The later takes flutter, as air beats back against the compressor.
Wave BlowOff(Span span, int take) {
  // Takes 0, 1 and 2 start at 5600, 4800 and 4000 Hz, with a flutter depth of 0, 0.45 and 0.9, so
  // the first has none.
  return Hiss(span, take)
      .BandPass(Glide(5600.f - 800 * take, 2000, 0.45f), 2.2f)
      .Modulate(Sine(span, Glide(26, 15, 0.5f)), 0.45f * take)
      .Decay(0.13f, 0.012f);
}

Wave Nitro(Span span, int) {
  return Hiss(span)
      .BandPass(3400, 0.8f)
      .Level()
      .Add(Hiss(span, 1).LowPass(260, 1.5f).Modulate(Drift(span, 30), 0.7f).Level(), 1.4f);
}

Wave Backfire(Span span, int take) {
  // Take n is one bang and n weaker pops, each with its own seed. For take 2 the pops come at
  // 0.094 and 0.164 s.
  Wave pops = Bang(span, 3200, 0.028f, take);
  for (int pop = 1; pop <= take; ++pop)
    pops.Add(Bang(span, 2400, 0.018f, take + pop * 9), 0.6f, 0.07f * pop + 0.012f * take);
  return pops.Echo(0.0061f, 0.45f).Overdrive(2.5f).Reverb(0.4f, 0.2f);
}

/// Tread blocks stick and slip at a pitch that never quite settles.
Wave SkidAsphalt(Span span, int) {
  Wave squeal = Hiss(span).BandPass(1500, 0.6f).Level(0.55f).Add(Hiss(span, 1).LowPass(240).Level(), 0.45f);
  // Three voices, each with drifts seeded from its own pitch, so that they wander apart; equal
  // seeds would move them in step. The middle one is twice as loud as the others.
  for (const int pitch : {790, 935, 1180}) {
    const Wave wander = Drift(span, 14, pitch).Add(Drift(span, 160, pitch + 1), 0.8f);
    // Turns the drift into a pitch: a sample of 1 lifts 935 Hz to about 986. The remainder keeps
    // the index inside the drift when the time reaches its end. Both captures are references that
    // die with this turn of the loop.
    const auto wandering = [&](float time) {
      return pitch *
             (1 +
              0.055f * wander.samples[static_cast<std::size_t>(time * AudioClip::SampleRate) % wander.samples.size()]);
    };
    squeal.Add(Saw(span, wandering).LowPass(2300).Modulate(Drift(span, 7, pitch + 2), 0.7f),
               pitch == 935 ? 0.5f : 0.25f);
  }
  return squeal;
}

// Shared by sand, dirt and grass: a rush of noise, a low rumble and a crackle of stones. The
// crackle is levelled, so `stones` sets its loudness whatever its density.
Wave LooseGround(Span span, float rushPitch, float stonesPerSecond, float stones) {
  return Hiss(span)
      .BandPass(rushPitch, 0.5f)
      .Modulate(Drift(span, 12), 0.5f)
      .Level()
      .Add(Hiss(span, 1).LowPass(150).Level(), 0.7f)
      .Add(Crackle(span, stonesPerSecond).BandPass(2200, 1.2f).Level(), stones);
}

/// The blow, panels buckling one after another, and on the later takes glass.
Wave Crash(Span span, int take) {
  Wave crash = Bang(span, 5000, 0.09f, take);
  crash.Add(Crackle(span, Glide(2500, 30, 0.6f), take).BandPass(1100, 1).Decay(0.25f).Level(), 0.9f);
  // Panel 1 of take 2 rings at 170 + 74 + 113 = 357 Hz, 35 ms after the blow.
  for (int panel = 0; panel < 3; ++panel) {
    crash.Add(Ring(Once(0.5f), 170.f + 37 * take + 113 * panel, 0.08f, {1, 1.73f, 2.61f, 4.3f, 5.9f}), 0.16f,
              0.035f * panel);
  }
  const Wave shards = Crackle(span, Glide(260, 8, 0.9f), take + 7);
  // Filters change a wave in place, so each pitch works on a copy of the same shards. The gain
  // grows with the take and is 0 for the first, which has no glass.
  for (const float pitch : {4100.f, 5900.f, 7600.f})
    crash.Add(Wave(shards).BandPass(pitch, 70).Decay(0.4f).Level(), 0.05f * take, 0.04f);
  return crash.Overdrive(2.2f).Reverb(0.6f, 0.2f);
}

Wave TyreBurst(Span span, int) {
  // The escaping air is added after the overdrive, so only the bang is distorted.
  const Wave air =
      Hiss(span, 1).BandPass(Glide(4500, 1500, 0.9f), 1).Modulate(Sine(span, 17), 0.6f).Decay(0.25f, 0.03f);
  return Bang(span, 9000, 0.035f, 0).Overdrive(3).Add(air, 0.45f).Reverb(0.7f, 0.3f);
}

Wave EngineExplode(Span span, int) {
  return Bang(span, 3500, 0.28f, 0)
      .Add(Crackle(span, Glide(500, 10, 1.5f)).BandPass(2000, 4).Decay(0.6f).Level(), 0.4f)
      .Overdrive(2.5f)
      .Reverb(1, 0.25f);
}

Wave EngineStall(Span span, int) {
  return Saw(span, Glide(95, 14, 0.9f))
      .LowPass(Glide(900, 250, 0.9f), 2)
      .Modulate(Sine(span, Glide(13, 5, 0.9f)), 0.8f)
      .Decay(0.45f, 0.01f)
      .Add(Thump(60, 0.04f), 0.4f, 0.8f);
}

/// Two diaphragms a third apart. The last take is a double toot.
Wave Horn(Span span, int take) {
  // One pitch for each take; `at` throws beyond the third, so a higher take count in the recipe
  // needs another pitch here.
  const float pitch = std::array{410.f, 335.f, 480.f}.at(take);
  Wave horn = Saw(span, Glide(pitch * 0.94f, pitch, 0.03f)).Add(Saw(span, pitch * 1.245f));
  // The copy is filtered and added back to strengthen the horn around 2300 Hz.
  horn.Add(Wave(horn).BandPass(2300, 3), 1.5f).HighPass(300).Overdrive(2).LowPass(4500).Fade(0.012f, 0.08f);
  return take == 2 ? horn.Scale(Through({{0.15f, 1}, {0.18f, 0}, {0.25f, 0}, {0.265f, 1}})) : horn;
}

// The wobble's rate is one over the span, so exactly one swing fits the loop at any length.
Wave Siren(Span span, int) {
  return Square(span, Wobble(1020, 0.36f, 1 / span.seconds)).BandPass(1400, 0.9f).Echo(0.11f, 0.25f);
}

Wave Indicator(Span span, int) {
  // Two relay clicks half a second apart, the lower and softer one second. The empty wave gives
  // the loop its full length.
  const auto relay = [](float pitch) { return Ring(Once(0.06f), pitch, 0.007f, {1, 1.9f, 3.2f}); };
  return Wave(span).Add(relay(1750), 1, 0.04f).Add(relay(1250), 0.75f, 0.54f);
}

}  // namespace

// Makers are plain function pointers, so a lambda here can't capture. A maker that uses its take
// sees 0 up to one less than the count in the last column, which is 1 when left out.
std::vector<Recipe> CarRecipes() {
  return {
      {Sound::GearShift, "GearShift", Once(0.25f), 0.8f, GearShift, 3},
      {Sound::Reverse, "Reverse", Loop(1), 0.22f, Reverse},
      {Sound::Brake, "Brake", Loop(2), 0.7f, Brake},
      {Sound::Turbo, "Turbo", Loop(2), 0.07f, Turbo},
      {Sound::BlowOff, "BlowOff", Once(0.6f), 0.3f, BlowOff, 3},
      {Sound::Nitro, "Nitro", Loop(2), 0.6f, Nitro},
      {Sound::Backfire, "Backfire", Once(0.45f), 0.6f, Backfire, 3},
      {Sound::SkidAsphalt, "SkidAsphalt", Loop(2), 0.5f, SkidAsphalt},
      {Sound::SkidSand, "SkidSand", Loop(2), 0.45f, [](Span span, int) { return LooseGround(span, 1700, 3000, 0.4f); }},
      {Sound::SkidDirt, "SkidDirt", Loop(2), 0.55f, [](Span span, int) { return LooseGround(span, 600, 500, 1.6f); }},
      {Sound::SkidGrass, "SkidGrass", Loop(2), 0.35f, [](Span span, int) { return LooseGround(span, 900, 90, 0.4f); }},
      {Sound::Crash, "Crash", Once(1.2f), 0.85f, Crash, 4},
      {Sound::TyreBurst, "TyreBurst", Once(1.2f), 0.85f, TyreBurst},
      {Sound::EngineExplode, "EngineExplode", Once(1.8f), 0.85f, EngineExplode},
      {Sound::EngineStall, "EngineStall", Once(1.1f), 0.7f, EngineStall},
      {Sound::Horn, "Horn", Once(0.65f), 0.55f, Horn, 3},
      {Sound::Siren, "Siren", Loop(3), 0.45f, Siren},
      {Sound::Indicator, "Indicator", Loop(1), 0.3f, Indicator},
  };
}

}  // namespace tavix::content
