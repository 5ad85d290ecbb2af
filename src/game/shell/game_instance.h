// What the whole game shares while it runs: the records, the choices for the next play and the mute counter.
// It wakes in the splash scene and is never destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/game_settings.h"
#include "game/shell/records/player_settings.h"
#include "platform/node.h"

namespace tavix {

class RandomGenerator;
struct CarSaveData;
struct DroneSaveData;
struct PlayerStats;

/// A catalogue price times the discount's factor, rounded up, in single precision.
int DiscountedPrice(float originalPrice, float factor);

class GameInstance : public Component {
 public:
  enum class GameDifficulty { Easy, Medium, Hard };

  static inline Ref<GameInstance> Instance;
  static inline PlayerSettings playerSettings;
  static inline GameSettings gameSettings;
  /// Null until the profile or the local record has been loaded. Replaced whole at a sign-in or sign-out.
  static inline std::shared_ptr<PlayerStats> playerStats;
  /// The car and the drone that the player takes into the next play.
  static inline std::shared_ptr<CarSaveData> carSaveData;
  static inline std::shared_ptr<DroneSaveData> droneSaveData;
  /// Set by whoever ends the connection to the rooms on purpose. It covers exactly one disconnect.
  static inline bool disconnectedIntentionally = false;

  static inline const std::vector<std::string> duvaZudoLevels{"DR_City"};
  /// A room's map property indexes this.
  static inline const std::vector<std::string> openWorldLevels{"OpenWorld", "Airport", "Desert", "Tafjeer"};
  static inline const std::vector<std::string> modsLevels{"OpenWorld"};
  static inline const std::vector<std::string> modsNames{"King"};

  std::string shownCarName;  ///< The car to test-drive.
  std::string shownDroneName;
  bool isInStore = false;  ///< The test drive is of a car that the player does not own.
  GameType gameType = GameType::DRAG_RACE;
  Mods mod = Mods::KingMod;
  bool Offline = false;
  GameDifficulty gameDifficulty = GameDifficulty::Hard;

  /// Applies the language and the detail level of `playerSettings`.
  static void Load();
  /// Stores `playerSettings`.
  static void Save();
  /// Stores `playerStats` and uploads it. Every change of progress or currency ends with this.
  static void SaveStats();
  /// Set while saving fails, so the player is told once; the next save that succeeds clears it.
  static inline bool saveFailureShown = false;

  /// Every connection to the rooms starts here, so that a leftover `disconnectedIntentionally` cannot hide its loss.
  static bool ConnectToRooms(std::string version);

  /// The price after the server's discount.
  static int GetDiscountedPrice(float originalPrice);

  /// A seed from the local clock, as a room's master hands it out.
  static int RandomSeed();
  /// The generator that all members of a room draw from alike. Before the first room, a new one on each call.
  static RandomGenerator& Rng();
  static void SeedRng(int seed);

  /// All sound is muted while this counter is above 0. It never goes below.
  int MuteAllAudio() const { return muteAllAudio_; }
  void SetMuteAllAudio(int count);
  bool IsMuted() const { return muteAllAudio_ > 0; }

 private:
  void OnWake() override;
  void OnUpdate() override;

  void OnDisconnected();
  static bool LocalDragCarFinished();
  void ToggleCanvases();

  int muteAllAudio_ = 0;
  bool hidden_ = false;
};

}  // namespace tavix
