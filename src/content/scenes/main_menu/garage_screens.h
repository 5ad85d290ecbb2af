// The garage panel of the main menu: cars, adjust and colour tabs, the bill and their pop-ups.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/kit/kit.h"

namespace tavix {
class CarImpoundedPanel;
class CarSideIndicator;
class Button;
class Garage;
class GaragePanel;
class PurchaseBill;
class TuningSlider;
class PartSelector;
struct PresetControls;
enum class Tuning;
}  // namespace tavix

namespace tavix::content {

GaragePanel& BuildGaragePanel(const ui::Parent& screen, Garage& garage);
/// Over the start panel and the garage both.
CarImpoundedPanel& BuildImpoundPanel(const ui::Parent& screen);

/// The bill's card in the bottom right of `root`, hidden, at the garage's prices; `bind` wires its discard and pay
/// buttons. The test drive bills with it too.
/// Makes `side` step between the axles that the tuning edits, naming the one chosen.
CarSideIndicator& AddSideIndicator(const ui::Stepper& side);
/// The handling sliders under `list`, `sliderWidth` wide, with their captions, added to `sliders` in order.
void AddHandlingControls(const ui::Stack& list, float sliderWidth, std::vector<Ref<TuningSlider>>& sliders);
/// The wheels' controls under `list`: each part is chosen a step at a time with two arrows, the sizes slide.
void AddWheelControls(const ui::Stack& list, float sliderWidth, std::vector<Ref<TuningSlider>>& sliders,
                      std::vector<Ref<PartSelector>>& parts);
/// A preset list at the foot of `card`: its title, the save button and `listHeight` of rows.
void BuildPresetList(const ui::Stack& card, PresetControls& presets, float listHeight);
/// The window that names a preset and the question before one is deleted, over `screen`, hidden.
void BuildPresetDialogs(const ui::Parent& screen, Component& owner, PresetControls& presets);

PurchaseBill& BuildBillCard(const ui::Box& root,
                            const std::function<void(tavix::Button& discard, tavix::Button& pay)>& bind);

}  // namespace tavix::content
