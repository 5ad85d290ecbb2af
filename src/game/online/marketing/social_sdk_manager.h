// Starts the social network's client, and tells it whenever the game comes to the front. Lives for the whole run.
#pragma once

#include "platform/node.h"

namespace tavix {

class SocialSdkManager : public Component {
 public:
  static inline Ref<SocialSdkManager> Instance;

 private:
  void OnWake() override;
  void OnApplicationPause(bool paused) override;

  void Activate();
  void OnInitialized();
};

}  // namespace tavix
