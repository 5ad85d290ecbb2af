// Every sound of the game, and how content gets hold of it. Loading a clip is cheap: its samples are synthesised only
// when it is first heard. The clips are resources under "Sounds/", and the songs under "Music/".
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/engine_sound.h"

namespace tavix::content {

void RegisterSounds();

/// Those marked "loop" are seamless; those marked "several" come in more than one take.
enum class Sound {
  Silence,

  // Cars
  GearShift,    ///< Several.
  Reverse,      ///< Loop.
  Brake,        ///< Loop.
  Turbo,        ///< Loop, to be played at about twice its pitch.
  BlowOff,      ///< Several.
  Nitro,        ///< Loop.
  Backfire,     ///< Several.
  SkidAsphalt,  ///< Loop.
  SkidSand,     ///< Loop.
  SkidDirt,     ///< Loop.
  SkidGrass,    ///< Loop.
  Crash,        ///< Several.
  TyreBurst,
  EngineExplode,
  EngineStall,
  Horn,       ///< Several.
  Siren,      ///< Loop.
  Indicator,  ///< Loop of one second: on, then off.

  // The world
  Wind,        ///< Loop.
  Rain,        ///< Loop.
  Woosh,       ///< Several.
  DroneRotor,  ///< Loop.
  DroneHit,
  RaceLight,
  RaceGo,
  PerfectShift,

  // Screens
  Click,
  Buy,
  Sell,
  Error,
  OpenMenu,
  CloseMenu,
  PlayMenuOpen,
  PlayMenuClose,
  CarsTab,
  Ratchet,
  Sticker,
  Spray,  ///< Several.
  Neon,
  Glass,
  Smoke,
  Glitch,  ///< Several.
};

/// The first take.
Clip LoadSound(Sound sound);
std::vector<Clip> LoadTakes(Sound sound);

enum class EngineKind {
  Four,      ///< A buzzy small saloon.
  Boxer,     ///< A rally car's uneven burble.
  Six,       ///< A smooth straight six: big saloons, coupes, off-roaders.
  V8,        ///< A muscle car's or a big pickup's rumble.
  Supercar,  ///< A howling ten.
  Diesel,    ///< A clattering truck.
};

/// For a vehicle controller's own sound layers, which it plays between 0.75 and 1.75 times their pitch.
struct EngineClips {
  Clip start, on, off, idle;
};
EngineClips LoadEngineClips(EngineKind kind);

/// A filled EngineSound, which spans the whole rev range. The node must not be awake yet.
EngineSound& AddEngineSound(Node& node, EngineKind kind, bool interior = false);

/// A looping source that plays whenever its node is active, as a siren or a rotor does. It is spatial unless
/// `minDistance` is 0.
AudioSource& AddLoopingSound(Node& node, Sound sound, float volume, float minDistance = 0, float maxDistance = 0);

}  // namespace tavix::content
