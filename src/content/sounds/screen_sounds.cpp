/*
 * Makes the sounds of the menus, most of them short one-shots put together from rings, buzzes and
 * filtered noise. Chime and Swish are shared shapes, which the recipes tune with different
 * pitches. ScreenRecipes lists them all for the catalogue, which passes each maker its span and
 * take and brings the result to the listed peak.
 */
#include "content/sounds/recipes.h"

namespace tavix::content {
namespace {

Wave Click(Span span, int) {
  return Sine(span, Glide(1500, 880, 0.012f)).Decay(0.011f).Add(Hiss(span).BandPass(4000, 1).Decay(0.002f), 0.4f);
}

// Each note starts `gap` after the last and rings until the end of the span, so the last start
// must come before that end. For Buy, 0.9 s long with a gap of 0.07, the fourth note starts at
// 0.21 and rings for 0.69 s.
Wave Chime(Span span, float gap, std::initializer_list<float> pitches) {
  Wave chime(span);
  float at = 0;
  for (const float pitch : pitches) {
    chime.Add(Ring(Once(span.seconds - at), pitch, span.seconds / 7, {1, 2, 3.01f}), 1, at);
    at += gap;
  }
  return chime.Reverb(span.seconds, 0.25f);
}

/// Coins dropping on one another.
Wave Sell(Span span, int) {
  Wave coins = Chime(span, 0.08f, {1175, 1568});
  // Multiplying by 3 modulo 5 shuffles the steps to 0, 3, 1, 4, 2, so the coins ring at 3100,
  // 4210, 3470, 4580 and 3840 Hz and not as a rising scale.
  for (int coin = 0; coin < 5; ++coin)
    coins.Add(Ring(Once(0.2f), 3100.f + 370 * (coin * 3 % 5), 0.03f, {1, 1.5f, 2.3f}), 0.3f, 0.055f * coin);
  return coins;
}

Wave Error(Span span, int) {
  // The second buzz is lower and starts 20 ms after the first has ended. It stops at 0.33 s, just
  // inside the recipe's 0.35.
  const auto buzz = [](float pitch, float seconds) {
    return Square(Once(seconds), pitch).LowPass(900).Fade(0.005f, 0.04f);
  };
  return Wave(span).Add(buzz(220, 0.11f)).Add(buzz(165, 0.2f), 1, 0.13f);
}

// Rising pitches open a menu and falling ones close it. The fades take 35% and 65% of the span, so
// they meet with no steady stretch between.
Wave Swish(Span span, float from, float to) {
  return Hiss(span)
      .BandPass(Glide(from, to, span.seconds), 2)
      .Level()
      .Add(Sine(span, Glide(from / 3, to / 3, span.seconds)), 0.2f)
      .Fade(span.seconds * 0.35f, span.seconds * 0.65f);
}

Wave Rev(Span span, int) {
  return Saw(span, Through({{0, 45}, {0.18f, 150}, {0.6f, 55}}))
      .Modulate(Drift(span, 90), 0.6f)
      .LowPass(900, 1.6f)
      .Overdrive(2)
      .Fade(0.05f, 0.35f);
}

Wave Ratchet(Span span, int) {
  Wave teeth(span);
  // Seven teeth 38 ms apart, each 40 Hz higher. The last starts at 0.228 s and ends at 0.278,
  // within the span of 0.34.
  for (int tooth = 0; tooth < 7; ++tooth)
    teeth.Add(Ring(Once(0.05f), 1900.f + 40 * tooth, 0.006f, {1, 1.6f, 2.7f}), 1, 0.038f * tooth);
  return teeth;
}

Wave Sticker(Span span, int) {
  return Crackle(span, Glide(500, 5000, 0.25f)).BandPass(Glide(1500, 4500, 0.3f), 1.2f).Fade(0.08f, 0.08f);
}

/// The ball rattles in the can, and then it sprays.
Wave Spray(Span span, int take) {
  Wave can(span);
  // Take n rattles n + 1 times, and the spray waits for the last rattle. For take 2 it starts at
  // 0.28 s and ends at 0.68, within the 0.7 s span; a fourth take would run to 0.77.
  for (int shake = 0; shake <= take; ++shake)
    can.Add(Ring(Once(0.08f), 2300, 0.012f, {1, 1.7f, 2.4f}), 0.5f, 0.09f * shake);
  return can.Add(Hiss(Once(0.4f), take).BandPass(6200.f - 500 * take, 1).Fade(0.02f, 0.15f), 1, 0.1f + 0.09f * take);
}

Wave Neon(Span span, int) {
  return Saw(span, 100)
      .BandPass(1100, 0.8f)
      .Scale(Through({{0, 1}, {0.04f, 0.1f}, {0.1f, 0.1f}, {0.11f, 1}, {0.15f, 0.2f}, {0.2f, 1}, {0.55f, 0}}));
}

Wave Smoke(Span span, int) { return Hiss(span).LowPass(Glide(3000, 400, 0.5f)).Decay(0.16f, 0.05f); }

Wave Glitch(Span span, int take) {
  // The pitch jumps 26 times a second among eleven multiples of 180 Hz, and take 0 begins 180,
  // 1080, 1980, 900. The multipliers 5, 7 and 9 share no factor with 11, so all eleven come up
  // before one repeats.
  const auto jumping = [take](float time) {
    return 180.f * (1 + (static_cast<int>(time * 26) * (5 + 2 * take) + take) % 11);
  };
  return Square(span, jumping)
      .Add(Hiss(span, take), 0.5f)
      .Modulate(Square(span, 13.f + 4 * take).LowPass(400), 0.9f)
      .LowPass(5000);
}

}  // namespace

std::vector<Recipe> ScreenRecipes() {
  // A maker places its layers at fixed times, so shortening a span here can cut off the last of
  // them.
  return {
      {Sound::Click, "Click", Once(0.08f), 0.45f, Click},
      {Sound::Buy, "Buy", Once(0.9f), 0.55f, [](Span span, int) { return Chime(span, 0.07f, {587, 740, 880, 1175}); }},
      {Sound::Sell, "Sell", Once(0.7f), 0.55f, Sell},
      {Sound::Error, "Error", Once(0.35f), 0.3f, Error},
      {Sound::OpenMenu, "OpenMenu", Once(0.22f), 0.35f, [](Span span, int) { return Swish(span, 900, 3200); }},
      {Sound::CloseMenu, "CloseMenu", Once(0.22f), 0.35f, [](Span span, int) { return Swish(span, 2800, 700); }},
      {Sound::PlayMenuOpen, "PlayMenuOpen", Once(0.45f), 0.45f, [](Span span, int) { return Swish(span, 300, 2600); }},
      {Sound::PlayMenuClose, "PlayMenuClose", Once(0.4f), 0.45f, [](Span span, int) { return Swish(span, 2200, 260); }},
      {Sound::CarsTab, "CarsTab", Once(0.6f), 0.4f, Rev},
      {Sound::Ratchet, "Ratchet", Once(0.34f), 0.4f, Ratchet},
      {Sound::Sticker, "Sticker", Once(0.3f), 0.45f, Sticker},
      {Sound::Spray, "Spray", Once(0.7f), 0.35f, Spray, 3},
      {Sound::Neon, "Neon", Once(0.55f), 0.4f, Neon},
      {Sound::Glass, "Glass", Once(0.7f), 0.35f,
       [](Span span, int) { return Ring(span, 2350, 0.15f, {1, 1.004f, 2.32f, 4.25f}); }},
      {Sound::Smoke, "Smoke", Once(0.6f), 0.45f, Smoke},
      {Sound::Glitch, "Glitch", Once(0.5f), 0.2f, Glitch, 3},
  };
}

}  // namespace tavix::content
