// Can the backend be reached right now? Whoever asks while an echo is under way shares its answer.
#pragma once

#include <optional>

#include "game/shell/callbacks.h"
#include "platform/node.h"

namespace tavix {

class ConnectivityTest : public Component {
 public:
  /// Lives for the whole run. The first question makes one if no scene has.
  static inline Ref<ConnectivityTest> Instance;

  /// Answers once, never inside the call, and within 10 s.
  static void CheckInternetConnection(BoolCallback callback);

 private:
  void OnWake() override;

  void Serve(BoolCallback callback);
  void Answer(bool reachable);

  std::optional<Object> ping_;  ///< Owns the echo under way, so that a late one is dropped.
  Event<bool> callbacks_;
};

}  // namespace tavix
