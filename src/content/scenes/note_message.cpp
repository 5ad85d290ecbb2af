// The message box, made in whichever scene needs it. It lies above the loading overlay.
#include "game/shell/note_message.h"

#include "content/kit/kit.h"
#include "content/scenes/scenes.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr int BoxOrder = 200;

void BuildNoteMessage(Node& root) {
  const auto canvas = ui::Screen(root, "canvas", BoxOrder);
  const DialogCard dialog = Dialog(canvas, "dialog", {});
  NoteMessage& box = dialog.root.Add<NoteMessage>();
  box.titleText = dialog.title;
  box.messageText = dialog.Paragraph("messageText", {}, Body).Aligned(Align::Center).widget;
  // The game's own messages colour their amounts.
  box.messageText->style.markup = true;
  box.message2Text = dialog.Paragraph("message2Text", {}, Body.In(Theme::QuietText)).Aligned(Align::Center).widget;
  // Its one button is both the main action and the way back: Enter and Escape press it.
  box.button =
      dialog.Button("button", {"OK", "حسناً"}, Primary).Width(0).WithKey(Key::Enter).WithHiddenKey(Key::Escape).widget;
}

}  // namespace

void RegisterNoteMessage() { Resources::RegisterTemplate("NoteMessage", BuildNoteMessage); }

}  // namespace tavix::content
