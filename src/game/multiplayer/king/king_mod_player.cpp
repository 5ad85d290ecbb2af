/*
 * Keeps one car's king flag, score and cooldown, and applies the calls that change them. A
 * collision with the king only sends a call; TakeCrown does the work when it arrives, clearing
 * other kings, mounting the crown and starting the cooldown. The owner counts the score and
 * streams it, while copies show what they receive. The car's view also carries the two calls that
 * start the match, which are handed on to ModStatsUI.
 */
#include "game/multiplayer/king/king_mod_player.h"

#include "game/multiplayer/king/king_mod_manager.h"
#include "game/multiplayer/king/mod_stats_ui.h"
#include "game/playscene/hud/car_dashboard.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/rooms.h"
#include "platform/time.h"

namespace tavix {

// A car without a network view counts as the player's own.
bool KingModPlayer::IsOwn() const {
  const Ref<NetworkView> view = View();
  return !view || view->IsMine();
}

void KingModPlayer::OnWake() {
  if (const Ref<NetworkView> view = View()) view->Observe(*this);
}

void KingModPlayer::OnStart() {
  if (ModStatsUI::Instance) {
    // UserID must be set and the player's row must exist by now. The link back from the row to
    // this car is what TakeCrown and GetCrown use to find the other players' cars.
    playerStatsUI = ModStatsUI::Instance->FindPlayer(UserID);
    if (playerStatsUI) playerStatsUI->Player = *this;
    // The master starts the match through its own car.
    if (IsOwn() && Rooms::IsMaster()) ModStatsUI::Instance->matchStartView = View();
  }
  if (IsOwn()) Ready();
}

void KingModPlayer::Ready() {
  if (!Rooms::InRoom()) return;
  NetProperties ready;
  // WaitForReady on the master holds the countdown until each player in the room has this property
  // set to true.
  ready.Set("r", true);
  Rooms::SetOwnProperties(std::move(ready));
}

void KingModPlayer::OnUpdate() {
  if (IsOwn()) {
    // The own score changes only while king, so the row needs no refresh otherwise. A copy skips
    // this branch and shows its streamed time every frame.
    if (!isKing_) return;
    // Real seconds: slow motion does not slow the score.
    time += Time::RealDelta();
  }
  if (playerStatsUI) playerStatsUI->UpdateScore(time, TimeFormatter);
}

void KingModPlayer::SetIsKing(bool value) {
  isKing_ = value;
  if (playerStatsUI && playerStatsUI->ListingObject) playerStatsUI->ListingObject->SetKing(value);
  // The row's colour changes for every car; the arrow and the dashboard belong to the local
  // player, so only the own car touches them.
  if (!IsOwn()) return;
  if (KingModManager::Instance && KingModManager::Instance->ArrowGO) {
    // On losing the crown the arrow appears only while the match clock runs, so it stays hidden
    // before the start and after the end.
    KingModManager::Instance->ArrowGO->SetActive(!value && ModStatsUI::Instance && ModStatsUI::Instance->StartTimer);
  }
  if (CarDashboard::Instance) CarDashboard::Instance->isKing = value;
}

void KingModPlayer::OnCollisionEnter(const Collision& collision) {
  if (!collision.collider) return;
  Node& other = collision.collider->node;
  if (other.tag != "Player" && other.Root().tag != "Player") return;
  const Ref<KingModPlayer> king = other.FindInParents<KingModPlayer>();
  if (!king || king.Get() == this || !king->IsKing() || king->IsInCoolDown) return;
  // Sent on the view of the car that hit the king, so the receiving component is the new king and
  // the argument names the old one.
  if (const Ref<NetworkView> view = View()) view->Call("GetCrown", To::AllViaServer, king->UserID);
}

void KingModPlayer::OnRemoteCall(RemoteCall& call) {
  // Anyone may see a car touch the crown or the king; the match's start comes from the master alone.
  call.Bind("PickupCrown", From::Anyone, this, &KingModPlayer::PickupCrown);
  call.Bind("GetCrown", From::Anyone, this, &KingModPlayer::GetCrown);
  call.Bind("StartCountDown", From::Master, this, &KingModPlayer::StartCountDown);
  call.Bind("SetStartTime", From::Master, this, &KingModPlayer::SetStartTime);
}

void KingModPlayer::TakeCrown() {
  const Ref<CrownScript> crown = KingModManager::Instance ? KingModManager::Instance->Crown : nullptr;
  if (!crown) return;
  // Only the car that carries the crown is king: a pickup that lost the race to another never leaves two scoring.
  if (ModStatsUI::Instance) {
    for (const auto& player : ModStatsUI::Instance->Players) {
      if (player->Player && player->Player.Get() != this && player->Player->IsKing()) player->Player->SetIsKing(false);
    }
  }
  crown->MoveToCar(node, UserID);
  SetIsKing(true);
  IsInCoolDown = true;
  // An earlier cooldown must not end the new one. If this car takes the crown at 0 s and again at
  // 2 s, the first routine would clear the flag at about 3 s instead of 5 s.
  coolDown_.Stop();
  coolDown_ = StartRoutine(CoolDown());
}

void KingModPlayer::PickupCrown() { TakeCrown(); }

void KingModPlayer::GetCrown(std::string otherID) {
  TakeCrown();
  if (!ModStatsUI::Instance) return;
  // A call that names this very car is ignored here, or the new king would lose the flag TakeCrown
  // has just set.
  if (const auto row = ModStatsUI::Instance->FindPlayer(otherID); row && row->Player && row->Player.Get() != this) {
    row->Player->SetIsKing(false);
  }
}

void KingModPlayer::StartCountDown() {
  if (ModStatsUI::Instance) ModStatsUI::Instance->CountDown();
}

void KingModPlayer::SetStartTime() {
  if (ModStatsUI::Instance) ModStatsUI::Instance->SetStartTime();
}

Routine KingModPlayer::CoolDown() {
  co_await NextFrame();
  co_await Seconds(CoolDownSeconds);
  IsInCoolDown = false;
}

// ReadState must read these three values in this same order.
void KingModPlayer::WriteState(StateWriter& state) { state.Write(time, isKing_, IsInCoolDown); }

void KingModPlayer::ReadState(StateReader& state) {
  float received = 0;
  bool king = false, coolDown = false;
  // The values go into locals first, so a failed read leaves the car's state as it was.
  if (!state.Read(received, king, coolDown)) return;
  time = received;
  // The crown's holder is settled by the calls; a stream that disagrees does not make a second king.
  if (!king || (KingModManager::Instance && KingModManager::Instance->Crown &&
                KingModManager::Instance->Crown->CurrentKing == UserID)) {
    isKing_ = king;
  }
  IsInCoolDown = coolDown;
}

}  // namespace tavix
