// One-on-one challenges in an open-world room: a player near another car challenges its driver to a drag race; the
// invitee gets a sliding toast and accepts or declines. On acceptance both bank their play so far and leave the room,
// and meet in a hidden two-seat room from which the drag race loads for both.
#pragma once

#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/random.h"

namespace tavix {

class Button;
class NetworkView;
class NetworkedCar;
class Text;
struct RoomPlayer;
struct Sender;

/// One invitation's toast: it slides in, and a tap opens the answer panel; its close button declines.
class ChallengeNotification : public Component {
 public:
  static constexpr float SlideSeconds = 1.5f;

  Ref<Button> Content;
  Ref<Text> NotificationPlayerName;
  Ref<Button> DismissButton;
  float NotificationInPosition = 0, NotificationOutPosition = 600;

  void Initialize(const RoomPlayer& player, std::string inviterId);
  void Dismiss(bool decline);

 private:
  std::string inviterId_;
};

class ChallengeUIManager : public Component {
 public:
  static inline Ref<ChallengeUIManager> Instance;
  /// Metres within which another car shows its Challenge button.
  static constexpr float ChallengeRange = 18;
  static constexpr int RoomNameLength = 14;

  Ref<Node> InvitePanel;
  Ref<Text> PlayerName;
  Ref<Button> ChallengeButton, CancelButton;
  Ref<Node> InvitationPanel;
  Ref<Text> InvitationPlayerName;
  Ref<Button> Accept, Decline;
  Template notificationTemplate;
  Ref<Node> NotificationsParent;
  /// The own car's view, through which the invitations go.
  Ref<NetworkView> LocalPlayer;
  std::vector<std::string> PendingRequests;

  static std::string GenerateRandomName(int length, RandomGenerator& random);
  /// A name for a new challenge room. It comes from the clock-seeded generator, never from the room's shared one:
  /// two challenges started at once in one room would otherwise draw the same name and one room would be refused.
  static std::string NewRoomName();

  void ShowInvitePanel(const std::string& userId);
  void ShowNotification(const RoomPlayer& player);
  void ShowInvitationPanel(const std::string& userId);

  // The four calls, as the cars pass them on. `car` is the copy that the call arrived on.
  void SendInvitation(const Sender& sender, const std::string& senderID);
  void AcceptInvitation(NetworkedCar& car, const Sender& sender, const std::string& senderID);
  void DeclineInvitation(const Sender& sender, const std::string& senderID);
  void StartRace(const Sender& sender, const std::string& senderID, const std::string& roomName, int mapIndex);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void SendTo(const std::string& call, const std::string& userId);
  static void Bank();

  /// The player on the invite panel, and the one whose invitation is on the answer panel: both can be open at once.
  std::string inviting_, answering_;
  /// The inviter whose challenge this player accepted: the only one who may start the race.
  std::string acceptedFrom_;
};

}  // namespace tavix
