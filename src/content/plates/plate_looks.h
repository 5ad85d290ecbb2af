// The fifteen plates as they look: artwork painted from each country's colours and bands, and where its fields sit.
#pragma once

#include "game/plates/plate_rules.h"
#include "platform/node.h"

namespace tavix::content {

/// Registers "Licenses/<country>" for each country: a read-only plate, as cars, tags and lists show it.
void RegisterPlates();
/// Its size in canvas units.
Vec2 PlateSize(plates::Country country);
/// A plate to type into, for the shop.
void BuildPlate(Node& root, plates::Country country, bool editable);

}  // namespace tavix::content
