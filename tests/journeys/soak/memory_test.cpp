// Thirty changes of scene, between the menu and the play scenes, each drawn once: once the first rounds have filled
// the caches, the memory in use stays level.
//
// Each car's model and livery are made once and kept, with their copies for drawing, so the first time a car comes
// along (traffic, police, a drag race's rivals, drawn at random) the memory steps up, until every car has been seen.
// The models and liveries are made before the rounds, and the drag race is left out, its rivals' drawn copies growing
// with the class.
#include <malloc.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVIX_ADDRESS_SANITIZER 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "content/cars/car_model.h"
#include "content/cars/car_table.h"
#include "content/cars/liveries.h"
#include "game/shell/loading/loading_overlay.h"
#include "platform/scene.h"
#include "support/journey.h"

namespace tavix {
namespace {

/// Bytes the allocator has handed out and not had back. Under AddressSanitizer the allocator is its own, and keeps
/// what is freed in a quarantine for a while, so it is asked directly and emptied before each reading.
double HeapMB() {
#if defined(TAVIX_ADDRESS_SANITIZER)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
#endif
}

/// Gives back to the system what the allocator holds free.
void Trim() {
#if defined(TAVIX_ADDRESS_SANITIZER)
  __sanitizer_purge_allocator();
#endif
  malloc_trim(0);
}

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

class SceneChanges : public Journey {};

TEST_F(SceneChanges, ThirtyLeaveTheMemoryLevel) {
  // Six changes a round, five rounds; the first two fill the caches.
  const char* const round[] = {"OpenWorld", "MainMenu", "LaneRace", "MainMenu", "TestDrive", "MainMenu"};
  constexpr int Rounds = 5, WarmUpRounds = 2;
  // The software rasteriser otherwise draws on threads of its own, and what it still holds of the last frame drawn
  // depends on how they were scheduled: up to a couple of megabytes more on a busy machine. On the game's thread it
  // holds the same each run.
  setenv("LP_NUM_THREADS", "0", 1);
  Start("MainMenu");
  for (const content::CarSpec& car : content::AllCars()) {
    content::ModelOf(car);
    content::LiveryTexture(car);
  }
  Play("wait 2");
  double settledHeap = 0, settledResident = 0;
  for (int n = 1; n <= Rounds; ++n) {
    for (const char* scene : round) {
      LoadingOverlay::LoadScene(scene);
      game->UntilScene(scene);
      Play("wait 2\nscreenshot " + (dataFolder.Path() / "frame.png").string());
    }
    if (n != WarmUpRounds && n != Rounds) continue;
    // Songs are kept a while after they were last played, for the next time.
    Play("wait 95");
    Trim();
    std::printf("after round %d: %.1f MB in use, %.1f MB resident\n", n, HeapMB(), ResidentMB());
    if (n == WarmUpRounds) {
      settledHeap = HeapMB();
      settledResident = ResidentMB();
    }
  }
  EXPECT_LT(HeapMB() - settledHeap, std::max(1.5, settledHeap * 0.01)) << "the later rounds hold more than the first";
  EXPECT_LT(ResidentMB() - settledResident, std::max(8.0, settledResident * 0.05));
}

}  // namespace
}  // namespace tavix
