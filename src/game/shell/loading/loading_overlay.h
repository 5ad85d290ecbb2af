// The scene loader. Every scene change after the start goes through it: it covers the screen with pictures, a tip and
// a progress bar, silences the game, loads the scene and uncovers the new one. It also holds back the rooms' messages
// around a load, so that none reaches a scene before that scene's own objects exist.
#pragma once

#include <deque>
#include <string>

#include "platform/node.h"

namespace tavix {

class BlackFade;
class CanvasGroup;
class Image;
class Text;

class LoadingOverlay : public Component {
 public:
  static inline Ref<LoadingOverlay> Instance;

  /// What is shown and hidden. The loader's own node stays active, so that its loads go on.
  Ref<CanvasGroup> parentPanel;
  Ref<Text> tipsText;
  Ref<Image> loadingFill;
  Ref<Node> Logo;

  /// A load asked for during another waits for it. Asking again for the scene under way does nothing.
  static void LoadScene(std::string sceneName);
  /// A room's load, in which every member loads together.
  static void SyncedLoadLevel(std::string sceneName);
  /// The splash screen's load: it lets the scene in when `blackFade` has run to its end.
  static void SplashScreenLoadScene(std::string sceneName, Ref<BlackFade> blackFade);

  /// Silent while it shows: each call adds one to the mute counter.
  void ShowLoading();
  /// Fades out and brings the sound back.
  void HideLoading();
  bool IsShowing() const;

 private:
  void OnWake() override;

  /// False when that scene is already under way or waiting.
  static bool Queue(const std::string& sceneName);
  static void LoadUncovered(const std::string& sceneName, bool together);
  Routine LoadRoutine(std::string sceneName, Ref<BlackFade> fade, bool together);
  void OnSceneLoaded(const std::string& sceneName);

  Tween hiding_;
  std::deque<std::string> loads_;  ///< The one under way first, then those that wait their turn.
};

}  // namespace tavix
