// The garage panel of the main menu: cars, adjust and colour tabs, the bill and their pop-ups.
#pragma once

#include <functional>

#include "content/kit/kit.h"

namespace tavix {
class CarImpoundedPanel;
class Button;
class Garage;
class GaragePanel;
class PurchaseBill;
struct PresetControls;
}  // namespace tavix

namespace tavix::content {

GaragePanel& BuildGaragePanel(const ui::Parent& screen, Garage& garage);
/// Over the start panel and the garage both.
CarImpoundedPanel& BuildImpoundPanel(const ui::Parent& screen);

/// The bill's card in the bottom right of `root`, hidden, at the garage's prices; `bind` wires its discard and pay
/// buttons. The test drive bills with it too.
/// A preset list at the foot of `card`: its title, the save button and `listHeight` of rows.
void BuildPresetList(const ui::Stack& card, PresetControls& presets, float listHeight);
/// The window that names a preset and the question before one is deleted, over `screen`, hidden.
void BuildPresetDialogs(const ui::Parent& screen, Component& owner, PresetControls& presets);

PurchaseBill& BuildBillCard(const ui::Box& root,
                            const std::function<void(tavix::Button& discard, tavix::Button& pay)>& bind);

}  // namespace tavix::content
