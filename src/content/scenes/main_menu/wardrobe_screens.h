// The garage's drivers: the wardrobe cabinet on the stand, the two drivers inside it with their head items and
// outfits, and the drivers' tab that steps between them and dresses them.
#pragma once

#include "content/kit/kit.h"

namespace tavix {
class Garage;
}

namespace tavix::content {

/// The outfit pictures of every driver, as resources.
void RegisterOutfits();
/// "CharacterPictures/NAME" and "CharacterPictures/Cropped/NAME": each character's full picture and its avatar.
void RegisterCharacterPictures();

/// Fills the garage's drivers tab `card`, and puts the wardrobe and the drivers beside the stand of `garage`.
void BuildWardrobeTab(const ui::Stack& card, Garage& garage);

}  // namespace tavix::content
