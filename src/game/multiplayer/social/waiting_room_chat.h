// The waiting room's chat, while the players of a drag-race or King room wait for the start: a side panel that
// slides in and out, a list of lines each marked with the colour of its sender's player number, and an input. Lines
// are masked where they are written and go to everyone in the room.
#pragma once

#include <string>

#include "platform/color.h"
#include "platform/network_view.h"

namespace tavix {

class Image;
class ScrollView;
class Text;
class TextField;

/// One line: its text and its sender's colour mark.
class ChatMessage : public Component {
 public:
  Ref<Text> message;
  Ref<Image> color;
};

/// Player n's mark, the same colours as the cars on the strip: four colours in turn from player 1; grey for none.
Color SenderColor(int playerNumber);
/// Whether a line reads left to right: at least as many left-to-right letters as others.
bool ReadsLeftToRight(const std::string& text);

class Chat : public Networked {
 public:
  static inline Ref<Chat> Instance;
  static constexpr float ShownX = -400, HiddenX = 400;
  /// Where the second slide control tucks the panel away, by its local x.
  static constexpr float TuckedX = -253;

  Template chatItem;
  Ref<Node> scrollContent;
  Ref<Node> arrow;
  Ref<ScrollView> scrollRect;
  bool shown = false;
  /// The state of the second slide control, apart from `shown`.
  bool showen = false;
  Ref<Text> inputDisplayText;
  Ref<TextField> inputText;
  /// The panel that slides; this component's own node when unset.
  Ref<Node> panel;
  /// The panel hangs from the left edge in Arabic, where the reading ends, and slides from there.
  bool mirrorsInArabic = false;

  void ToggleChat();
  void ShowChat();
  void HideChat();
  /// The second slide control: tucks the panel away to the side, or brings it back to its place.
  void Show();
  void Send();
  void Clear();

 protected:
  void OnRemoteCall(RemoteCall& call) override;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void Recieve(const Sender& sender, std::string message, int senderID);
  void Slide(bool show);
  Routine SetMessageText(Ref<ChatMessage> line, std::string text);
  Node& Panel() { return panel ? *panel : node; }
};

}  // namespace tavix
