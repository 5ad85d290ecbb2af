// Turns each frame's touches and keys into the controls' events. A frame without any costs next to nothing.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/ui/survey.h"
#include "platform/ui/text_field.h"

namespace tavix::engine {

class Dispatcher {
 public:
  Dispatcher();
  ~Dispatcher();

  void Run();

  /// Ends every press and hover of a control that has stopped running.
  static void Forget(Control& control);
  static Ref<TextField> Focus();
  /// Whether a key went down this frame on a control bound to it.
  static bool TookKey(Key key);
  static void SetFocus(Ref<TextField> field);

 private:
  using Controls = std::vector<Ref<Control>>;

  /// One finger, from its landing to its lifting.
  struct Finger {
    Pointer pointer;
    Ref<Node> target;
    Controls pressed;
    Ref<DragArea> dragged;
    bool strayed = false;  ///< It has moved too far for a tap.
  };
  struct KeyHold {
    Ref<Control> control;
    Key key;
    Pointer pointer;
  };

  static void Press(const Ref<Control>& control, const Pointer& pointer);
  static void Release(const Ref<Control>& control, const Pointer& pointer);
  static void Click(const Ref<Control>& control);

  void Land(const Touch& touch);
  void Move(Finger& finger, const Touch& touch);
  void BeginDrag(Finger& finger);
  void Lift(Finger& finger, bool mayClick);
  void Hover();
  void TurnWheel();
  void ReleaseKeys();
  void PressKeys();
  void TypeInFocus();
  /// Clicks the topmost usable control that answers `key`, as if the key had reached it.
  void ClickKeyed(Key key);
  void FocusNextField();

  std::map<int, Finger> fingers_;
  std::vector<KeyHold> keyHolds_;
  std::vector<Key> keysTaken_;
  Controls hovered_;
  Vec2 hoverPoint_ = Input::Pointer();
  Ref<TextField> focus_;
};

}  // namespace tavix::engine
