/*
 * Shows notes one at a time in a single shared box, and queues those that come while it is up.
 * Acknowledging a note hides it, shows the next in order of arrival and then runs the callback of
 * the note just closed.
 */
#include "game/shell/note_message.h"

#include "game/shell/in_main_menu.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"

namespace tavix {

void NoteMessage::ShowMessage(std::string title, std::string message, std::string message2, Callback callback) {
  Note note{std::move(title), std::move(message), std::move(message2), std::move(callback)};
  if (IsShowing()) {
    notes_.push_back(std::move(note));
  } else {
    Show(std::move(note));
  }
}

// Closes the note without running its callback; only Acknowledge does that.
void NoteMessage::HideMessage() {
  if (!IsShowing()) return;
  ClickInMainMenu();
  instance_->node.SetActive(false);
  if (notes_.empty()) return;
  Note next = std::move(notes_.front());
  notes_.pop_front();
  Show(std::move(next));
}

void NoteMessage::Show(Note note) {
  // The box is created on first use and then kept, so its button is subscribed just once.
  if (!instance_) {
    instance_ = Resources::LoadTemplate("NoteMessage").Create()->FindInChildren<NoteMessage>(Search::All);
    instance_->button->onClick.Subscribe(instance_, &NoteMessage::Acknowledge);
  }
  NoteMessage& box = *instance_;
  box.titleText->node.SetActive(!note.title.empty());  // A connection lost has no title, only its message.
  box.titleText->text = std::move(note.title);
  box.messageText->text = std::move(note.message);
  box.message2Text->node.SetActive(!note.message2.empty());  // An empty line would still take its room.
  box.message2Text->text = std::move(note.message2);
  box.callback_ = std::move(note.callback);
  box.node.SetActive(true);
}

void NoteMessage::Acknowledge() {
  // Taken out first, because HideMessage may show the next note, which overwrites callback_. A
  // message that the callback itself asks for then queues behind those already waiting.
  const Callback callback = std::exchange(callback_, {});
  HideMessage();
  ClickInMainMenu();
  callback();
}

}  // namespace tavix
