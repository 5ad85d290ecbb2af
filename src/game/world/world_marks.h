// What the play scenes and the rules agree on: layers, tags and the names of the nodes that a map carries.
#pragma once

namespace tavix::world {

/// The ground: the cars' ground ray and the collectibles' height ray see it alone. Ramps are not on it.
inline constexpr int FarCullingLayer = 9;

inline constexpr const char* PlayerTag = "Player";
inline constexpr const char* CharacterTag = "Character";
inline constexpr const char* DroneTag = "Drone";

// Groups of children, each child one point.
inline constexpr const char* SpawnPoints = "OW_SpawnPoints";
inline constexpr const char* PoliceSpawnPoints = "Police_SpawnPoints";
inline constexpr const char* FixedCameras = "VKT_MainFixedCamera";
inline constexpr const char* Ramps = "Ramps";
inline constexpr const char* Zones = "Zones";
inline constexpr const char* SpeedCameras = "SpeedCams";

/// The ground ray of a car is this long: a ramp's trigger must reach higher above the ground than this, or a car that
/// leaves it is seen as landed at once and no flip is counted.
inline constexpr float GroundRayLength = 5;

}  // namespace tavix::world
