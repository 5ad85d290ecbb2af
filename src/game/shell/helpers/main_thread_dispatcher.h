// Work put off until the next drain: once a frame, on the main thread, in the order it was queued. What is queued
// during a drain runs in that drain; an action that throws ends it, and the rest wait for the next frame.
#pragma once

#include "game/shell/callbacks.h"
#include "platform/node.h"

namespace tavix {

class MainThreadDispatcher : public Component {
 public:
  /// Makes sure that the queue is drained. Call it on the main thread before another thread can enqueue.
  static void Init();
  /// Safe on any thread, for a callback that was made on the main one.
  static void Enqueue(Callback action);

 private:
  void OnUpdate() override;
};

}  // namespace tavix
