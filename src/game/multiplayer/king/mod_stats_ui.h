// The King match on the HUD: the players ranked live by their time as king, the wait until everyone has loaded, the
// 3-2-1-GO countdown with its lights, and the match clock on the room's shared time. When the clock runs out, or only
// one player is left, the local car freezes and the end screen opens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/network_view.h"
#include "platform/node.h"

namespace tavix {

class Image;
class KingModPlayer;
class ModStatsPlayerList;
class Text;
struct RoomPlayer;

using ScoreFormatter = std::function<std::string(double)>;

/// One row of the ranking, on the HUD and on the end screen.
class ModPlayerListing : public Component {
 public:
  Ref<Text> Place, PlayerName, Score;
  /// The name and the score take turns; end-screen rows stand still.
  bool Animate = true;
  Ref<Image> ColorBackground;
  Ref<Node> King;
  bool isLocalPlayer = false;
  Color kingColor{1, 237 / 255.f, 0, 0};
  Color localColor{0, 1, 244 / 255.f, 0.8f};

  /// `place` empty: the place text is left as it is.
  void Set(const std::string& name, const std::string& score, const std::string& place, bool local);
  void SetKing(bool king);
  void UpdateScore(const std::string& text);
  void ResetValues();
  /// Slides in from the left, `index` rows after the first.
  void Enter(int index);

 private:
  void OnStart() override;
  void In();
  void Out();
  void Background();
};

/// A player of the match and their time as king.
struct ModPlayerStats {
  std::string ID;
  std::string Name;
  float Score = 0;
  int Position = 0;  ///< Index in the ranking after the last sort.
  Ref<ModPlayerListing> ListingObject;
  Ref<KingModPlayer> Player;
  ScoreFormatter Formatter;
  bool isLocal = false;

  std::string GetScore() const;
  void UpdateScore(float score, ScoreFormatter formatter);
};
using ModPlayers = std::vector<std::shared_ptr<ModPlayerStats>>;

/// "mm:ss", the minutes within the hour.
std::string TimeFormatter(double seconds);
/// Coins for a place of a match of `gameTime` seconds: the first three share out a thousand a minute, 1, 1/2, 1/3.
int KingReward(int place, double gameTime);
/// Highest score first; each record's `Position` becomes its index.
void RankPlayers(ModPlayers& players);
/// The clock's colour with `remaining` seconds left: white, blinking toward red in the last ten.
Color ClockColor(double remaining);
/// The lamps' colour at each second of the countdown, from "3" (step 0) to "GO!" (step 3): red for "3" and "2",
/// yellow for "1", green for the start.
Color CountdownLamp(int step);

class ModStatsUI : public Component {
 public:
  static inline Ref<ModStatsUI> Instance;
  static constexpr double UnstartedGameTime = 100;

  Ref<Text> ModName;
  Ref<Image> Icon;
  Ref<Text> Timer;
  Ref<Node> PlayersListParent;
  Template ListingObject;
  Ref<ModStatsPlayerList> EndGameUI;
  double GameTime = UnstartedGameTime;
  ModPlayers Players;
  bool StartTimer = false;
  /// The car view through which the master starts the countdown and the clock.
  Ref<NetworkView> matchStartView;
  double startTime = 0;
  Ref<Node> WaitingForOtherPlayersUI;
  Ref<Node> CountDownUI;
  Ref<Text> CountDownText;
  /// Each child is a light whose first child is its lamp.
  Ref<Node> TrafficLights;
  bool gameEnded = false;

  void AddPlayer(const RoomPlayer& player);
  /// The leaver's row goes; the rest close up in the order of their scores.
  void RemovePlayer(const std::string& userId);
  std::shared_ptr<ModPlayerStats> FindPlayer(const std::string& userId) const;
  void CountDown();
  void SetStartTime();
  void EndGame();
  void SortPlayerInGame();
  /// The master's duty when it changes hands before the match has started.
  void TakeOverStart();

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  Routine WaitForReady();
  Routine CountDownRoutine();
  Routine EndRoutine();
  void SendOnStartView(const char* call);

  bool countDownStarted_ = false, clockStarted_ = false, readyWait_ = false;
  bool countDownDone_ = false;
};

}  // namespace tavix
