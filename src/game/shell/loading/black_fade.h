// A full-screen fade through black. One that starts in the main menu also starts the menu camera's intro and asks the
// server for its settings again.
#pragma once

#include <vector>

#include "game/shell/callbacks.h"
#include "platform/node.h"

namespace tavix {

class Image;

class BlackFade : public Component {
 public:
  enum class FadeType { IN, OUT };  ///< IN goes from clear to black, OUT from black to clear.

  FadeType Fade = FadeType::IN;
  float WaitTime = 4, CompleteWaitTime = 0, Duration = 3;  ///< Seconds.
  bool DestroyOnComplete = true;
  bool AutoFade = true;
  std::vector<Callback> onComplete;

  /// Starts the fade; `callback`, when given, runs when it completes.
  void StartFading(Callback callback = {});
  bool IsFading() const { return fading_.IsRunning(); }

 private:
  void OnWake() override;
  void OnStart() override;
  Routine FadeRoutine();

  Ref<Image> image_;
  RoutineHandle fading_;
};

}  // namespace tavix
