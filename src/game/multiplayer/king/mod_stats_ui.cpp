/*
 * Runs the match HUD from the wait for players to the end screen: ranked rows, countdown and
 * clock. The master waits until everyone is ready, then sends StartCountDown and later
 * SetStartTime on its own car's view; they reach CountDown and SetStartTime here on each client,
 * where flags drop repeats. Each client then works out the time left from the room's shared time
 * and ends the match itself. If the master changes, TakeOverStart picks up the step still owed.
 * Scores arrive through ModPlayerStats::UpdateScore, which sorts the rows again.
 */
#include "game/multiplayer/king/mod_stats_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/multiplayer/king/king_mod_manager.h"
#include "game/multiplayer/king/mod_stats_player_list.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/language/translation.h"
#include "platform/arabic.h"
#include "platform/log.h"
#include "platform/rigidbody.h"
#include "platform/rooms.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace tavix {
namespace {
constexpr double MostSeconds = 24 * 3600 - 1;
}

// Gives minutes and seconds and drops whole hours: 3725 s is 62 minutes less 60, so "02:05". NaN
// and infinity give "00:00".
std::string TimeFormatter(double seconds) {
  // A peer's score comes from its stream: whatever it claims, the text stays within a day's clock.
  const long long n = std::isfinite(seconds) ? static_cast<long long>(std::clamp(seconds, 0.0, MostSeconds)) : 0;
  const long long minutes = n / 60 - (n / 3600) * 60;
  const long long rest = n % 60;
  return fmt::format("{:02}:{:02}", minutes, rest);
}

int KingReward(int place, double gameTime) {
  if (place < 1 || place > 3) return 0;
  const int whole = static_cast<int>(gameTime);
  // Only full minutes count, and the division by place comes last. A 150 s match is worth 2000 for
  // first place, 1000 for second and 666 for third; one under a minute pays nothing.
  return whole / 60 * 1000 / place;
}

void RankPlayers(ModPlayers& players) {
  // The stable sort keeps players with equal scores in their present order, so rows do not swap
  // about while everyone is still at zero. Position counts from 0, while KingReward takes a place
  // counted from 1.
  std::ranges::stable_sort(players, [](const auto& a, const auto& b) { return a->Score > b->Score; });
  for (int i = 0; i < static_cast<int>(players.size()); ++i) players[i]->Position = i;
}

// Steps 0 and 1 are red, step 2 is yellow, and step 3 and above are green.
Color CountdownLamp(int step) {
  if (step >= 3) return Color{0, 1, 0, 1};
  return step == 2 ? Color{1, 1, 0, 1} : Color{1, 0, 0, 1};
}

Color ClockColor(double remaining) {
  // The fraction is cut off first, so 10.9 counts as 10 and the blinking begins just below 11
  // seconds.
  if (static_cast<long long>(remaining) > 10) return Colors::White;
  // Maps the sine from -1..1 to 0..1. At 10 radians a second the colour swings to red and back
  // about 1.6 times a second.
  const float blend = static_cast<float>((std::sin(10 * remaining) + 1) / 2);
  return Lerp(Colors::White, Color{1, 0, 0, 1}, blend);
}

// A row

void ModPlayerListing::OnStart() {
  if (!Animate) return;
  kingColor.a = 0;
  Background();
  In();
}

// In and Out call each other for as long as Animate is set. In waits 5 s and slides the score into
// view, Out waits 10 s and brings the name back, each slide taking 1 s, so a round lasts 17 s. The
// calls name Component::Animate in full because the row's own Animate flag hides it.
void ModPlayerListing::In() {
  if (!Animate || !PlayerName || !Score) return;
  Component::Animate(PlayerName->node.Get<UiRect>().position.y).To(40, 1).After(5).With(Ease::InOutSine);
  Component::Animate(Score->node.Get<UiRect>().position.y).To(0, 1).After(5).With(Ease::InOutSine).Then([this] {
    Out();
  });
}

void ModPlayerListing::Out() {
  if (!Animate || !PlayerName || !Score) return;
  Component::Animate(PlayerName->node.Get<UiRect>().position.y).To(0, 1).After(10).With(Ease::InOutSine);
  Component::Animate(Score->node.Get<UiRect>().position.y).To(-40, 1).After(10).With(Ease::InOutSine).Then([this] {
    In();
  });
}

void ModPlayerListing::Set(const std::string& name, const std::string& score, const std::string& place, bool local) {
  if (PlayerName) PlayerName->text = name;
  if (Score) Score->text = score;
  // HUD rows pass an empty place and leave the number alone; the end screen passes the rank.
  if (!place.empty() && Place) {
    Place->text = place;
    if (local) Place->color = Color{242 / 255.f, 100 / 255.f, 34 / 255.f, 1};
  }
  if (local) isLocalPlayer = true;
  kingColor.a = 0;
  localColor = Color{0, 1, 244 / 255.f, 0.8f};
  Background();
}

void ModPlayerListing::SetKing(bool king) {
  // For a car that is not king the alpha of 0 makes the background invisible. The king's colour
  // wins over the local player's, which returns when the crown is lost.
  kingColor.a = king ? 0.8f : 0;
  if (ColorBackground) ColorBackground->color = isLocalPlayer && !king ? localColor : kingColor;
}

void ModPlayerListing::Background() {
  if (ColorBackground) ColorBackground->color = isLocalPlayer ? localColor : kingColor;
}

void ModPlayerListing::UpdateScore(const std::string& text) {
  if (Score) Score->text = text;
}

void ModPlayerListing::ResetValues() {
  // A still row shows its name and its score side by side.
  if (PlayerName) PlayerName->node.Get<UiRect>().position.y = 0;
  if (Score) {
    Score->node.Get<UiRect>().position.y = 0;
    Score->align = Align::End;
  }
  const Color hidden{70 / 255.f, 70 / 255.f, 70 / 255.f, 0};
  for (const Ref<Text>& text : {Place, PlayerName, Score}) {
    // The local row's place number keeps its own colour and only turns transparent, so that Enter
    // can fade the same colour back in. The other texts become a transparent grey and fade in to
    // white.
    if (text) text->color = text == Place && isLocalPlayer ? text->color.WithAlpha(0) : hidden;
  }
  if (node.ChildCount() > 0) {
    // Moved far to the left, from where Enter slides it back to 0.
    if (const Ref<UiRect> first = node.Child(0).Find<UiRect>()) first->position = {-1200, 0};
  }
}

void ModPlayerListing::Enter(int index) {
  // Rows follow one another by 0.15 s: the row with index 3 starts sliding after 0.45 s, and its
  // texts start to fade in at 0.55 s.
  const float delay = 0.15f * static_cast<float>(index);
  for (const Ref<Text>& text : {Place, PlayerName, Score}) {
    if (!text) continue;
    const Color shown = text == Place && isLocalPlayer ? text->color.WithAlpha(1) : Colors::White;
    Component::Animate(text->color).To(shown, 0.3f).After(0.1f + delay).With(Ease::OutSine);
  }
  if (node.ChildCount() > 0) {
    if (const Ref<UiRect> first = node.Child(0).Find<UiRect>()) {
      Component::Animate(first->position.x).To(0, 0.3f).After(delay).With(Ease::OutSine);
    }
  }
}

// A record

std::string ModPlayerStats::GetScore() const { return Formatter ? Formatter(Score) : TimeFormatter(Score); }

void ModPlayerStats::UpdateScore(float score, ScoreFormatter formatter) {
  // Stored before the check for a row, so a player without one is still ranked by the right score.
  Score = score;
  if (!ListingObject) return;
  // This reorders ModStatsUI::Players, so UpdateScore must not be called from inside a loop over
  // that list.
  if (ModStatsUI::Instance) ModStatsUI::Instance->SortPlayerInGame();
  Formatter = std::move(formatter);
  ListingObject->UpdateScore(GetScore());
}

// The HUD

void ModStatsUI::OnWake() {
  Instance = *this;
  // The master may leave before the match has started; the new one then has to finish the start.
  Rooms::Events().masterSwitched.Subscribe(this, [this](const RoomPlayer&) { TakeOverStart(); });
}

void ModStatsUI::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void ModStatsUI::OnStart() {
  const bool king = GameInstance::Instance && GameInstance::Instance->gameType == GameType::MODS;
  if (!king || !Rooms::InRoom()) {
    // Outside a room or a mods match neither the HUD nor the end screen is wanted, so both are
    // removed.
    if (EndGameUI) EndGameUI->node.Destroy();
    node.Destroy();
    return;
  }
  if (!PlayersListParent || !ListingObject) {
    Log::Error("[ModStatsUI] Player listing parent can NOT be empty.");
    return;
  }
  if (EndGameUI) EndGameUI->node.SetActive(false);
  if (CountDownUI) CountDownUI->SetActive(false);
  for (const RoomPlayer& player : Rooms::Players()) AddPlayer(player);
  if (Rooms::IsMaster()) StartRoutine(WaitForReady());
  // The same limit feeds the clock and the reward on the end screen.
  GameTime = GameInstance::Instance->gameSettings.gameTimeLimit;
}

std::shared_ptr<ModPlayerStats> ModStatsUI::FindPlayer(const std::string& userId) const {
  for (const auto& player : Players) {
    if (player->ID == userId) return player;
  }
  return nullptr;
}

void ModStatsUI::AddPlayer(const RoomPlayer& player) {
  // A player who already has a row is skipped, so adding someone twice is harmless.
  if (!PlayersListParent || !ListingObject || FindPlayer(player.userId)) return;
  const Ref<Node> made = ListingObject.Create(PlayersListParent);
  if (!made) return;
  made->SetActive(true);
  const Ref<ModPlayerListing> row = made->Find<ModPlayerListing>();
  const bool local = player.userId == Rooms::LocalPlayer().userId;
  std::string name = local ? Translation::Get("You") : player.nickname;
  // The number is the count of rows so far: a nameless player added third becomes "Player 2".
  if (!local && name.empty()) name = fmt::format("Player {}", Players.size());
  auto stats = std::make_shared<ModPlayerStats>();
  stats->ID = player.userId;
  stats->Name = name;
  stats->Position = static_cast<int>(Players.size());
  stats->ListingObject = row;
  stats->Formatter = TimeFormatter;
  stats->isLocal = local;
  Players.push_back(stats);
  // Players' names are their own text: shaped for display, never read as markup.
  if (row) row->Set(local ? name : StringExtension::FixLetters(Arabic::ToDisplay(name)), stats->GetScore(), "", local);
  SortPlayerInGame();
}

void ModStatsUI::RemovePlayer(const std::string& userId) {
  const auto leaver = std::ranges::find_if(Players, [&](const auto& player) { return player->ID == userId; });
  if (leaver == Players.end()) return;
  if ((*leaver)->ListingObject) (*leaver)->ListingObject->node.Destroy();
  Players.erase(leaver);
  SortPlayerInGame();
}

void ModStatsUI::SortPlayerInGame() {
  RankPlayers(Players);
  for (const auto& player : Players) {
    // The row's place among its siblings follows the rank, with the leader first.
    if (player->ListingObject) player->ListingObject->node.SetSiblingIndex(player->Position);
  }
}

void ModStatsUI::SendOnStartView(const char* call) {
  // Only the master's own car may start the match: the other players take these calls from the master alone.
  if (!Rooms::IsMaster()) return;
  // A car sets this view at its start only if its player is master by then. A player who becomes
  // master later has none yet, so it is taken from the local car.
  if (!matchStartView) {
    if (GameManager::Instance && GameManager::Instance->LocalPlayer) {
      matchStartView = GameManager::Instance->LocalPlayer->Find<NetworkView>();
    }
  }
  if (matchStartView) matchStartView->Call(call, To::AllViaServer);
}

Routine ModStatsUI::WaitForReady() {
  // Only one wait runs at a time, even if TakeOverStart asks for another while the first is still
  // going.
  if (readyWait_) co_return;
  readyWait_ = true;
  if (WaitingForOtherPlayersUI) WaitingForOtherPlayersUI->SetActive(true);
  if (CountDownUI) CountDownUI->SetActive(false);
  co_await Frames(2);
  co_await Until([this] {
    // The wait also ends when the countdown has begun or this client is no longer the master in a
    // room, which is why the same conditions are tested again after it.
    if (countDownStarted_ || !Rooms::InRoom() || !Rooms::IsMaster()) return true;
    const bool views = matchStartView || (GameManager::Instance && GameManager::Instance->LocalPlayer);
    return views && std::ranges::all_of(Rooms::Players(), [](const RoomPlayer& player) {
             // A player who has not yet set the property counts as not ready.
             return player.properties["r"].As<bool>().value_or(false);
           });
  });
  // Cleared on every way out, so a client that loses the master role and gets it back can wait
  // again.
  readyWait_ = false;
  if (countDownStarted_ || !Rooms::InRoom() || !Rooms::IsMaster()) co_return;
  if (WaitingForOtherPlayersUI) WaitingForOtherPlayersUI->SetActive(false);
  if (CountDownUI) CountDownUI->SetActive(true);
  SendOnStartView("StartCountDown");
}

void ModStatsUI::TakeOverStart() {
  if (!Rooms::IsMaster() || gameEnded) return;
  // Before the countdown the new master waits for the players afresh. If its countdown is over but
  // the clock has not started, it sends the missing call now. In between nothing is needed,
  // because its own CountDownRoutine sends SetStartTime at the end.
  if (!countDownStarted_) {
    StartRoutine(WaitForReady());
  } else if (!clockStarted_ && countDownDone_) {
    SendOnStartView("SetStartTime");
  }
}

void ModStatsUI::CountDown() {
  // A second StartCountDown, for instance from a new master, must not run another countdown over
  // the first.
  if (countDownStarted_) return;
  countDownStarted_ = true;
  StartRoutine(CountDownRoutine());
}

Routine ModStatsUI::CountDownRoutine() {
  if (WaitingForOtherPlayersUI) WaitingForOtherPlayersUI->SetActive(false);
  if (CountDownUI) CountDownUI->SetActive(true);
  co_await NextFrame();
  // Every light shows the step's colour; from "2" on, light and lamp dim to three quarters over the second.
  const auto lights = [this](int step) {
    if (!TrafficLights) return;
    const Color lamp = CountdownLamp(step);
    const bool dims = step == 1 || step == 2;
    for (int i = 0; i < TrafficLights->ChildCount(); ++i) {
      Node& light = TrafficLights->Child(i);
      // Step 0 leaves the bodies as they are and colours only the bulbs.
      if (const Ref<Image> body = light.Find<Image>(); body && step > 0) {
        body->color = Colors::White;
        if (dims) Animate(body->color).To(Colors::White.WithAlpha(0.75f), 1);
      }
      if (light.ChildCount() == 0) continue;
      if (const Ref<Image> bulb = light.Child(0).Find<Image>()) {
        bulb->color = lamp;
        if (dims) Animate(bulb->color).To(lamp.WithAlpha(0.75f), 1);
      }
    }
  };
  // "3", "2" and "1" appear about 1, 2 and 3 seconds in, "GO!" at 4, and the call to start the
  // clock goes out at about 7.
  for (int step = 0; step < 3; ++step) {
    co_await Seconds(1);
    if (CountDownText) {
      CountDownText->text = std::to_string(3 - step);
      CountDownText->node.SetLocalScale(Vec3(1));
      // Slightly shorter than the one-second step, so the tween is over before the next number
      // resets the scale.
      Animate(LocalScaleOf(CountDownText->node)).To(Vec3(0.6f), 0.99f);
      CountDownText->color = Colors::White;
      Animate(CountDownText->color).To(Colors::White.WithAlpha(0.4f), 0.99f);
    }
    lights(step);
  }
  // Three seconds after "1" the lights have faded away.
  if (TrafficLights) {
    for (const Ref<Image>& part : TrafficLights->FindAllInChildren<Image>()) {
      Animate(part->color).To(part->color.WithAlpha(0), 0.5f).After(3);
    }
  }
  co_await Seconds(1);
  lights(3);
  if (CountDownText) {
    CountDownText->text = Translation::Get("GO!");
    CountDownText->node.SetLocalScale(Vec3(1));
    CountDownText->color = Colors::White;
    Animate(CountDownText->color).To(Colors::White.WithAlpha(0), 0.99f);
  }
  if (CountDownUI) {
    if (const Ref<Image> backing = CountDownUI->Find<Image>()) {
      Animate(backing->color).To(backing->color.WithAlpha(0), 0.99f).Then([panel = CountDownUI] {
        // The panel is held by the callback and tested again, as it may be gone by the time the
        // fade ends.
        if (panel) panel->SetActive(false);
      });
    } else {
      Delay(0.99f, [panel = CountDownUI] {
        if (panel) panel->SetActive(false);
      });
    }
  }
  co_await Seconds(3);
  // Set before sending, so that if the master leaves and the call is lost, the next master knows
  // the start is still owed. Every client comes through here, but SendOnStartView lets only the
  // master send.
  countDownDone_ = true;
  if (!clockStarted_) SendOnStartView("SetStartTime");
}

void ModStatsUI::SetStartTime() {
  // Only the first call counts; a repeat after a change of master would otherwise set the clock
  // back to full time.
  if (clockStarted_) return;
  clockStarted_ = true;
  startTime = Rooms::SharedTime();
  StartTimer = true;
  if (KingModManager::Instance && KingModManager::Instance->ArrowGO) {
    // A player who already took the crown during the countdown needs no arrow.
    KingModManager::Instance->ArrowGO->SetActive(!CarDashboard::Instance || !CarDashboard::Instance->isKing);
  }
}

void ModStatsUI::OnUpdate() {
  if (!Timer) return;
  if (!StartTimer) {
    Timer->text = TimeFormatter(0);
    return;
  }
  // With a limit of 300 s, a start at 1000 and a shared time of 1290, 10 seconds remain.
  const double remaining = GameTime - (Rooms::SharedTime() - startTime);
  if (remaining <= 0) {
    // Stops the clock before ending, so the next frame shows "00:00" instead of coming back here.
    // It also keeps SetIsKing from showing the arrow again.
    StartTimer = false;
    EndGame();
    return;
  }
  Timer->color = ClockColor(remaining);
  Timer->text = TimeFormatter(remaining);
}

void ModStatsUI::EndGame() {
  if (gameEnded) return;
  gameEnded = true;
  StartRoutine(EndRoutine());
}

Routine ModStatsUI::EndRoutine() {
  if (EndGameUI) {
    EndGameUI->node.SetActive(true);
    // Ranks the HUD's own list in place, using the scores this client holds at this moment.
    EndGameUI->GenerateList(Players);
  }
  // The lines below use the dashboard without testing it, and rely on this wait.
  co_await Until([] { return static_cast<bool>(CarDashboard::Instance); });
  if (CarDashboard::Instance->PlayerCar) {
    // A kinematic body no longer answers to forces, so the car cannot be driven on behind the end
    // screen.
    if (const Ref<Rigidbody> body = CarDashboard::Instance->PlayerCar->FindInChildren<Rigidbody>())
      body->isKinematic = true;
  }
  // Only the drawing is switched off; the dashboard itself stays, so code that reaches it through
  // Instance still finds it.
  if (const Ref<Canvas> canvas = CarDashboard::Instance->node.Find<Canvas>()) canvas->SetEnabled(false);
}

}  // namespace tavix
