// The list of saved handling presets that the garage and the test drive both show: a row for each, the window that
// saves the handling under a name, and the question before one is deleted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/node.h"

namespace tavix {

class Button;
class Text;
class TextField;
struct WaznyehPreset;

/// One preset's row: its name loads it, its cross deletes it.
class PresetObject : public Component {
 public:
  Ref<Button> button, removeButton;
  Ref<Text> Name;
};

/// A preset list's widgets, as a scene sets them: one row per preset, the window that saves the handling under a
/// name, and the question before one is deleted.
struct PresetControls {
  Template presetRowTemplate;
  Ref<Node> presetsParent;
  Ref<Button> saveNewPresetButton, savePresetButton, removeButton;
  Ref<Node> saveNewPresetWindow, removePresetWindow;
  Ref<TextField> presetNameInput;

  /// The save button opens the window, whose own save hands the typed name to `save` and closes it.
  void BindSave(Component& owner, std::function<void(const std::string&)> save) const;
  /// One row per preset: its name calls `load`, its cross asks first and then calls `remove`.
  void ShowRows(Component& owner, const std::vector<WaznyehPreset>& presets, std::function<void(int)> load,
                std::function<void(int)> remove) const;
};

}  // namespace tavix
