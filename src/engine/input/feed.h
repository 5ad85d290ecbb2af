// Where input comes from: SDL's event queue, or a script that stands in for the player.
#pragma once

#include <string>

#include "engine/scene/loop.h"
#include "platform/input.h"

namespace tavix::engine {

/// Queues what the devices report, and shows it to Input at the start of the next frame. Add it to the loop first.
class InputFeed : public System {
 public:
  InputFeed();

  void MovePointer(Vec2 position);
  void PressPointer(bool down);
  void TurnWheel(float notches);
  void PressKey(Key key, bool down);
  void TypeText(std::string text);

  void ReadInput() override;
};

}  // namespace tavix::engine
