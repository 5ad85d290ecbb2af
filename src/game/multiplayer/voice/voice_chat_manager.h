// The game's one way to the voice chat, kept for the whole run: it asks for the microphone before the first login,
// logs in with the player's account, joins one room's channel at a time, passes on who comes, goes and speaks, and
// logs out when the main menu loads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/event.h"
#include "platform/node.h"
#include "platform/voice.h"

namespace tavix {

class Button;

class VoiceChatManager : public Component {
 public:
  static inline Ref<VoiceChatManager> Instance;
  static constexpr const char* AskedMicFirstTime = "AskedMicFirstTime";

  Event<const VoiceParticipant&, float> OnSpeechDetectedEvent;
  Event<const VoiceParticipant&> OnParticipantAddedEvent, OnParticipantRemovedEvent;
  /// Each listener hears one join, then is dropped.
  Event<> OnJoinedChannel;

  /// The game's own word on why the microphone is wanted, with a button that asks the device.
  Ref<Node> PermissionPanel;
  Ref<Button> PermissionButton;
  /// Closes the panel without asking: this play goes on without voice.
  Ref<Button> PermissionLaterButton;

  /// The backend's user id when signed in, else the device's.
  static std::string Username();
  static bool MicrophoneGranted();
  /// Empty while in none.
  static const std::string& CurrentChannel() { return Voice::Channel(); }
  VoiceLoginState LoginState() const { return Voice::LoginState(); }

  /// Waits for the microphone first: until it is granted the panel is shown and nothing else happens.
  void Login(Handler<> loggedIn = {});
  void Logout();
  /// Logs in first when needed, without asking for the microphone again.
  void JoinChannel(const std::string& channelName);
  void DisconnectAllChannels();
  void AskPermissionButton();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void LogIn(Handler<> loggedIn);
  void Connect(const std::string& channelName);
  Routine WaitForPermission();

  Handler<> onPermissionGrantedLoggedIn_;
  bool asking_ = false;
  bool waitingToAsk_ = false;  ///< For the ad on screen to close.
  /// The back action that the permission panel registered while it shows; 0 when none is ours.
  std::uint64_t backMark_ = 0;
  void ShowPermissionPanel();
  void AskNow();
  /// Hides the panel, and takes its back action off the stack if it is still there.
  void HidePermissionPanel();
};

}  // namespace tavix
