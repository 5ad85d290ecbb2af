/*
 * Takes a challenge between two players of one room from the invitation to both leaving for a new
 * room. The inviter notes the other's id in PendingRequests and calls SendInvitation, which raises
 * a toast there; the toast opens a panel whose answer comes back as AcceptInvitation or
 * DeclineInvitation. On acceptance the inviter draws the room name and map, sends them with
 * StartRace, and both sides store them in InGameMatchMaking, bank their earnings and leave.
 * Messages travel through the own car's NetworkView, and each receiving method checks that the id
 * given is the sender's.
 */
#include "game/multiplayer/challenge/challenge_ui_manager.h"

#include <algorithm>

#include "game/multiplayer/king/king_mod_manager.h"
#include "game/multiplayer/social/in_game_match_making.h"
#include "game/multiplayer/social/open_world_player_ui.h"
#include "game/playscene/game_manager.h"
#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/vehicle/networked/networked_car.h"
#include "platform/arabic.h"
#include "platform/log.h"
#include "platform/network_view.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace tavix {

std::string ChallengeUIManager::GenerateRandomName(int length, RandomGenerator& random) {
  static constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name;
  // Range must leave out its upper end: there are 36 characters, at 0 to 35. A length of zero or
  // less gives an empty name.
  for (int i = 0; i < length; ++i) name += Letters[random.Range(0, static_cast<int>(Letters.size()))];
  return name;
}

// StartRace refuses a name of any other length, so both sides depend on the same RoomNameLength.
std::string ChallengeUIManager::NewRoomName() { return GenerateRandomName(RoomNameLength, Random()); }

// A toast

void ChallengeNotification::Initialize(const RoomPlayer& player, std::string inviterId) {
  // The id is kept, not the player, because the inviter may leave while the toast is up; it is
  // looked up again when needed.
  inviterId_ = std::move(inviterId);
  if (NotificationPlayerName) NotificationPlayerName->text = player.nickname;
  if (!Content) return;
  Content->node.SetActive(true);
  Animate(Content->node.Get<UiRect>().position.x).To(NotificationInPosition, SlideSeconds);
  Content->onClick.Subscribe(this, [this] {
    if (ChallengeUIManager::Instance) ChallengeUIManager::Instance->ShowInvitationPanel(inviterId_);
    // Opening the panel answers nothing yet, so the toast goes without a decline; the panel's
    // buttons send the answer.
    Dismiss(false);
  });
  if (DismissButton) DismissButton->onClick.Subscribe(this, [this] { Dismiss(true); });
}

// A decline is sent only if the inviter is still in the room and the own car's view is known. The
// toast goes away in either case.
void ChallengeNotification::Dismiss(bool decline) {
  if (decline) {
    if (ChallengeUIManager::Instance && ChallengeUIManager::Instance->LocalPlayer) {
      if (const RoomPlayer* inviter = Rooms::FindPlayer(inviterId_)) {
        ChallengeUIManager::Instance->LocalPlayer->Call("DeclineInvitation", *inviter, Rooms::LocalPlayer().userId);
      }
    }
  }
  if (!Content) {
    node.Destroy();
    return;
  }
  // Further taps are shut off during the slide, so the toast cannot answer twice or start a second
  // slide before its node is destroyed.
  Content->interactable = false;
  Animate(Content->node.Get<UiRect>().position.x).To(NotificationOutPosition, SlideSeconds).Then([this] {
    node.Destroy();
  });
}

// The manager

void ChallengeUIManager::OnWake() { Instance = *this; }

void ChallengeUIManager::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void ChallengeUIManager::OnStart() {
  if (CancelButton)
    CancelButton->onClick.Subscribe(this, [this] {
      if (InvitePanel) InvitePanel->SetActive(false);
    });
  if (ChallengeButton)
    ChallengeButton->onClick.Subscribe(this, [this] {
      if (InvitePanel) InvitePanel->SetActive(false);
      // A player whose answer is still awaited is not invited again; a decline takes the id off
      // the list and makes a new invitation possible.
      if (inviting_.empty() || std::ranges::count(PendingRequests, inviting_) > 0) return;
      // AcceptInvitation turns away anyone not on this list, so the id goes on it before the
      // invitation is sent.
      PendingRequests.push_back(inviting_);
      SendTo("SendInvitation", inviting_);
    });
  if (Accept)
    Accept->onClick.Subscribe(this, [this] {
      if (InvitationPanel) InvitationPanel->SetActive(false);
      // Noted before the answer is sent, because StartRace obeys only this player. Accepting
      // another invitation later replaces it.
      acceptedFrom_ = answering_;
      SendTo("AcceptInvitation", answering_);
    });
  if (Decline)
    Decline->onClick.Subscribe(this, [this] {
      if (InvitationPanel) InvitationPanel->SetActive(false);
      SendTo("DeclineInvitation", answering_);
    });
  if (InvitationPanel) InvitationPanel->SetActive(false);
  if (InvitePanel) InvitePanel->SetActive(false);
}

void ChallengeUIManager::OnUpdate() {
  // The own car's view carries the invitations; and a car near enough shows its Challenge button.
  if (!LocalPlayer && GameManager::Instance && GameManager::Instance->LocalPlayer) {
    // Tried each frame until it succeeds, since the player's car may appear after this manager.
    LocalPlayer = GameManager::Instance->LocalPlayer->Find<NetworkView>();
  }
  const Ref<Node> own = GameManager::Instance ? GameManager::Instance->LocalPlayer : nullptr;
  // A King match is played to its end in its room: a challenge would take both players out of it.
  if (!own || !Rooms::InRoom() || KingModManager::IsKingMatch()) return;
  for (const Ref<OpenWorld_PlayerUI>& tag : Scene::FindAll<OpenWorld_PlayerUI>()) {
    if (!tag->target || !tag->ChallegeButton) continue;
    const bool near = Distance(tag->target->node.Position(), own->Position()) < ChallengeRange;
    // The button is switched only when the car crosses the range, not on every frame.
    if (near != tag->ChallegeButton->node.IsActiveSelf()) tag->SetChallengeButtonActive(near);
  }
}

// Does nothing when the player has left or the own car has no view yet. The own user id goes along
// as the argument, and the receiver compares it with the actual sender.
void ChallengeUIManager::SendTo(const std::string& call, const std::string& userId) {
  const RoomPlayer* player = Rooms::FindPlayer(userId);
  if (!player || !LocalPlayer) return;
  LocalPlayer->Call(call, *player, Rooms::LocalPlayer().userId);
}

void ChallengeUIManager::ShowInvitePanel(const std::string& userId) {
  if (!InvitePanel) {
    Log::Error("<Color=Red><b>Missing</b></Color> InvitePanel in ChallengeUIManager.");
    return;
  }
  const RoomPlayer* player = Rooms::FindPlayer(userId);
  if (!player) return;
  // Remembered for the Challenge button, which invites whoever this panel was last opened for.
  inviting_ = userId;
  InvitePanel->SetActive(true);
  if (PlayerName) PlayerName->text = StringExtension::FixLetters(Arabic::ToDisplay(player->nickname));
}

void ChallengeUIManager::ShowNotification(const RoomPlayer& player) {
  if (!notificationTemplate || !NotificationsParent) {
    Log::Error("<Color=Red><b>Missing</b></Color> notification template or NotificationsParent in ChallengeUIManager.");
    return;
  }
  const Ref<Node> made = notificationTemplate.Create(NotificationsParent);
  if (!made) return;
  if (const Ref<ChallengeNotification> toast = made->Find<ChallengeNotification>())
    toast->Initialize(player, player.userId);
}

void ChallengeUIManager::ShowInvitationPanel(const std::string& userId) {
  if (!InvitationPanel) {
    Log::Error("<Color=Red><b>Missing</b></Color> InvitationPanel in ChallengeUIManager.");
    return;
  }
  const RoomPlayer* player = Rooms::FindPlayer(userId);
  if (!player) return;
  // Both Accept and Decline answer this player. If the inviter has already left, the panel stays
  // closed and the earlier id is kept.
  answering_ = userId;
  InvitationPanel->SetActive(true);
  if (InvitationPlayerName)
    InvitationPlayerName->text = StringExtension::FixLetters(Arabic::ToDisplay(player->nickname));
}

// Runs on the invited player's side. It only shows the toast; nothing is accepted until the panel
// is answered.
void ChallengeUIManager::SendInvitation(const Sender& sender, const std::string& senderID) {
  Log::Info("SendInvitation ID= {}", senderID);
  // Nobody invites in another player's name.
  if (sender.userId != senderID || senderID == Rooms::LocalPlayer().userId) return;
  if (const RoomPlayer* inviter = Rooms::FindPlayer(senderID)) ShowNotification(*inviter);
}

void ChallengeUIManager::DeclineInvitation(const Sender& sender, const std::string& senderID) {
  if (sender.userId != senderID) return;
  // Harmless for an id that is not pending: nothing is erased.
  std::erase(PendingRequests, senderID);
}

void ChallengeUIManager::AcceptInvitation(NetworkedCar& car, const Sender& sender, const std::string& senderID) {
  Log::Info("{} Accepted our invitation ", senderID);
  // Only a player this one invited can accept, so no one else can pull this player out of the room.
  if (sender.userId != senderID || std::ranges::count(PendingRequests, senderID) == 0) return;
  const RoomPlayer* invitee = Rooms::FindPlayer(senderID);
  // A challenge under way leaves the room once: a second answer finds nothing more to do.
  if (!invitee || !InGameMatchMaking::Instance || InGameMatchMaking::Instance->Challenge) return;
  InGameMatchMaking& room = *InGameMatchMaking::Instance;
  // The inviter alone draws the name and the map and sends both, so the two players end up with
  // the same room and level.
  room.roomName = NewRoomName();
  room.selectedLevel = GameInstance::Rng().Range(0, static_cast<int>(GameInstance::duvaZudoLevels.size()));
  room.opponentUserID = senderID;
  if (const Ref<NetworkView> view = car.View()) {
    // Must go out before Rooms::Leave, while the two still share the room that carries the call.
    view->Call("StartRace", *invitee, Rooms::LocalPlayer().userId, room.roomName, room.selectedLevel);
  }
  room.Challenge = true;
  // Only the inviter's side sets Master; StartRace on the other side sets Challenge alone.
  room.Master = true;
  Bank();
  Rooms::Leave();
}

void ChallengeUIManager::StartRace(const Sender& sender, const std::string& senderID, const std::string& roomName,
                                   int mapIndex) {
  // Only the inviter whose challenge was accepted here starts the race, and only with a map that exists.
  if (sender.userId != senderID || senderID != acceptedFrom_ || acceptedFrom_.empty()) return;
  // The index comes from another player's message and later picks a level, so it is held to 0 up
  // to the last one.
  if (mapIndex < 0 || mapIndex >= static_cast<int>(GameInstance::duvaZudoLevels.size())) return;
  if (roomName.size() != RoomNameLength || !InGameMatchMaking::Instance || InGameMatchMaking::Instance->Challenge) {
    return;
  }
  InGameMatchMaking& room = *InGameMatchMaking::Instance;
  room.roomName = roomName;
  room.selectedLevel = mapIndex;
  Bank();
  room.Challenge = true;
  Rooms::Leave();
}

// Moves the session's totals into the player's record and saves. With 5 flips on record and 2 in
// the session, the record becomes 7 and the session 0, so a second call adds nothing. Without a
// dashboard or stats it leaves everything as it is.
void ChallengeUIManager::Bank() {
  // Coins, flips and drift points so far; the HUD starts again from zero, so a return to the menu banks nothing twice.
  if (!CarDashboard::Instance || !GameInstance::playerStats) return;
  PlayTotals& totals = CarDashboard::Instance->totals;
  PlayerStats& stats = *GameInstance::playerStats;
  // The session's coins are held encrypted, so they are decrypted for the sum, and their zero
  // below is encrypted too.
  AddScrambled(stats.coins, Encryption::DecryptInt(totals.coins));
  stats.flips += totals.flips;
  stats.driftPoints += totals.driftPoints;
  totals.coins = Encryption::EncryptInt(0);
  totals.flips = 0;
  totals.driftPoints = 0;
  GameInstance::SaveStats();
}

}  // namespace tavix
