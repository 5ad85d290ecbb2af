/*
 * Keeps one panel per scene, creating it on first need and then only switching it on and off. Each
 * showing replaces the text, the dimming and the cancel callback of the one before.
 */
#include "game/shell/loading/loading.h"

#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace tavix {

Loading& Loading::Instance() {
  if (!instance_) {
    const Ref<Node> panel = Resources::LoadTemplate("Loading").Create();
    instance_ = panel->FindInChildren<Loading>(Search::All);
    panel->SetActive(false);
    if (instance_->cancelButton) {
      // Subscribed once: the handler reads `cancel_` when pressed, so it runs the latest callback.
      instance_->cancelButton->onClick.Subscribe(instance_, [panel = instance_] { panel->cancel_(); });
    }
  }
  return *instance_;
}

void Loading::ShowLoading(std::string t, Callback callback, float panelAlpha) {
  Loading& panel = Instance();
  panel.node.SetActive(true);
  // The default 104 gives an alpha of about 0.41.
  if (panel.dimming) panel.dimming->color.a = panelAlpha / 255;
  if (panel.cancelButton) panel.cancelButton->node.SetActive(static_cast<bool>(callback));
  panel.cancel_ = std::move(callback);
  if (panel.loadingText) panel.loadingText->text = std::move(t);
}

void Loading::HideLoading() {
  if (instance_) instance_->node.SetActive(false);
}

}  // namespace tavix
