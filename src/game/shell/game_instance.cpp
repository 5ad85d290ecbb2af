/*
 * Keeps the state and services that outlast a scene: settings, stats, the room's random generator,
 * the mute level and the watch on the room connection. On waking, the stored settings are read
 * before Load applies them. A disconnect that was not expected ends in a message whose callback
 * loads the main menu.
 */
#include "game/shell/game_instance.h"

#include <cmath>
#include <optional>

#include "game/online/online_manager.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/shell/helpers/whole_run.h"
#include "game/shell/in_main_menu.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/note_message.h"
#include "game/shell/records/player_stats.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/rooms.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"

namespace tavix {
namespace {

constexpr int FramesPerSecond = 30;
// The levels 0.1 and 0.85. Unmuting goes to this fixed level, whatever the player's master volume.
constexpr float MutedDecibels = -80.59048f;
// Both values are 80.59048 times the level's base-10 logarithm: -1 for 0.1, and about -0.0706 for
// 0.85, which gives -5.688.
constexpr float UnmutedDecibels = -5.688162f;

// Empty until the first SeedRng. Nothing empties it again, so the last seeded generator stays in
// use after a room is left.
std::optional<RandomGenerator> roomGenerator;

}  // namespace

// With a factor of 0.7, a price of 999 comes to 699.3 and is charged as 700.
int DiscountedPrice(float originalPrice, float factor) { return static_cast<int>(std::ceil(factor * originalPrice)); }

void GameInstance::Load() {
  playerSettings.ChangeLanguage(playerSettings.language);
  playerSettings.ChangeQuality(playerSettings.levelOfDetail);
}

void GameInstance::Save() { PlayerSettings::SetSettings(playerSettings); }

void GameInstance::SaveStats() {
  if (!playerStats) return;
  if (PlayerStats::SetStats(*playerStats)) {
    saveFailureShown = false;
  } else if (!saveFailureShown) {
    saveFailureShown = true;
    NoteMessage::ShowMessage(Translation::Get("save failed title"), Translation::Get("save failed"));
  }
  // The upload is requested even when the local save has failed.
  if (OnlineManager::Instance) OnlineManager::Instance->UpdatePlayerData();
}

bool GameInstance::ConnectToRooms(std::string version) {
  // While a connection still stands, the flag may belong to a disconnect whose event is yet to
  // come, so it is left alone.
  if (!Rooms::IsConnected()) disconnectedIntentionally = false;
  return Rooms::Connect(std::move(version));
}

int GameInstance::GetDiscountedPrice(float originalPrice) {
  return DiscountedPrice(originalPrice, static_cast<float>(OnlineManager::GetRemoteDiscount()));
}

int GameInstance::RandomSeed() {
  const std::int64_t now = Clock::NowMs();
  const CalendarTime local = Clock::Local(now);
  // At most 59 * 999 * 59 = 3,477,519, which fits an int.
  return local.second * static_cast<int>(now % 1000) * local.minute;
}

RandomGenerator& GameInstance::Rng() {
  static RandomGenerator passing(0);
  // Without a room seed each call overwrites the one static generator, so a reference kept from an
  // earlier call changes with it.
  return roomGenerator ? *roomGenerator : passing = RandomGenerator(RandomSeed());
}

void GameInstance::SeedRng(int seed) { roomGenerator.emplace(seed); }

// Takes the new count, not a step. The mixer is set only when the muted state flips: 1 to 2
// changes nothing, 1 to 0 unmutes.
void GameInstance::SetMuteAllAudio(int count) {
  const bool wasMuted = IsMuted();
  muteAllAudio_ = std::max(count, 0);
  if (IsMuted() != wasMuted) AudioMixer::Main().Set("Master", IsMuted() ? MutedDecibels : UnmutedDecibels);
}

void GameInstance::OnWake() {
  if (!LiveForWholeRun(*this, Instance)) return;
  playerSettings = PlayerSettings::GetSettings();
  gameSettings = {};
  Application::SetFrameRate(FramesPerSecond);
  Rooms::Events().disconnected.Subscribe(this, [this](DisconnectCause) { OnDisconnected(); });
  Load();
}

void GameInstance::OnUpdate() {
  if (Input::WasPressed(Key::H)) ToggleCanvases();
}

bool GameInstance::LocalDragCarFinished() {
  const Ref<DR_CarDashboard>& hud = DR_CarDashboard::Instance;
  // A race whose own car is not set up yet has not been finished.
  return hud && hud->playerCar && hud->playerCar->Finished();
}

// The exchange stands first in the test, so every disconnect uses up the flag, even one that the
// other conditions would ignore.
void GameInstance::OnDisconnected() {
  // After the own drag car has crossed the line, the result screen stays up whatever happens to the room.
  if (std::exchange(disconnectedIntentionally, false) || Offline || LocalDragCarFinished()) return;
  Loading::HideLoading();
  NoteMessage::ShowMessage("", Translation::Get("No internet connection"), "",
                           {this, [] { LoadingOverlay::LoadScene(MainMenuScene); }});
}

void GameInstance::ToggleCanvases() {
  hidden_ = !hidden_;
  for (const Ref<Canvas>& canvas : Scene::FindAll<Canvas>()) {
    canvas->node.FindOrAdd<CanvasGroup>().alpha = hidden_ ? 0 : 1;
  }
}

}  // namespace tavix
