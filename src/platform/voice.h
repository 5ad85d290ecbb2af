// Voice chat: one channel for each room. While in it, the microphone is heard by the others and they are played here.
// Events and completions come with a later frame's service events, never inside the call that asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

namespace tavix {

enum class VoiceLoginState { LoggedOut, LoggedIn, LoggingIn, LoggingOut };

struct VoiceParticipant {
  std::string account;  ///< Unique in a channel.
  std::string displayName;
  bool isSelf = false;
  bool speaking = false;
  bool mutedLocally = false;
};

struct VoiceEvents {
  /// "Logging in" and "logged in" come before the login's completion.
  Event<VoiceLoginState> loginStateChanged;
  /// Not for those who were there when the join completed.
  Event<const VoiceParticipant&> participantAdded;
  /// While still listed. On leaving the channel or losing the connection it is raised for everybody, oneself last.
  Event<const VoiceParticipant&> participantLeaving;
  /// Also for oneself and for the locally muted. Whoever leaves falls silent first.
  Event<const VoiceParticipant&> speechChanged;
};

class Voice {
 public:
  static VoiceEvents& Events();

  /// Starts afresh, whatever the state. `done` is told whether it succeeded.
  static void Login(std::string account, std::string displayName, Handler<bool> done = {});
  /// Empties the channel without announcing it, and drops pending completions.
  static void Logout();
  static VoiceLoginState LoginState();

  /// A room's channel is named by the SHA-256 of the room's name, in upper-case hex. Joining needs a login and a seat
  /// in that room: the access token is fetched through it. Opens the microphone, so ask for the permission first.
  static void Join(std::string channel, Handler<bool> done = {});
  static void Leave();
  /// Empty while in none.
  static const std::string& Channel();
  /// Oneself included.
  static const std::vector<VoiceParticipant>& Participants();

  /// Only this listener stops hearing them.
  static void SetMutedLocally(std::string_view account, bool muted);
  /// Lasts until the logout.
  static void SetMicrophoneMuted(bool muted);
  static bool IsMicrophoneMuted();
};

}  // namespace tavix
