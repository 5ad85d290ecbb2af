// The waiting panel, made in whichever scene needs it.
#include "content/kit/kit.h"
#include "content/scenes/startup/startup.h"
#include "game/shell/loading/loading.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

using namespace ui;

// Over the loading overlay at 100 and under the black fade at 150.
constexpr int PanelOrder = 120;

// The Loading component sits on the root, with the canvas as a child, and is handed the widgets as
// they are made. The message starts empty, so it has to be set for each wait.
void BuildWaitingPanel(Node& root) {
  const auto canvas = ui::Screen(root, "canvas", PanelOrder);
  Loading& panel = root.Add<Loading>();
  const auto dimming = canvas.Veil("dimming");
  panel.dimming = dimming.widget;
  const Stack card = dimming.Card("card", {}, 400).At(Middle).Aligned(Align::Center);
  card->spacing = 2 * Theme::Gap;
  card.Icon("spinner", "hourglass_top", 40, Theme::Accent);
  panel.loadingText = card.Paragraph("loadingText", {}, Strong).Aligned(Align::Center).widget;
  panel.cancelButton = card.Button("cancelButton", {"CANCEL", "إلغاء"}, Secondary).Width(0).widget;
}

}  // namespace

// The name is the key by which the panel is looked up, so it must match what the callers ask for.
void RegisterWaitingPanel() { Resources::RegisterTemplate("Loading", BuildWaitingPanel); }

}  // namespace tavix::content
