/*
 * Shows one option as chosen or free by switching its title colour, button and two nodes together.
 */
#include "game/shell/settings/options_toggle.h"

#include "platform/ui/controls.h"

namespace tavix {

void OptionsToggle::Select() { Show(true); }

void OptionsToggle::Deselect() { Show(false); }

void OptionsToggle::Show(bool chosen) {
  if (changeTextColor && title) title->color = chosen ? onTextColor : offTextColor;
  // Looked up once and kept; an assigned button takes precedence.
  if (!selectionButton) selectionButton = Find<Button>();
  if (selectionButton) selectionButton->interactable = !chosen;
  if (on) on->SetActive(chosen);
  if (off) off->SetActive(!chosen);
}

}  // namespace tavix
