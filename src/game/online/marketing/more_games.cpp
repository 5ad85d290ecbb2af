/*
 * Pairs each button with the page at the same index and hides a button whose page is empty.
 */
#include "game/online/marketing/more_games.h"

#include "platform/device.h"
#include "platform/settings.h"
#include "platform/ui/controls.h"

namespace tavix {

void MoreGames::OnWake() {
  std::vector<std::string> pages = Settings::Texts("marketing.more_games");
  // Pads a short list with empty strings, so pages[i] exists for every button.
  pages.resize(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    buttons[i]->node.SetActive(!pages[i].empty());
    buttons[i]->onClick.Subscribe(this, [page = pages[i]] { Device::OpenLink(page); });
  }
}

}  // namespace tavix
