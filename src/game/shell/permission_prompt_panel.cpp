/*
 * Mirrors the pending question of PermissionPrompt on screen: the buttons send their answer there,
 * and each update polls it to show or hide the panel.
 */
#include "game/shell/permission_prompt_panel.h"

#include "game/shell/helpers/whole_run.h"
#include "platform/device.h"
#include "platform/ui/text.h"
#include "platform/widgets.h"

namespace tavix {

void PermissionPromptPanel::OnWake() {
  if (!LiveForWholeRun(*this, Instance)) return;
  if (allow) allow->onClick.Subscribe(this, [] { PermissionPrompt::Answer(true); });
  if (refuse) refuse->onClick.Subscribe(this, [] { PermissionPrompt::Answer(false); });
  if (panel) panel->SetActive(false);
}

void PermissionPromptPanel::OnUpdate() {
  if (!panel) return;
  const std::optional<Permission> asking = PermissionPrompt::Asking();
  if (panel->IsActiveSelf() != asking.has_value()) panel->SetActive(asking.has_value());
  // With nothing asked, the empty optional equals no permission, so the ordinary question is the
  // one left active inside the hidden panel.
  const bool tracking = asking == Permission::AppTransparency;
  if (question && trackingQuestion && trackingQuestion->node.IsActiveSelf() != tracking) {
    trackingQuestion->node.SetActive(tracking);
    question->node.SetActive(!tracking);
  }
}

}  // namespace tavix
