// The message box's resource, for a test whose scene has none: a bare box whose texts and OK the test can reach.
#pragma once

#include "game/shell/note_message.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {

/// `box` is the one that is showing once a note has been shown.
inline void RegisterNoteBox(Ref<NoteMessage>& box) {
  Resources::RegisterTemplate("NoteMessage", [&box](Node& node) {
    box = node.Add<NoteMessage>();
    box->button = node.AddChild("ok").Add<Button>();
    for (auto* text : {&box->titleText, &box->messageText, &box->message2Text}) {
      *text = node.AddChild("text").Add<Text>();
    }
  });
}

}  // namespace tavix
