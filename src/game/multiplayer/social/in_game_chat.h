// The chat of a play in a room: a button with an unread count opens a panel of text and emoji messages in place of the
// HUD; another player's newest message also floats over the HUD for a moment while the panel is closed.
//
// Lines are masked by the profanity filter where they are written, and go to the whole room through the service, so
// everyone, the writer included, sees one order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/network_view.h"

namespace tavix {

class Button;
class CanvasGroup;
class Image;
class ScrollView;
class Text;
class TextField;
class UiRect;

/// One message's look: an entry of the list, or a floating bubble.
class ChatBubble : public Component {
 public:
  Ref<Image> emoji;
  Ref<Text> message;
  Ref<Text> playerName;
};

class InGameChat : public Networked {
 public:
  static constexpr float TextBubbleSeconds = 3, EmojiBubbleSeconds = 1.5f, EmojiGateSeconds = 0.5f;
  static constexpr float BubbleTravel = 50;

  Ref<Button> ChatButton;
  Ref<Text> CounterText;  ///< Its parent is the badge.
  Ref<CanvasGroup> GamePlayPanel, ChatPanel;
  Ref<ScrollView> CharScrollRect;
  Ref<Button> CloseButton;
  Ref<Node> MessagesParent;
  Template localMessageObject, localEmojiObject, foreignMessageObject, foreignEmojiObject;
  Ref<ChatBubble> gameplayTextBubble, gameplayEmojiBubble;
  /// Its children are "Emojis_N" buttons whose image is emoji N.
  Ref<Node> emojiParent;
  int MaxMessagesDisplayed = 50;
  Ref<TextField> MessageInput;
  Ref<Button> SendButton;

  bool isHiding = false;
  bool canSendEmoji = true;
  Vec2 gameplayBubblePosition{};
  /// The emoji bubble's own home, so that it does not cover the text bubble.
  Vec2 gameplayEmojiBubblePosition{};

  int messageCount() const { return messageCount_; }
  void SetMessageCount(int count);
  bool isOpened() const;

  void OpenChat();
  void HideChat();
  void Send();
  void SendEmoji(int index);
  void ResetMessageCounter() { SetMessageCount(0); }
  /// 1: the button, the panel and this; 0: the button and the panel.
  void SelfDestruct(int step);

 protected:
  void OnRemoteCall(RemoteCall& call) override;
  void Recieve(const Sender& sender, std::string message, std::string senderID);
  void RecieveEmoji(const Sender& sender, int emojiIndex, std::string senderID);

 private:
  void OnStart() override;

  /// The entry for a message that passed its checks; absent for an unknown sender.
  Ref<ChatBubble> AddEntry(const std::string& senderID, bool emoji);
  void Float(ChatBubble& bubble, float seconds);
  Routine Scroll();
  Routine ConvertAndSetText(Ref<Text> text, std::string raw, bool isBubble);
  Routine FloatRoutine(Ref<ChatBubble> bubble, Vec2 home, float seconds);
  Routine ReopenEmojiGate();

  int messageCount_ = 0;
  RoutineHandle textFloat_, emojiFloat_;
};

/// The number in an emoji button's name "Emojis_N"; none for another name.
std::optional<int> EmojiNumber(std::string_view buttonName);

}  // namespace tavix
