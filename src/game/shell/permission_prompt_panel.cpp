#include "game/shell/permission_prompt_panel.h"

#include "game/shell/helpers/whole_run.h"
#include "platform/device.h"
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
  const bool asking = PermissionPrompt::Asking().has_value();
  if (panel->IsActiveSelf() != asking) panel->SetActive(asking);
}

}  // namespace tavix
