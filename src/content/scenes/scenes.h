// The game's scenes, each entered into the engine's registry by name.
#pragma once

namespace tavix::content {

void RegisterMainMenu();
/// The neon proving ground.
void RegisterTestDrive();
/// The message box's template.
void RegisterNoteMessage();

}  // namespace tavix::content
