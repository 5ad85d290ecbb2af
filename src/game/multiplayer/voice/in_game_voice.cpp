/*
 * Connects the room on the HUD to its voice channel and shows who is speaking. OnStart reaches
 * JoinRoomChannel directly or through the first microphone question; once joined, OnJoinedRoom
 * subscribes to the voice events and fills the roster. Rows follow their own speaker's events and
 * report changes to the shared speaking count in InGameVoiceManager, which drives the icon for the
 * others.
 */
#include "game/multiplayer/voice/in_game_voice.h"

#include <algorithm>

#include "game/multiplayer/voice/voice_chat_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/records/player_stats.h"
#include "platform/arabic.h"
#include "platform/rooms.h"
#include "platform/utf8.h"
#include "platform/widgets.h"

namespace tavix {

// The result depends on nothing but the room's name, so players in the same room arrive at the
// same channel without exchanging it.
std::string RoomChannelName(const std::string& roomName) { return StringExtension::GetHashString(roomName); }

std::string RosterInitial(const std::string& displayName) {
  if (displayName.empty()) return {};
  // Decoding first keeps a letter of several bytes whole.
  const std::u32string letters = Utf8::Decode(displayName);
  if (letters.empty()) return {};
  char32_t first = letters.front();
  // Only a to z are raised: "maya" gives "M", while other letters stay as written.
  if (first >= U'a' && first <= U'z') first = first - U'a' + U'A';
  return Utf8::Encode(first);
}

// A row

bool RosterItem::Init(const VoiceParticipant& participant) {
  // Rows are found and matched by account, so one without an account is refused, and
  // AddParticipant then destroys its node.
  if (participant.account.empty()) return false;
  username_ = participant.account;
  if (PlayerLetter) {
    // Kept so that SetMuted can restore it after turning the letter white.
    letterColor_ = PlayerLetter->color;
    PlayerLetter->text = RosterInitial(participant.displayName);
  }
  if (NickName) NickName->text = StringExtension::FixLetters(Arabic::ToDisplay(participant.displayName));
  if (Button) Button->onClick.Subscribe(this, &RosterItem::OnButtonClicked);
  // Someone already speaking when the row is made is counted from the start.
  SetSpeaking(participant.speaking);
  if (VoiceChatManager::Instance) {
    VoiceChatManager::Instance->OnSpeechDetectedEvent.Subscribe(this, [this](const VoiceParticipant& who, float value) {
      // The event tells of every speaker, so each row picks out its own account.
      if (who.account == username_) SetSpeaking(value > 0.5f);
    });
  }
  return true;
}

void RosterItem::SetSpeaking(bool speaking) {
  // Only a change moves the shared count: false to true adds one, and a repeated true adds
  // nothing. The comparison needs the old value, so speaking_ is written last.
  if (speaking != speaking_ && InGameVoiceManager::Instance) {
    InGameVoiceManager::Instance->SetSpeakingCount(InGameVoiceManager::Instance->SpeakingCount() + (speaking ? 1 : -1));
  }
  if (SpeakingWave) SpeakingWave->SetActive(speaking);
  speaking_ = speaking;
}

void RosterItem::SetMuted(bool muted) {
  muted_ = muted;
  if (muted) {
    // A row muted in mid-speech first gives back its place in the speaking count.
    SetSpeaking(false);
    if (PlayerLetter) PlayerLetter->color = Colors::White;
  } else if (PlayerLetter) {
    PlayerLetter->color = letterColor_;
  }
  const Color look = muted ? _mutedColor : _unmutedColor;
  if (Icon) Icon->color = look;
  if (Device) Device->color = look;
  if (NickName) NickName->color = look;
  Voice::SetMutedLocally(username_, muted);
}

// A row removed while its player speaks would otherwise leave the others' icon lit.
void RosterItem::OnDestroy() { SetSpeaking(false); }

// The roster

void PlayerList::AddParticipant(const VoiceParticipant& participant) {
  // The local player is recognised by the flag or by the account; either is enough to keep them
  // off the roster.
  if (participant.isSelf || participant.account == VoiceChatManager::Username()) return;
  if (!ListingParent || !ListingTemplate) return;
  const Ref<Node> made = ListingTemplate.Create(ListingParent);
  if (!made) return;
  const Ref<RosterItem> row = made->Find<RosterItem>();
  if (!row || !row->Init(participant)) {
    made->Destroy();
    return;
  }
  made->SetActive(true);
  made->name = participant.displayName;
  RosterItems.push_back(row);
}

void PlayerList::RemoveParticipant(const VoiceParticipant& participant) {
  const auto row = std::ranges::find_if(
      RosterItems, [&](const Ref<RosterItem>& item) { return item && item->Username() == participant.account; });
  if (row == RosterItems.end()) return;
  // The copy keeps hold of the row after the erase, so the list has dropped it before its node is
  // destroyed.
  const Ref<RosterItem> gone = *row;
  RosterItems.erase(row);
  gone->node.Destroy();
}

// The scene's voice

void InGameVoiceManager::SetSpeakingCount(int count) {
  // Held between 0 and 8: a count of 9 becomes 8, and -1 becomes 0.
  speakingCount_ = std::clamp(count, 0, MostSpeakers);
  if (OtherSpeaking) OtherSpeaking->SetActive(speakingCount_ > 0);
}

void InGameVoiceManager::OnStart() {
  if (LocalSpeaking) LocalSpeaking->SetActive(false);
  if (OtherSpeaking) OtherSpeaking->SetActive(false);
  if (MuteLocalButon) MuteLocalButon->node.SetActive(false);
  if (!Rooms::InRoom()) return;
  // Set before joining, because rows look the manager up here to report speaking.
  Instance = *this;
  if (!VoiceChatManager::Instance) return;
  VoiceChatManager& voice = *VoiceChatManager::Instance;
  if (!VoiceChatManager::MicrophoneGranted()) {
    // Asked once, in the first room; refused, this play and the next have no voice and the game goes on.
    const bool asked =
        GameInstance::playerStats && GameInstance::playerStats->HasFlag(VoiceChatManager::AskedMicFirstTime);
    if (!asked) voice.Login({this, [this] { JoinRoomChannel(); }});
    return;
  }
  JoinRoomChannel();
}

void InGameVoiceManager::JoinRoomChannel() {
  // Checked again because the login may finish long after OnStart, when the room could already be
  // left.
  if (!VoiceChatManager::Instance || !Rooms::InRoom()) return;
  // Subscribed before the join is requested, so that its completion cannot be missed.
  VoiceChatManager::Instance->OnJoinedChannel.Subscribe(this, &InGameVoiceManager::OnJoinedRoom);
  VoiceChatManager::Instance->JoinChannel(RoomChannelName(Rooms::Room().name));
}

void InGameVoiceManager::OnDestroy() {
  // Cleared only if it is still this one, so a successor that has already taken the place keeps
  // it.
  if (Instance.Get() == this) Instance = nullptr;
  if (VoiceChatManager::Instance) {
    // VoiceChatManager outlives the scene, so its events must let go of this object.
    VoiceChatManager::Instance->OnSpeechDetectedEvent.Unsubscribe(Owner(*this));
    VoiceChatManager::Instance->OnParticipantAddedEvent.Unsubscribe(Owner(*this));
    VoiceChatManager::Instance->OnParticipantRemovedEvent.Unsubscribe(Owner(*this));
  }
}

void InGameVoiceManager::OnJoinedRoom() {
  VoiceChatManager& voice = *VoiceChatManager::Instance;
  voice.OnParticipantAddedEvent.Subscribe(this, [this](const VoiceParticipant& who) {
    if (roster) roster->AddParticipant(who);
  });
  voice.OnParticipantRemovedEvent.Subscribe(this, [this](const VoiceParticipant& who) {
    if (roster) roster->RemoveParticipant(who);
  });
  voice.OnSpeechDetectedEvent.Subscribe(this, &InGameVoiceManager::SpeeachDetected);
  // The button itself is the heads-up display's: it flips the microphone, and the mark follows each frame.
  if (MuteLocalButon) MuteLocalButon->node.SetActive(true);
  ShowMicrophone();
  // The events bring only changes from here on; those already in the channel are taken from the
  // current list.
  for (const VoiceParticipant& participant : Voice::Participants()) {
    if (roster && !participant.isSelf) roster->AddParticipant(participant);
  }
}

void InGameVoiceManager::OnUpdate() { ShowMicrophone(); }

void InGameVoiceManager::ShowMicrophone() {
  if (mutedMark) mutedMark->SetActive(Voice::IsMicrophoneMuted());
}

void InGameVoiceManager::SpeeachDetected(const VoiceParticipant& participant, float value) {
  // Only the local player is handled here; the others' icon follows the count kept by the rows.
  if (participant.isSelf && LocalSpeaking) LocalSpeaking->SetActive(value > 0.5f);
}

}  // namespace tavix
