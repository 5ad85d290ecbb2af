/*
 * Shows the closing board and fills its rows along one of two paths. Offline, Show ranks the cars
 * and writes the rows itself. In a room it announces the own result by remote call; arriving
 * results pass the checks in ReceiveFinished, wait in early_ while the panel is hidden, and are
 * then kept sorted by time in finishedPlayers, from which UpdateUI rewrites the rows. Show has to
 * store the rows' resting places before a row may slide in.
 */
#include "game/racing/lane/game_over_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/playscene/game_manager.h"
#include "game/racing/drag/race_place.h"
#include "game/racing/lane/dr_car.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/store/ad_service.h"
#include "platform/arabic.h"
#include "platform/log.h"
#include "platform/rooms.h"
#include "platform/spline.h"

namespace tavix {

std::string RaceUtilities::TimeToText(float seconds) {
  const int minutes = static_cast<int>(seconds / 60);
  const float rest = std::fmod(seconds, 60.f);
  // The width of five counts the decimal point, so 125.3 seconds gives "02:05.30".
  return fmt::format("{:02d}:{:05.2f}", minutes, rest);
}

void GameOverUI::OnStart() {
  if (continueButton) continueButton->onClick.Subscribe(this, [this] { Continue(); });
}

void GameOverUI::OnRemoteCall(RemoteCall& call) {
  call.Bind("PlayerFinished", From::Anyone, this, &GameOverUI::ReceiveFinished);
}

void GameOverUI::SlideIn(int row) {
  if (row < 0 || row >= 4 || slid_[row] || !players[row].bg) return;
  slid_[row] = true;
  UiRect& rect = players[row].bg->rect;
  Animate(rect.position.x).To(rowX_[row], 0.5f).After(0.3f * static_cast<float>(row));
}

void GameOverUI::Show() {
  if (continueButton) continueButton->node.SetActive(true);
  if (!panel || panel->IsActive()) return;
  std::vector<Ref<DR_Car>> ranked = GameManager::Cars();
  const bool offline = !Rooms::InRoom();
  if (offline && GameManager::Instance && GameManager::Instance->spline) {
    const Spline& spline = *GameManager::Instance->spline;
    const int finish = spline.FindByMethod("OnFinish");
    for (const Ref<DR_Car>& car : ranked) {
      if (!car || car->finished || finish < 0) continue;
      // The rest of the way is taken as a straight line at 80 units per second, so 400 units add 5
      // seconds. This changes the car's own raceTime, and the panel check above keeps a second
      // call from adding it again.
      car->raceTime += glm::distance(car->node.Position(), spline.Point(finish).position) / 80;
    }
  }
  // Must come before the sort, whose projection reads through each reference.
  std::erase_if(ranked, [](const Ref<DR_Car>& car) { return !car; });
  std::ranges::stable_sort(ranked, {}, [](const Ref<DR_Car>& car) { return car->raceTime; });
  lastShownIndex = -1;
  panel->SetActive(true);
  const Ref<DR_Car> own = GameManager::playerCar();
  for (int r = 0; r < 4; ++r) {
    PlayerUI& row = players[r];
    if (row.bg) {
      // The resting place is kept for SlideIn to return to; the row then waits 2000 units to the
      // side. In a room it stays there until UpdateUI has a result for it.
      rowX_[r] = row.bg->rect.position.x;
      row.bg->rect.position.x += 2000;
    }
    if (!offline) continue;
    SlideIn(r);
    if (r >= static_cast<int>(ranked.size())) continue;
    const DR_Car& car = *ranked[r];
    // The own car's object is named "YOU" in either language; its row says it in the player's (typed, as the row
    // is converted whole).
    const std::string name = own.Get() != &car ? car.node.name : IsArabic() ? "أنت" : "YOU";
    if (row.playerName) row.playerName->text = PlaceText(r + 1, ": " + name);
    if (row.bg2) row.bg2->color = RacePlace::ColorOf(car.carIndex());
    if (car.finished) {
      if (row.timeSpent) row.timeSpent->text = RaceUtilities::TimeToText(car.raceTime);
      if (row.coinsText) row.coinsText->text = std::to_string(car.score);
      if (own.Get() == &car) {
        Log::Info("Position: {} :: Time: {}", r + 1, car.raceTime);
        if (r == 0) RecordWin();
      }
    } else {
      if (row.timeSpent) row.timeSpent->text = RaceUtilities::TimeToText(car.raceTime);
      if (row.coinsText) row.coinsText->text = "???";
    }
  }
  if (offline) return;
  if (own) {
    if (const Ref<NetworkView> view = View())
      view->Call("PlayerFinished", To::All, Arabic::ToDisplay(own->node.name), own->raceTime, own->carIndex(),
                 own->score);
  }
  // The panel is active by now, so new results go straight to finishedPlayers and early_ can be
  // emptied for good.
  for (const Entry& entry : early_) finishedPlayers.push_back(entry);
  early_.clear();
  std::ranges::stable_sort(finishedPlayers, {}, &Entry::time);
  UpdateUI();
}

void GameOverUI::ReceiveFinished(const Sender& sender, std::string name, float time, int carIndex, int coins) {
  // A result counts once, and only for the sender's own car.
  if (sender.number - 1 != carIndex) return;
  const auto seen = [carIndex](const Entry& entry) { return entry.carIndex == carIndex; };
  if (std::ranges::any_of(finishedPlayers, seen) || std::ranges::any_of(early_, seen)) return;
  PlayerFinished(std::move(name), time, carIndex, coins);
}

void GameOverUI::PlayerFinished(std::string name, float time, int carIndex, int coins) {
  // An index outside the four cars is dropped, and so is a time that is not finite: NaN would
  // break the ordering the sort relies on.
  if (carIndex < 0 || carIndex > 3 || !std::isfinite(time)) return;
  const Entry entry{std::move(name), time, carIndex, coins};
  if (!panel || !panel->IsActive()) {
    early_.push_back(entry);
    return;
  }
  finishedPlayers.push_back(entry);
  std::ranges::stable_sort(finishedPlayers, {}, &Entry::time);
  UpdateUI();
}

void GameOverUI::UpdateUI() {
  const Ref<DR_Car> own = GameManager::playerCar();
  const int count = std::min<int>(static_cast<int>(finishedPlayers.size()), 4);
  // All rows are written again each time, as a late arrival with a better time moves the others
  // down.
  for (int i = 0; i < count; ++i) {
    const Entry& entry = finishedPlayers[i];
    if (i > lastShownIndex) SlideIn(i);
    PlayerUI& row = players[i];
    if (row.playerName) row.playerName->text = PlaceText(i + 1, ": " + entry.name);
    if (row.timeSpent) row.timeSpent->text = RaceUtilities::TimeToText(entry.time);
    if (row.bg2) row.bg2->color = RacePlace::ColorOf(entry.carIndex);
    if (row.coinsText) row.coinsText->text = std::to_string(entry.coins);
    // The own result is judged once, at the first refresh that holds it; otherwise each later
    // arrival could save the win again.
    if (own && entry.carIndex == own->carIndex() && !finished) {
      finished = true;
      if (i == 0) RecordWin();
    }
  }
  lastShownIndex = static_cast<int>(finishedPlayers.size()) - 1;
}

void GameOverUI::RecordWin() {
  // The game keeps no achievements; the win is kept with the record.
  GameInstance::SaveStats();
}

void GameOverUI::Continue() {
  // A second press must not disconnect or load the menu again.
  if (leaving_) return;
  leaving_ = true;
  // The room can be closed and hidden only from inside, so this precedes Disconnect. The flag
  // below is likewise set first, so that it stands when the connection drops.
  if (Rooms::InRoom() && Rooms::IsMaster()) {
    Rooms::SetOpen(false);
    Rooms::SetVisible(false);
  }
  if (Rooms::IsConnected()) {
    GameInstance::disconnectedIntentionally = true;
    Rooms::Disconnect();
  }
  const auto toMenu = [] { LoadingOverlay::LoadScene("MainMenu"); };
  if (MediationAdvertismentsBase::Instance) {
    MediationAdvertismentsBase::Instance->ShowInterstitial({this, toMenu});
  } else {
    toMenu();
  }
}

}  // namespace tavix
