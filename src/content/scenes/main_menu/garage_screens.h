// The garage panel of the main menu: cars, adjust and colour tabs, the bill and their pop-ups.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class CarImpoundedPanel;
class Garage;
class GaragePanel;
}  // namespace tavix

namespace tavix::content {

GaragePanel& BuildGaragePanel(const ui::Parent& screen, Garage& garage);
/// Over the start panel and the garage both.
CarImpoundedPanel& BuildImpoundPanel(const ui::Parent& screen);

}  // namespace tavix::content
