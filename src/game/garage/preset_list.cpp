/*
 * Wires a preset list's buttons to the callbacks of whoever shows it. Opening a window registers
 * its hiding as a back action, and finishing in it goes through BackManager too, so button and
 * back key close it the same way.
 */
#include "game/garage/preset_list.h"

#include <utility>

#include "game/shell/back_manager.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/records/car_save_data.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace tavix {
namespace {

void Hide(const Ref<Node>& node) {
  if (node) node->SetActive(false);
}

}  // namespace

void PresetControls::BindSave(Component& owner, std::function<void(const std::string&)> save) const {
  if (saveNewPresetButton) {
    // The window is copied into the handler, which so does not depend on this struct staying
    // alive.
    saveNewPresetButton->onClick.Subscribe(owner, [&owner, window = saveNewPresetWindow] {
      if (!window) return;
      window->SetActive(true);
      BackManager::RegisterBack({&owner, [window] { Hide(window); }});
    });
  }
  if (savePresetButton) {
    savePresetButton->onClick.Subscribe(
        owner, [input = presetNameInput, window = saveNewPresetWindow, save = std::move(save)] {
          // Without a name field an empty name is handed on.
          save(input ? input->Value() : std::string());
          if (input) input->SetValue({});
          // Asked for only while the window shows; otherwise Back would be spent on another
          // screen's action.
          if (window && window->IsActiveSelf()) BackManager::Back();
        });
    // Return in the name saves, as the box's main action; the field holds the keys while it is typed in.
    if (presetNameInput) {
      presetNameInput->onSubmit.Subscribe(owner, [button = savePresetButton](const std::string&) {
        if (button && button->IsInteractable()) button->onClick.Raise();
      });
    }
  }
}

void PresetControls::ShowRows(Component& owner, const std::vector<WaznyehPreset>& presets,
                              std::function<void(int)> load, std::function<void(int)> remove) const {
  if (!presetsParent) return;
  // The old rows go at once, so a repeated call replaces the list instead of adding to it.
  for (const Ref<Node>& child : presetsParent->Children()) child->DestroyNow();
  for (int index = 0; index < static_cast<int>(presets.size()); ++index) {
    const Ref<Node> made = presetRowTemplate.Create(presetsParent);
    if (!made) return;
    const Ref<PresetObject> row = made->Find<PresetObject>();
    if (!row) continue;
    if (row->Name) row->Name->text = StringExtension::FixRtlLetters(presets[index].Name);
    if (row->button) {
      row->button->onClick.Clear();
      // The row keeps its position, not the preset, so the rows must be built again whenever the
      // list changes.
      row->button->onClick.Subscribe(owner, [load, index] { load(index); });
    }
    if (row->removeButton) {
      row->removeButton->onClick.Clear();
      row->removeButton->onClick.Subscribe(
          owner, [&owner, remove, index, confirm = removeButton, window = removePresetWindow] {
            if (!window) return;
            if (confirm) {
              // All rows share one confirm button. Without the clearing, a yes would also delete
              // the presets asked about earlier.
              confirm->onClick.Clear();
              confirm->onClick.Subscribe(owner, [remove, index, window] {
                remove(index);
                if (window && window->IsActiveSelf()) BackManager::Back();
              });
            }
            window->SetActive(true);
            BackManager::RegisterBack({&owner, [window] { Hide(window); }});
          });
    }
  }
}

}  // namespace tavix
