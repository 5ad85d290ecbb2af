// What the player chose for the next match. Never stored; the enumerations' numbers travel as room properties.
#pragma once

namespace tavix {

enum class GameType { DRAG_RACE, OPEN_WORLD, MODS };
enum class Mods { KingMod };
enum class GameTime { Night, Day, COUNT };
enum class GameWeather { Clear, Rain, COUNT };
enum class TrafficLevel { Low, Medium, High, COUNT };

struct GameSettings {
  bool reverse = false;         ///< The drag race runs its spline backwards.
  bool reverseTraffic = false;  ///< Set while the traffic spawner fills the far side of a wide road.
  TrafficLevel trafficLevel = TrafficLevel::Medium;
  GameTime gameTime = GameTime::Day;
  GameWeather gameWeather = GameWeather::Clear;
  float gameTimeLimit = 300;  ///< Seconds of a timed mod match.

  bool TrafficDirection() const { return reverse != reverseTraffic; }
};

}  // namespace tavix
