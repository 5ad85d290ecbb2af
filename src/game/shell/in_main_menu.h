// For furniture that every scene shares, but that behaves differently in the main menu.
#pragma once

namespace tavix {

inline constexpr char MainMenuScene[] = "MainMenu";

bool InMainMenu();
/// The menu's click sound. Elsewhere, nothing.
void ClickInMainMenu();

}  // namespace tavix
