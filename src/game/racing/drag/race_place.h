// The place marker over a drag car's roof, in its slot's colour, and the finish arch's bobbing sign.
#pragma once

#include <array>
#include <vector>

#include "platform/color.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

class Networked_DRCar;

class RacePlace : public Component {
 public:
  /// By slot: white, red, cyan, yellow.
  static const std::array<Color, 4> colors;
  /// The slot's colour; a slot outside the four wraps round them.
  static Color ColorOf(int slot);

  Ref<Text> text;
  std::vector<Ref<Image>> bgSprites;
  bool finished = false;

  Ref<Networked_DRCar> ownerCar() const { return owner_; }
  int Place() const { return place_; }
  void SetPlace(int place);
  void Setup(Networked_DRCar& car);
  /// A lane-race car's marker, tinted by the car's slot.
  void Setup(int slot);

 private:
  void Fade(float end, float seconds, float delay);
  void OnLateUpdate() override;  // Turns the sign to the camera.

  Ref<Networked_DRCar> owner_;
  int place_ = 0;
};

class FinishLine : public Component {
 public:
  Ref<Node> finishPop;
  float offset = 7;

  void Move(bool up);

 private:
  void OnStart() override;
};

}  // namespace tavix
