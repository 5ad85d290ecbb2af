// An engine is a train of exhaust pulses, one for each firing, sent down a resonant pipe. Cylinders of unequal strength
// put tones below the firing frequency, and that is most of what tells one engine from another.
#include <algorithm>

#include "content/sounds/recipes.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

struct Character {
  const char* name;
  std::vector<float> firings;  ///< The strength of each, over two turns of the crank.
  float pipeSeconds;           ///< There and back.
  float boomPitch, barkPitch;
  float brightness;  ///< The silencer's cut-off under load, in hertz.
  float rasp;        ///< How much noise rides on each pulse.
};

/// In the order of EngineKind.
const std::array<Character, 6> Characters{{
    {"Four", {1, 0.86f, 0.95f, 0.8f}, 0.0043f, 150, 820, 2600, 0.5f},
    {"Boxer", {1, 0.9f, 0.45f, 0.55f}, 0.0058f, 110, 560, 2200, 0.55f},
    {"Six", {1, 0.84f, 0.95f, 0.78f, 0.92f, 0.86f}, 0.0049f, 135, 700, 2500, 0.35f},
    {"V8", {1, 0.45f, 0.95f, 0.5f, 0.4f, 1, 0.55f, 0.9f}, 0.0074f, 90, 430, 1800, 0.5f},
    {"Supercar", {1, 0.45f, 0.8f, 0.7f, 1, 0.4f, 0.7f, 0.6f, 0.95f, 0.4f}, 0.0029f, 220, 1350, 4300, 0.7f},
    {"Diesel", {1, 0.7f, 0.9f, 0.62f, 0.95f, 0.78f}, 0.0088f, 80, 1500, 1500, 1.2f},
}};

constexpr Span Held = Loop(1.2f);  ///< Whole cycles at any multiple of 100 rpm.
constexpr std::array LayerRpms{1000, 2200, 4000, 6500};
/// A controller's layers span less than an octave and a half, so these speeds put that in the best of the range.
constexpr int ControllerIdleRpm = 1000, ControllerRpm = 4000;
constexpr float Peak = 0.7f;

const Character& CharacterOf(EngineKind kind) { return Characters.at(static_cast<std::size_t>(kind)); }

Wave Exhaust(Span span, const Character& engine, const Contour& rpm, bool onLoad) {
  const auto cyclesPerSecond = [&](float time) { return rpm(time) / 120; };
  const float sharpness = onLoad ? 5 : 3;
  Wave pulses = Oscillate(span, cyclesPerSecond, [&](float phase) {
    const float firing = phase * engine.firings.size(), since = firing - std::floor(firing);
    const float pulse = SmoothStep(0, 0.07f, since) * std::exp(-sharpness * since) * (1 - since);
    return engine.firings[static_cast<std::size_t>(firing) % engine.firings.size()] * pulse;
  });
  pulses.Modulate(Drift(span, 70), onLoad ? 0.3f : 0.55f).Modulate(Hiss(span).LowPass(4500), engine.rasp);
  pulses.HighPass(35).Echo(engine.pipeSeconds, -0.42f);

  Wave note = pulses;
  note.Add(Wave(pulses).BandPass(engine.boomPitch, 1.4f), 1.5f)
      .Add(pulses.BandPass(engine.barkPitch, 2), onLoad ? 1.7f : 0.6f);
  return note.Overdrive(onLoad ? 2.6f : 1.3f).LowPass(engine.brightness * (onLoad ? 1 : 0.5f));
}

/// The starter turns it over; it catches, flares and settles.
Wave Start(Span span, const Character& engine) {
  const Contour rpm = Through({{0, 180}, {0.38f, 280}, {0.62f, 2500}, {1.3f, 1000}});
  const Wave starter =
      Saw(span, Wobble(520, 0.13f, 10)).BandPass(1100, 1).Scale(Through({{0, 0}, {0.03f, 1}, {0.4f, 1}, {0.5f, 0}}));
  return Exhaust(span, engine, rpm, true)
      .Scale(Through({{0.36f, 0.4f}, {0.55f, 1}, {0.8f, 0.7f}, {1.4f, 0}}))
      .Add(starter, 0.25f);
}

std::string StartPath(const Character& engine) { return fmt::format("Sounds/Engines/{}/Start", engine.name); }

std::string HeldPath(const Character& engine, int rpm, bool onLoad) {
  return fmt::format("Sounds/Engines/{}/{}-{}", engine.name, onLoad ? "On" : "Off", rpm);
}

Clip LoadHeld(EngineKind kind, int rpm, bool onLoad) {
  return Resources::Load<AudioClip>(HeldPath(CharacterOf(kind), rpm, onLoad));
}

}  // namespace

void RegisterEngineSounds() {
  for (const Character& engine : Characters) {
    RegisterClip(StartPath(engine), Once(1.4f), Peak, [engine](Span span) { return Start(span, engine); });
    for (const int rpm : LayerRpms) {
      for (const bool onLoad : {true, false}) {
        RegisterClip(HeldPath(engine, rpm, onLoad), Held, onLoad ? Peak : Peak * 0.8f,
                     [=](Span span) { return Exhaust(span, engine, static_cast<float>(rpm), onLoad); });
      }
    }
  }
}

EngineClips LoadEngineClips(EngineKind kind) {
  return {.start = Resources::Load<AudioClip>(StartPath(CharacterOf(kind))),
          .on = LoadHeld(kind, ControllerRpm, true),
          .off = LoadHeld(kind, ControllerRpm, false),
          .idle = LoadHeld(kind, ControllerIdleRpm, false)};
}

EngineSound& AddEngineSound(Node& node, EngineKind kind, bool interior) {
  auto& sound = node.Add<EngineSound>();
  for (const int rpm : LayerRpms) {
    sound.layers.push_back({static_cast<float>(rpm), LoadHeld(kind, rpm, true), LoadHeld(kind, rpm, false)});
  }
  sound.reverseClip = LoadSound(Sound::Reverse);
  sound.interior = interior;
  return sound;
}

}  // namespace tavix::content
