// The one modal message box. It lives with its scene and is made from the resource "NoteMessage" when needed.
#pragma once

#include <deque>
#include <string>

#include "game/shell/callbacks.h"
#include "platform/node.h"

namespace tavix {

class Button;
class Text;

class NoteMessage : public Component {
 public:
  Ref<Button> button;
  Ref<Text> titleText, messageText, message2Text;

  /// Takes texts ready for display. While a box is up the note waits its turn; `callback` runs when OK is pressed.
  static void ShowMessage(std::string title, std::string message, std::string message2 = {}, Callback callback = {});
  /// Closes the box and shows the next note, if one waits.
  static void HideMessage();
  static bool IsShowing() { return instance_ && instance_->node.IsActive(); }

 private:
  struct Note {
    std::string title, message, message2;
    Callback callback;
  };

  static void Show(Note note);
  void Acknowledge();

  static inline Ref<NoteMessage> instance_;
  static inline std::deque<Note> notes_;  ///< Outlives the scene.
  Callback callback_;
};

}  // namespace tavix
