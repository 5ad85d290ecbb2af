/*
 * Runs the chat from the button press to the bubble on the screen. OnStart checks the parts, parks
 * the floating bubbles and subscribes the buttons; Send and SendEmoji then make remote calls, and
 * nothing is shown until these come back through Recieve and RecieveEmoji, for the writer's own
 * messages too. Both handlers add an entry to the list through AddEntry and, for another player's
 * message while the panel is closed, start FloatRoutine. Whether the panel node is active decides
 * between counting a message as unread and treating it as seen, while isHiding keeps opening and
 * closing from overlapping.
 */
#include "game/multiplayer/social/in_game_chat.h"

#include <charconv>

#include "game/multiplayer/profanity_filter.h"
#include "game/multiplayer/social/in_game_match_making.h"
#include "game/shell/language/string_extension.h"
#include "game/store/ad_service.h"
#include "platform/arabic.h"
#include "platform/log.h"
#include "platform/rooms.h"
#include "platform/tween.h"
#include "platform/utf8.h"
#include "platform/widgets.h"

namespace tavix {

// Reads what stands between the first and the second underscore: "Emojis_12" and "Emojis_12_b"
// both give 12, while "Emojis", "Emojis_" and "Emojis_3x" give none, because the whole part must
// be a number that fits an int.
std::optional<int> EmojiNumber(std::string_view buttonName) {
  const auto first = buttonName.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view digits = buttonName.substr(first + 1);
  digits = digits.substr(0, digits.find('_'));
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return number;
}

namespace {
/// The picture on an emoji button: its first image that shows a sprite, the button's face itself or one inside it.
Ref<Image> EmojiPicture(Node& button) {
  // A face without a sprite does not end the search: it goes on depth first through the children,
  // in their order.
  if (const Ref<Image> face = button.Find<Image>(); face && face->sprite) return face;
  for (int i = 0; i < button.ChildCount(); ++i) {
    if (const Ref<Image> inner = EmojiPicture(button.Child(i))) return inner;
  }
  return nullptr;
}
}  // namespace

void InGameChat::SetMessageCount(int count) {
  // Stored before the check below, so the count stays right when there is no text to show it.
  messageCount_ = count;
  if (!CounterText) return;
  if (const Ref<Node> badge = CounterText->node.Parent()) badge->SetActive(count > 0);
  CounterText->text = std::to_string(count);
}

// Stays true through the 0.3 s closing animation, because HideChat deactivates the panel only when
// that ends.
bool InGameChat::isOpened() const { return ChatPanel && ChatPanel->node.IsActiveSelf(); }

void InGameChat::OnStart() {
  if (!Rooms::InRoom()) {
    SelfDestruct(1);
    return;
  }
  // The rest of the class uses several of these without another check, so the chat goes away as a
  // whole when one is absent. The HUD panel, counter, bubbles and emoji row are optional and
  // checked where they are used.
  if (!ChatButton || !ChatPanel || !SendButton || !CloseButton || !MessagesParent || !MessageInput) {
    Log::Error("The chat misses a part of its panel");
    SelfDestruct(1);
    return;
  }
  // The homes must be read before the loop below moves the bubbles away from them.
  if (gameplayTextBubble) {
    const Ref<UiRect> home = gameplayTextBubble->node.Find<UiRect>();
    if (home) gameplayBubblePosition = home->position;
  }
  // Without an emoji bubble, or a rectangle on it, the text bubble's home stands in.
  gameplayEmojiBubblePosition = gameplayBubblePosition;
  if (gameplayEmojiBubble) {
    const Ref<UiRect> home = gameplayEmojiBubble->node.Find<UiRect>();
    if (home) gameplayEmojiBubblePosition = home->position;
  }
  for (const Ref<ChatBubble>& bubble : {gameplayTextBubble, gameplayEmojiBubble}) {
    if (!bubble) continue;
    const Vec2 home = bubble == gameplayEmojiBubble ? gameplayEmojiBubblePosition : gameplayBubblePosition;
    // Parks the bubble one BubbleTravel short of its home and transparent, where FloatRoutine
    // expects to start: a home at y 200 is parked at 150.
    if (const Ref<UiRect> rect = bubble->node.Find<UiRect>()) rect->position = home - Vec2(0, BubbleTravel);
    if (const Ref<CanvasGroup> group = bubble->node.Find<CanvasGroup>()) group->alpha = 0;
    bubble->node.SetActive(false);
  }
  SetMessageCount(0);
  // A panel that the scene left open is closed at once, without the animation, and the HUD is put
  // back to its full look.
  if (ChatPanel->node.IsActiveSelf()) {
    if (GamePlayPanel) {
      GamePlayPanel->node.SetActive(true);
      GamePlayPanel->alpha = 1;
      GamePlayPanel->node.SetLocalScale(Vec3(1));
    }
    ChatPanel->alpha = 0;
    ChatPanel->node.SetLocalScale(Vec3(1.3f));
    ChatPanel->node.SetActive(false);
  }
  // The banner goes and comes back whether or not the panel can move at that moment.
  ChatButton->onClick.Subscribe(this, [this] {
    if (MediationAdvertismentsBase::Instance) MediationAdvertismentsBase::Instance->HideBanner();
    OpenChat();
  });
  CloseButton->onClick.Subscribe(this, [this] {
    if (MediationAdvertismentsBase::Instance) MediationAdvertismentsBase::Instance->ShowBanner();
    HideChat();
  });
  SendButton->onClick.Subscribe(this, &InGameChat::Send);
  MessageInput->onSubmit.Subscribe(this, [this](const std::string&) { Send(); });
  if (emojiParent) {
    for (int i = 0; i < emojiParent->ChildCount(); ++i) {
      const Ref<Node> child = emojiParent->Child(i);
      const Ref<Button> button = child->Find<Button>();
      const std::optional<int> number = EmojiNumber(child->name);
      // The number is captured by value because the handler outlives this pass of the loop. A
      // child without a button or a number gets no handler.
      if (button && number) button->onClick.Subscribe(this, [this, index = *number] { SendEmoji(index); });
    }
  }
}

void InGameChat::SelfDestruct(int step) {
  // Any other step does nothing.
  if (step != 0 && step != 1) return;
  if (ChatButton) ChatButton->node.Destroy();
  if (ChatPanel) ChatPanel->node.Destroy();
  // The bubbles float over the HUD, outside the panel: they go with the chat.
  for (const Ref<ChatBubble>& bubble : {gameplayTextBubble, gameplayEmojiBubble}) {
    if (bubble) bubble->node.Destroy();
  }
  if (step == 1) Destroy();
}

void InGameChat::OpenChat() {
  // While the panel is closing, the end of HideChat's animation would deactivate a panel opened in
  // between, so the press is ignored.
  if (isHiding || !ChatPanel) return;
  if (GamePlayPanel) {
    Node& hud = GamePlayPanel->node;
    hud.SetLocalScale(Vec3(1));
    Animate(GamePlayPanel->alpha).To(0, 0.2f).With(Ease::InOutQuad);
    // The HUD is switched off when its shrinking ends, not at once, or its fade would not be seen.
    // The panel is captured as a reference and checked, since it may be gone by then.
    Animate(LocalScaleOf(hud)).To(Vec3(0.9f), 0.3f).With(Ease::InOutQuad).Then([panel = GamePlayPanel] {
      if (panel) panel->node.SetActive(false);
    });
  }
  ChatPanel->node.SetActive(true);
  ChatPanel->node.SetLocalScale(Vec3(1.1f));
  // The 0.2 s delay lets the HUD fade out before the panel fades in.
  Animate(LocalScaleOf(ChatPanel->node)).To(Vec3(1), 0.3f).After(0.2f).With(Ease::InOutQuad);
  Animate(ChatPanel->alpha).To(1, 0.2f).After(0.2f).With(Ease::InOutQuad);
  SetMessageCount(0);
}

void InGameChat::HideChat() {
  if (isHiding || !ChatPanel) return;
  // Set until the scale animation below ends, which also makes a second press on the close button
  // harmless.
  isHiding = true;
  ChatPanel->node.SetLocalScale(Vec3(1));
  Animate(ChatPanel->alpha).To(0, 0.2f).With(Ease::InOutQuad);
  Animate(LocalScaleOf(ChatPanel->node)).To(Vec3(1.1f), 0.3f).With(Ease::InOutQuad).Then([this] {
    if (ChatPanel) ChatPanel->node.SetActive(false);
    isHiding = false;
  });
  if (GamePlayPanel) {
    GamePlayPanel->node.SetActive(true);
    GamePlayPanel->node.SetLocalScale(Vec3(0.9f));
    Animate(LocalScaleOf(GamePlayPanel->node)).To(Vec3(1), 0.3f).After(0.2f).With(Ease::InOutQuad);
    Animate(GamePlayPanel->alpha).To(1, 0.2f).After(0.2f).With(Ease::InOutQuad);
  }
}

void InGameChat::Send() {
  if (!MessageInput || MessageInput->Value().empty()) return;
  if (const Ref<NetworkView> view = View()) {
    // The text is masked before it leaves this device. The user id goes along because Recieve
    // compares it with the caller and drops the line if they differ.
    view->Call("Recieve", To::AllViaServer, ProfanityFilter::ReplaceProfanity(MessageInput->Value()),
               Rooms::LocalPlayer().userId);
  }
  MessageInput->SetValue("");
}

void InGameChat::SendEmoji(int index) {
  // An emoji pressed within EmojiGateSeconds of the last one is dropped, not queued.
  if (!canSendEmoji) return;
  if (const Ref<NetworkView> view = View())
    view->Call("RecieveEmoji", To::AllViaServer, index, Rooms::LocalPlayer().userId);
  canSendEmoji = false;
  StartRoutine(ReopenEmojiGate());
}

Routine InGameChat::ReopenEmojiGate() {
  co_await Seconds(EmojiGateSeconds);
  canSendEmoji = true;
}

void InGameChat::OnRemoteCall(RemoteCall& call) {
  // The names must match the strings in Send and SendEmoji. Calls are taken from anyone, so the
  // handlers check the sender themselves.
  call.Bind("Recieve", From::Anyone, this, &InGameChat::Recieve);
  call.Bind("RecieveEmoji", From::Anyone, this, &InGameChat::RecieveEmoji);
}

Ref<ChatBubble> InGameChat::AddEntry(const std::string& senderID, bool emoji) {
  if (!isOpened()) SetMessageCount(messageCount_ + 1);
  const RoomPlayer* player = Rooms::FindPlayer(senderID);
  if (!player) {
    Log::Warning("Message from unknown player");
    return nullptr;
  }
  const bool own = senderID == Rooms::LocalPlayer().userId;
  const Template& look =
      own ? (emoji ? localEmojiObject : localMessageObject) : (emoji ? foreignEmojiObject : foreignMessageObject);
  if (!look) return nullptr;
  // At the cap the oldest entry leaves before the new one comes.
  while (MessagesParent->ChildCount() >= std::max(MaxMessagesDisplayed, 1)) {
    const Ref<Node> oldest = MessagesParent->Child(0);
    oldest->SetActive(false);
    // Detaching lowers the parent's child count, which the loop condition reads. At a cap of 50
    // with 50 entries, one leaves and the new one makes 50 again; a cap below 1 counts as 1.
    oldest->SetParent(nullptr, Keep::LocalPose);
    oldest->Destroy();
  }
  const Ref<Node> made = look.Create(MessagesParent);
  if (!made) return nullptr;
  const Ref<ChatBubble> entry = made->Find<ChatBubble>();
  // An own entry gets no name or colour set; for others, a sender without a slot keeps the
  // template's colour.
  if (!entry || own) return entry;
  if (entry->playerName) {
    if (InGameMatchMaking::Instance) {
      if (const ChatNameColors* slot = FindColorSlot(InGameMatchMaking::Instance->chatNameColors, senderID)) {
        entry->playerName->color = slot->color;
      }
    }
    entry->playerName->text = StringExtension::FixLetters(Arabic::ToDisplay(player->nickname));
  }
  return entry;
}

void InGameChat::Recieve(const Sender& sender, std::string message, std::string senderID) {
  // The name in the call must be the one who made it: nobody writes in another player's name.
  if (sender.userId != senderID) {
    Log::Warning("A chat line that names another sender is dropped");
    return;
  }
  // No longer than a player can type.
  message = Utf8::First(message, LongestChatLine);
  const Ref<ChatBubble> entry = AddEntry(senderID, false);
  if (!entry) return;
  const bool own = senderID == Rooms::LocalPlayer().userId;
  if (entry->message) StartRoutine(ConvertAndSetText(entry->message, message, true));
  // An own line leaves the bubble alone: it may still show another player's line under their name.
  if (!own && gameplayTextBubble && gameplayTextBubble->message) {
    // Done even while the panel is open, when the bubble does not float. False leaves out the
    // scrolling, which belongs to the list entry.
    StartRoutine(ConvertAndSetText(gameplayTextBubble->message, message, false));
    if (!isOpened()) {
      if (gameplayTextBubble->playerName && entry->playerName) {
        gameplayTextBubble->playerName->text = entry->playerName->text;
        gameplayTextBubble->playerName->color = entry->playerName->color;
      }
      // The earlier float must end first, or it would hide the new line on its own schedule: a
      // line at 0 s starts to fade at 3.3 s, even if another came at 3 s.
      textFloat_.Stop();
      textFloat_ = StartRoutine(FloatRoutine(gameplayTextBubble, gameplayBubblePosition, TextBubbleSeconds));
    }
  }
}

void InGameChat::RecieveEmoji(const Sender& sender, int emojiIndex, std::string senderID) {
  if (sender.userId != senderID) {
    Log::Warning("An emoji that names another sender is dropped");
    return;
  }
  const Ref<ChatBubble> entry = AddEntry(senderID, true);
  if (!entry) return;
  const bool own = senderID == Rooms::LocalPlayer().userId;
  // A number this game has no emoji for leaves the template's own picture.
  if (emojiParent) {
    // Builds the name that EmojiNumber took apart on the sending side.
    if (const Ref<Node> button = emojiParent->FindChild("Emojis_" + std::to_string(emojiIndex))) {
      if (const Ref<Image> picture = EmojiPicture(*button)) {
        if (entry->emoji) entry->emoji->sprite = picture->sprite;
        if (gameplayEmojiBubble && gameplayEmojiBubble->emoji) gameplayEmojiBubble->emoji->sprite = picture->sprite;
      }
    }
  }
  if (!own && !isOpened() && gameplayEmojiBubble) {
    if (gameplayEmojiBubble->playerName && entry->playerName) {
      gameplayEmojiBubble->playerName->text = entry->playerName->text;
      gameplayEmojiBubble->playerName->color = entry->playerName->color;
    }
    emojiFloat_.Stop();
    emojiFloat_ = StartRoutine(FloatRoutine(gameplayEmojiBubble, gameplayEmojiBubblePosition, EmojiBubbleSeconds));
  }
  // Text lines scroll at the end of ConvertAndSetText; an emoji has no text to convert and needs
  // its own call.
  StartRoutine(Scroll());
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when a reference to the caller's string would dangle.
Routine InGameChat::ConvertAndSetText(Ref<Text> text, std::string raw, bool isBubble) {
  // A player's own words: their digits stay as written, and until the next frame, when layout has given the line the
  // width that the wrapping needs, they stand as typed.
  text->asStored = true;
  text->text = raw;
  co_await NextFrame();
  // The entry may have been removed during the wait, for instance by the cap in AddEntry.
  if (!text) co_return;
  text->text = StringExtension::FixLetters(Arabic::ToDisplayWrapped(raw, *text));
  if (!isBubble) co_return;
  // Wrapping can change the height of the entry, so layout gets two more frames before the list is
  // scrolled.
  co_await NextFrame();
  co_await NextFrame();
  if (CharScrollRect) CharScrollRect->SetVerticalPosition(0);
}

Routine InGameChat::Scroll() {
  co_await NextFrame();
  if (CharScrollRect) CharScrollRect->SetVerticalPosition(0);
}

// A text bubble moves in for 0.3 s, stays for TextBubbleSeconds and starts to leave at 3.3 s, to
// be hidden at 3.6 s; an emoji bubble leaves at 1.8 s and is hidden at 2.1 s.
Routine InGameChat::FloatRoutine(Ref<ChatBubble> bubble, Vec2 home, float seconds) {
  Node& node = bubble->node;
  const Ref<UiRect> rect = node.Find<UiRect>();
  const Ref<CanvasGroup> group = node.Find<CanvasGroup>();
  if (!rect || !group) co_return;
  node.SetActive(true);
  Animate(group->alpha).To(1, 0.2f).With(Ease::OutSine);
  Animate(rect->position).To(home, 0.3f).With(Ease::OutSine);
  co_await Seconds(0.3f + seconds);
  // The bubble can be destroyed during either wait, by SelfDestruct for one, and the node
  // reference and rectangle are of use only while it exists.
  if (!bubble) co_return;
  Animate(group->alpha).To(0, 0.2f).With(Ease::InSine);
  Animate(rect->position).To(home + Vec2(0, BubbleTravel), 0.3f).With(Ease::InSine);
  co_await Seconds(0.3f);
  if (!bubble) co_return;
  node.SetActive(false);
  // Back to the parked place once hidden, so that the jump is not seen and the next float moves in
  // from the same side.
  rect->position = home - Vec2(0, BubbleTravel);
}

}  // namespace tavix
