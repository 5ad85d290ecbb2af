/*
 * Leads from the microphone question through login to a joined channel, and relays voice events to
 * the game. Login without permission stores its callback and shows the panel; the panel's button
 * starts WaitForPermission, which logs in once access is granted and then runs the callback.
 * JoinChannel skips that question and logs in by itself if needed. Connect reports success through
 * OnJoinedChannel. The panel, its pending callback and its back action belong together and are
 * dropped or handed on together.
 */
#include "game/multiplayer/voice/voice_chat_manager.h"

#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/helpers/whole_run.h"
#include "game/shell/records/player_stats.h"
#include "game/store/ad_service.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace tavix {

std::string VoiceChatManager::Username() {
  // This is also how PlayerList recognises the local player, so both must go on using the same id.
  if (OnlineManager::Instance && OnlineManager::Instance->signedInUser)
    return OnlineManager::Instance->signedInUser->id;
  return Device::Id();
}

bool VoiceChatManager::MicrophoneGranted() {
  return Permissions::Check(Permission::Microphone) == PermissionState::Granted;
}

void VoiceChatManager::OnWake() {
  // Each main menu brings one for a game started there; the run's first one stays.
  if (!LiveForWholeRun(*this, Instance)) return;
  if (PermissionButton) {
    PermissionButton->onClick.Subscribe(this, [this] {
      // Hiding the panel leaves the stored callback in place, which WaitForPermission needs later;
      // the "later" button below drops it instead.
      HidePermissionPanel();
      AskPermissionButton();
    });
  }
  if (PermissionLaterButton) {
    PermissionLaterButton->onClick.Subscribe(this, [this] {
      HidePermissionPanel();
      onPermissionGrantedLoggedIn_ = {};
    });
  }
  if (PermissionPanel) PermissionPanel->SetActive(false);
  Scene::Loaded().Subscribe(this, [this](const std::string& name) {
    if (name == "MainMenu") Logout();
  });
  VoiceEvents& events = Voice::Events();
  events.participantAdded.Subscribe(this, [this](const VoiceParticipant& who) { OnParticipantAddedEvent.Raise(who); });
  events.participantLeaving.Subscribe(this,
                                      [this](const VoiceParticipant& who) { OnParticipantRemovedEvent.Raise(who); });
  // The yes or no becomes 1 or 0, which falls clearly on either side of the 0.5 that listeners
  // compare with.
  events.speechChanged.Subscribe(
      this, [this](const VoiceParticipant& who) { OnSpeechDetectedEvent.Raise(who, who.speaking ? 1.f : 0.f); });
}

void VoiceChatManager::OnDestroy() {
  // A duplicate turned away in OnWake must not end the session of the one that stays.
  if (Instance.Get() == this) Voice::Logout();
}

void VoiceChatManager::Login(Handler<> loggedIn) {
  if (MicrophoneGranted()) {
    LogIn(std::move(loggedIn));
    return;
  }
  if (GameInstance::playerStats && !GameInstance::playerStats->HasFlag(AskedMicFirstTime)) {
    // Marked when the question is put, whatever the answer, so InGameVoiceManager does not start
    // it again in a later room.
    GameInstance::playerStats->AddFlag(AskedMicFirstTime);
  }
  ShowPermissionPanel();
  // One callback is held at a time; a newer Login replaces the one still waiting.
  onPermissionGrantedLoggedIn_ = std::move(loggedIn);
}

void VoiceChatManager::ShowPermissionPanel() {
  // A question asked as an ad comes up waits for it to close, and is asked once however often it waits.
  if (!PermissionPanel || PermissionPanel->IsActiveSelf() || waitingToAsk_) return;
  waitingToAsk_ = true;
  MediationAdvertismentsBase::WhenUncovered({this, [this] {
                                               // Cleared before asking, so that a later call can
                                               // wait again. AskNow checks the panel afresh because
                                               // it may have changed during the wait.
                                               waitingToAsk_ = false;
                                               AskNow();
                                             }});
}

void VoiceChatManager::AskNow() {
  if (!PermissionPanel || PermissionPanel->IsActiveSelf()) return;
  PermissionPanel->SetActive(true);
  // The back key answers "not now", and leaves the panel beneath where it is.
  BackManager::RegisterBack({this, [this] {
                               // The back stack is already running this action, so the mark is
                               // forgotten and nothing is consumed here.
                               backMark_ = 0;
                               if (PermissionPanel) PermissionPanel->SetActive(false);
                               onPermissionGrantedLoggedIn_ = {};
                             }});
  // Read right after registering, while the newest action is still the panel's own.
  backMark_ = BackManager::NewestMark();
}

void VoiceChatManager::HidePermissionPanel() {
  if (PermissionPanel) PermissionPanel->SetActive(false);
  // Consumed only while it is the newest; if something was registered on top, this would take away
  // that other action.
  if (backMark_ != 0 && BackManager::NewestMark() == backMark_) BackManager::ConsumeLastBack();
  backMark_ = 0;
}

void VoiceChatManager::AskPermissionButton() {
  // One wait at a time: a second routine would find the callback already moved away by the first.
  if (asking_) return;
  StartRoutine(WaitForPermission());
}

Routine VoiceChatManager::WaitForPermission() {
  asking_ = true;
  // Asked once; a refusal leaves the game playing on without voice, checking now and then.
  Permissions::Request(Permission::Microphone);
  // The wait has no time limit, so a grant that comes much later still leads to the login.
  co_await Until([] { return MicrophoneGranted(); });
  asking_ = false;
  // The callback is taken only now, so one stored by another Login during the wait is the one that
  // runs.
  LogIn(std::move(onPermissionGrantedLoggedIn_));
}

void VoiceChatManager::LogIn(Handler<> loggedIn) {
  const std::string name = GameInstance::playerStats ? GameInstance::playerStats->playerName : std::string();
  Voice::Login(Username(), name, {this, [loggedIn = std::move(loggedIn)](bool done) {
                                    // On failure the callback is not run, so a join that depended
                                    // on the login does not happen either.
                                    if (!done) {
                                      Log::Warning("The voice chat could not log in");
                                      return;
                                    }
                                    loggedIn();
                                  }});
}

void VoiceChatManager::JoinChannel(const std::string& channelName) {
  if (Voice::Channel() == channelName) return;
  if (Voice::LoginState() == VoiceLoginState::LoggedIn) {
    Connect(channelName);
    return;
  }
  // The name is copied into the handler, since the caller's string may be gone by the time the
  // login answers.
  LogIn({this, [this, channelName] { Connect(channelName); }});
}

void VoiceChatManager::Connect(const std::string& channelName) {
  Voice::Join(channelName, {this, [this](bool joined) {
                              if (!joined) {
                                Log::Warning("Could not connect to voice channel");
                                return;
                              }
                              OnJoinedChannel.Raise();
                              // Dropping the listeners after the raise keeps an earlier scene's
                              // handler from hearing the next join. A failed join returns above
                              // and leaves them subscribed.
                              OnJoinedChannel.Clear();
                            }});
}

void VoiceChatManager::DisconnectAllChannels() {
  if (!Voice::Channel().empty()) Voice::Leave();
}

void VoiceChatManager::Logout() {
  const VoiceLoginState state = Voice::LoginState();
  // Nothing is left to end in these states, so loading the main menu without a voice session does
  // no work.
  if (state == VoiceLoginState::LoggedOut || state == VoiceLoginState::LoggingOut) return;
  // The channel is left before the login that carries it is ended.
  DisconnectAllChannels();
  Voice::Logout();
}

}  // namespace tavix
