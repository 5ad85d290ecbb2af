// The garage panel of the main menu: cars, adjust and colour tabs, the bill and their pop-ups.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class Garage;
class GaragePanel;
}  // namespace tavix

namespace tavix::content {

GaragePanel& BuildGaragePanel(const ui::Parent& screen, Garage& garage);

}  // namespace tavix::content
