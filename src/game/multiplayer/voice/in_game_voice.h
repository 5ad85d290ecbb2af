// The voice of a room on the open-world HUD: everyone who allowed the microphone is put in the room's channel when the
// play starts; a roster shows one row per other speaker (a tap mutes that speaker here only), an icon while the local
// player speaks, one while anyone else does, and the microphone's mute button.
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/node.h"
#include "platform/voice.h"

namespace tavix {

class Button;
class Image;
class Text;

/// The channel of a room: the SHA-256 of its name in upper-case hex, so the room's name never reaches the voice
/// service.
std::string RoomChannelName(const std::string& roomName);
/// The initial on a roster row: the first letter of the name, upper-cased; empty for an empty name.
std::string RosterInitial(const std::string& displayName);

class RosterItem : public Component {
 public:
  Color _unmutedColor = Colors::White;
  Color _mutedColor{0.566f, 0, 0, 1};
  Ref<Image> Icon;
  Ref<Text> PlayerLetter, NickName;
  Ref<Image> Device;
  Ref<Node> SpeakingWave;
  Ref<Button> Button;

  const std::string& Username() const { return username_; }
  bool Init(const VoiceParticipant& participant);
  bool Muted() const { return muted_; }
  void SetMuted(bool muted);
  bool Speaking() const { return speaking_; }
  void SetSpeaking(bool speaking);
  void OnButtonClicked() { SetMuted(!muted_); }

 private:
  void OnDestroy() override;

  std::string username_;
  bool muted_ = false, speaking_ = false;
  Color letterColor_ = Colors::Black;
};

class PlayerList : public Component {
 public:
  Ref<Node> ListingParent;
  Template ListingTemplate;
  std::vector<Ref<RosterItem>> RosterItems;

  void AddParticipant(const VoiceParticipant& participant);
  void RemoveParticipant(const VoiceParticipant& participant);
};

class InGameVoiceManager : public Component {
 public:
  static inline Ref<InGameVoiceManager> Instance;
  static constexpr int MostSpeakers = 8;

  Ref<PlayerList> roster;
  Ref<Node> LocalSpeaking, OtherSpeaking;
  Ref<Button> MuteLocalButon;
  /// Shown while the microphone is muted.
  Ref<Node> mutedMark;

  int SpeakingCount() const { return speakingCount_; }
  void SetSpeakingCount(int count);

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnJoinedRoom();
  void JoinRoomChannel();
  void SpeeachDetected(const VoiceParticipant& participant, float value);
  void ShowMicrophone();

  int speakingCount_ = 0;
};

}  // namespace tavix
