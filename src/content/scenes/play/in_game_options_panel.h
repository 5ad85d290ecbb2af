// The play's own options: how loud it is and how the car is steered, over the drive.
#pragma once

namespace tavix {
class CarDashboard;
}  // namespace tavix

namespace tavix::ui {
class Parent;
}  // namespace tavix::ui

namespace tavix::content {

/// On the HUD's canvas, which holds the on-screen controls that the steering choice switches, with the button that
/// shows and hides it.
void BuildInGameOptions(const ui::Parent& screen, CarDashboard& hud);

}  // namespace tavix::content
