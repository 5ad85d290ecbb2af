/*
 * Takes scene loads through a queue of names, each load run by its own routine on the overlay's
 * lasting node. A routine waits until its name is at the front, starts the load, drives the
 * progress bar and removes the name when the load ends. The panel is hidden by the scene-loaded
 * event, not by the routine, except when a load fails to start. Without an overlay, scenes change
 * directly.
 */
#include "game/shell/loading/loading_overlay.h"

#include <algorithm>
#include <array>

#include "game/shell/game_instance.h"
#include "game/shell/helpers/whole_run.h"
#include "game/shell/in_main_menu.h"
#include "game/shell/loading/black_fade.h"
#include "game/shell/loading/tips.h"
#include "platform/ads.h"
#include "platform/preferences.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tavix {
namespace {

constexpr float FadeSeconds = 0.5f;
constexpr std::array PlayScenes{"OpenWorld", "Airport", "Desert", "Tafjeer", "DR_City", "TestDrive"};
constexpr char SplashScene[] = "SplashScreen";

void NotePlayScene(const std::string& sceneName) {
  // Noted when the scene is asked for, before it is known whether the load succeeds.
  if (std::ranges::count(PlayScenes, sceneName) > 0) Preferences::SetInt("Played_First_Game", 1);
}

bool IsOpenWorldLevel(const std::string& sceneName) {
  return std::ranges::count(GameInstance::openWorldLevels, sceneName) > 0;
}

}  // namespace

void LoadingOverlay::LoadScene(std::string sceneName) {
  Rooms::SetPaused(true);
  NotePlayScene(sceneName);
  // A game that starts in a scene of its own choosing has no overlay: it changes scene uncovered.
  if (!Instance) return LoadUncovered(sceneName, false);
  // A repeated request ends here, before ShowLoading could raise the mute counter a second time.
  if (!Queue(sceneName)) return;
  Instance->ShowLoading();
  Instance->StartRoutine(Instance->LoadRoutine(std::move(sceneName), nullptr, false));
}

void LoadingOverlay::SyncedLoadLevel(std::string sceneName) {
  NotePlayScene(sceneName);
  if (!Instance) return LoadUncovered(sceneName, true);
  if (!Queue(sceneName)) return;
  Instance->ShowLoading();
  Instance->StartRoutine(Instance->LoadRoutine(std::move(sceneName), nullptr, true));
}

// Leaves the panel and the mute counter alone.
void LoadingOverlay::SplashScreenLoadScene(std::string sceneName, Ref<BlackFade> blackFade) {
  if (!Queue(sceneName)) return;
  Instance->StartRoutine(Instance->LoadRoutine(std::move(sceneName), blackFade, false));
}

void LoadingOverlay::LoadUncovered(const std::string& sceneName, bool together) {
  if (!(together ? Rooms::LoadSceneTogether(sceneName) : Scene::Load(sceneName))) {
    Log::Error("There is no scene named \"{}\"", sceneName);
    // No scene will arrive after a failure, so the messages are let through again.
    Rooms::SetPaused(false);
  }
}

bool LoadingOverlay::Queue(const std::string& sceneName) {
  std::deque<std::string>& loads = Instance->loads_;
  if (std::ranges::count(loads, sceneName) > 0) return false;
  loads.push_back(sceneName);
  return true;
}

void LoadingOverlay::ShowLoading() {
  // A fade-out still running would switch the panel off at its end, under the new load.
  hiding_.Stop();
  parentPanel->node.SetActive(true);
  loadingFill->fillAmount = 0;
  parentPanel->alpha = 0;
  Animate(parentPanel->alpha).To(1, FadeSeconds);
  if (GameInstance::Instance) GameInstance::Instance->SetMuteAllAudio(GameInstance::Instance->MuteAllAudio() + 1);
}

void LoadingOverlay::HideLoading() {
  // Set to 0 rather than lowered by one: after two ShowLoading calls, one HideLoading is enough.
  if (GameInstance::Instance) GameInstance::Instance->SetMuteAllAudio(0);
  hiding_ = Animate(parentPanel->alpha).To(0, FadeSeconds).With(Ease::OutSine).Then([this] {
    parentPanel->node.SetActive(false);
  });
}

// A panel that is fading out no longer counts as showing.
bool LoadingOverlay::IsShowing() const { return parentPanel->node.IsActive() && !hiding_.IsRunning(); }

void LoadingOverlay::OnWake() {
  // A later copy is being destroyed and must not subscribe.
  if (!LiveForWholeRun(*this, Instance)) return;
  Scene::Loaded().Subscribe(this, &LoadingOverlay::OnSceneLoaded);
  const bool hasTips = Tips::Instance && !Tips::Instance->QuickTips.empty();
  if (Logo) Logo->SetSiblingIndex(hasTips ? 1 : 2);
}

// The parameters are taken by value because the routine goes on after its caller has returned.
Routine LoadingOverlay::LoadRoutine(std::string sceneName, Ref<BlackFade> fade, bool together) {
  // Queue admits a name only once, so the name alone tells whose turn it is. The queue cannot be
  // empty here, as this load's own name stays in it until the routine removes it.
  co_await Until([this, sceneName] { return loads_.front() == sceneName; });
  co_await Frames(3);
  const std::shared_ptr<SceneLoad> load = together ? Rooms::LoadSceneTogether(sceneName) : Scene::Load(sceneName);
  if (!load) {
    Log::Error("There is no scene named \"{}\"", sceneName);
    // Frees the front for the next waiting load, which would otherwise never begin.
    loads_.pop_front();
    HideLoading();
    Rooms::SetPaused(false);
    co_return;
  }
  // Keeps the loaded scene from coming in until the loop below releases it. A room's shared load
  // is not held.
  if (!together) load->held = true;
  bool fadeStarted = false;
  while (!load->done) {
    // The bar is full once the scene is ready to enter: half of ReadyProgress shows as 0.5.
    loadingFill->fillAmount = std::clamp(load->progress / SceneLoad::ReadyProgress, 0.f, 1.f);
    // A scene that came in under a full-screen advert would play on unseen: it waits for the advert to close.
    if (!together && load->held && load->progress >= SceneLoad::ReadyProgress && !AdSheet::FullScreen()) {
      if (fade && sceneName == MainMenuScene) {
        // The loop comes by here every frame until the fade ends, but must start it only once. The
        // fade's callback then releases the scene.
        if (!std::exchange(fadeStarted, true)) fade->StartFading({this, [load] { load->held = false; }});
      } else {
        load->held = false;
      }
    }
    co_await NextFrame();
  }
  loadingFill->fillAmount = 1;
  loads_.pop_front();
}

void LoadingOverlay::OnSceneLoaded(const std::string& sceneName) {
  // The splash scene does not uncover the screen.
  if (sceneName != SplashScene) HideLoading();
  if (sceneName == MainMenuScene) {
    // The menu lets messages through, an open-world level holds them back, and other scenes leave
    // the pause as it was.
    Rooms::SetPaused(false);
  } else if (GameInstance::Instance && GameInstance::Instance->gameType == GameType::OPEN_WORLD &&
             IsOpenWorldLevel(sceneName)) {
    Rooms::SetPaused(true);
  }
}

}  // namespace tavix
