/*
 * Carries typed lines between the players of a room and lists them in a sliding panel. Send masks
 * the input and calls Recieve across the room; Recieve matches the line to a player, makes an item
 * for it and hands the text to SetMessageText, which shapes it once its width is known. The panel
 * has two independent slide controls: Slide works with `shown`, and Show with `showen`.
 */
#include "game/multiplayer/social/waiting_room_chat.h"

#include "game/multiplayer/match_making.h"
#include "game/multiplayer/profanity_filter.h"
#include "game/playscene/game_manager.h"
#include "game/racing/drag/race_place.h"
#include "game/shell/language/translation.h"
#include "platform/arabic.h"
#include "platform/log.h"
#include "platform/rooms.h"
#include "platform/tween.h"
#include "platform/utf8.h"
#include "platform/widgets.h"

namespace tavix {

Color SenderColor(int playerNumber) {
  if (playerNumber < 1) return {0.5f, 0.5f, 0.5f, 1};
  // Player numbers start at 1 and ColorOf counts from 0, so player 1 takes ColorOf(0).
  return RacePlace::ColorOf(playerNumber - 1).WithAlpha(0.588f);
}

bool ReadsLeftToRight(const std::string& text) {
  int leftToRight = 0, others = 0;
  for (const char32_t letter : Utf8::Decode(text)) (Arabic::IsLeftToRight(letter) ? leftToRight : others)++;
  // A tie goes to left to right, and so does an empty text, where both counts are 0.
  return leftToRight >= others;
}

namespace {
std::string Shaped(const std::string& text, const Text& element) {
  // One direction is chosen for the whole text by majority, so a mostly Arabic line with one Latin
  // word is still laid out right to left.
  return Arabic::ToDisplayWrapped(text, element, Digits::Context,
                                  ReadsLeftToRight(text) ? Direction::LeftToRight : Direction::RightToLeft);
}
}  // namespace

void Chat::OnWake() { Instance = *this; }

void Chat::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Chat::OnStart() {
  showen = false;
  if (inputText) {
    inputText->onChanged.Subscribe(this, [this](const std::string& value) {
      if (inputDisplayText) inputDisplayText->text = Shaped(value, *inputDisplayText);
    });
    inputText->onSubmit.Subscribe(this, [this](const std::string&) { Send(); });
  }
}

void Chat::OnUpdate() {
  // Only a room has anyone to talk to.
  const float scale = Rooms::InRoom() ? 1.f : 0.f;
  if (Panel().LocalScale().x != scale) Panel().SetLocalScale(Vec3(scale));
}

void Chat::Slide(bool show) {
  // The state changes before the animation runs, so a toggle halfway through turns the panel
  // around.
  shown = show;
  const bool mirrored = mirrorsInArabic && IsArabic();
  if (arrow)
    Animate(LocalRotationOf(*arrow))
        .To(AngleAxis(show ? 180.f : 0.f, Axis::Forward), 0.5f)
        .After(0.4f)
        .With(Ease::OutElastic);
  if (const Ref<UiRect> rect = Panel().Find<UiRect>()) {
    // Shown and hidden are x -400 and 400; mirroring swaps the signs to 400 and -400.
    Animate(rect->position.x).To((mirrored ? -1.f : 1.f) * (show ? ShownX : HiddenX), 0.5f).With(Ease::OutExpo);
  }
}

void Chat::ShowChat() { Slide(true); }
void Chat::HideChat() { Slide(false); }
void Chat::ToggleChat() { Slide(!shown); }

void Chat::Show() {
  showen = !showen;
  const bool mirrored = mirrorsInArabic && IsArabic();
  Node& slid = Panel();
  const Vec3 from = slid.LocalPosition();
  // Brought back, the panel rests at local x 0; tucked away, it goes to -253, or 253 when
  // mirrored. Its y and z are kept.
  const float to = showen ? 0.f : (mirrored ? -TuckedX : TuckedX);
  Animate(LocalPositionOf(slid)).To(Vec3(to, from.y, from.z), 0.2f);
  if (arrow) {
    Animate(LocalRotationOf(*arrow))
        .To(AngleAxis(showen ? 0.f : 180.f, Axis::Forward), 0.3f)
        .After(0.2f)
        .With(Ease::InOutElastic);
  }
}

void Chat::Send() {
  if (!inputText || inputText->Value().empty()) return;
  if (const Ref<NetworkView> view = View()) {
    // The line is not added to the list here; it appears through Recieve. The method name and the
    // argument order must match the binding in OnRemoteCall.
    view->Call("Recieve", To::All, ProfanityFilter::ReplaceProfanity(inputText->Value()), GameManager::playerIndex);
  }
  inputText->SetValue("");
}

void Chat::OnRemoteCall(RemoteCall& call) { call.Bind("Recieve", From::Anyone, this, &Chat::Recieve); }

void Chat::Recieve(const Sender& sender, std::string message, int senderID) {
  const RoomPlayer* writer = nullptr;
  for (const RoomPlayer& player : Rooms::Players()) {
    // The number in the call is matched against the "i" property of the players now in the room,
    // so a line whose writer has already left finds nobody.
    if (player.properties["i"].As<int>() == senderID) {
      writer = &player;
      break;
    }
  }
  if (!writer) {
    Log::Warning("Message from unknown player");
    return;
  }
  // A line that names another player's number than its writer's is dropped.
  if (!sender.userId.empty() && writer->userId != sender.userId) return;
  // No longer than a player can type.
  message = Utf8::First(message, LongestChatLine);
  if (!chatItem || !scrollContent) return;
  const Ref<Node> made = chatItem.Create(scrollContent);
  if (!made) return;
  const Ref<ChatMessage> line = made->Find<ChatMessage>();
  if (scrollRect) scrollRect->SetVerticalPosition(0);
  if (!line) return;
  if (line->color) line->color->color = SenderColor(senderID);
  if (!line->message) return;
  line->message->text.clear();
  // An active panel can wait for its layout in a routine; otherwise the text is shaped at once
  // with whatever size the element has.
  if (node.IsActive()) {
    StartRoutine(SetMessageText(line, std::move(message)));
  } else {
    line->message->text = Shaped(message, *line->message);
  }
}

Routine Chat::SetMessageText(Ref<ChatMessage> line, std::string text) {
  // Wrapping needs the element's width, which is 0 until layout has run. The line may be destroyed
  // during the wait, by Clear for instance, so that ends the wait too and is checked again after
  // it.
  co_await Until([line] { return !line || !line->message || line->message->node.Get<UiRect>().Size().x > 0; });
  if (!line || !line->message) co_return;
  line->message->text = Shaped(text, *line->message);
  // Scrolled once more, because the wrapped text can make the line taller than it was when Recieve
  // scrolled.
  if (scrollRect) scrollRect->SetVerticalPosition(0);
}

void Chat::Clear() {
  if (!scrollContent) return;
  while (scrollContent->ChildCount() > 0) {
    Node& line = scrollContent->Child(0);
    // Detaching lowers ChildCount at once. The loop's end depends on that, whenever the node
    // itself is destroyed.
    line.SetParent(nullptr, Keep::LocalPose);
    line.Destroy();
    if (inputText) inputText->SetValue("");
    if (inputDisplayText) inputDisplayText->text.clear();
  }
}

}  // namespace tavix
