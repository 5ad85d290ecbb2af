/*
 * Gives each test a fixed random seed, a scratch folder and ways to step the loop by frames or
 * game time.
 */
#include "support/scene_test.h"

#include <cstdlib>

#include "engine/core/clock.h"

namespace tavix {

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "tavix-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  remove_all(path_, ignored);
}

SceneTest::SceneTest() { engine::SetSeed(1); }

void SceneTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) loop.RunFrame();
}

void SceneTest::RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / engine::Loop::FixedFrame)); }

bool SceneTest::RunUntil(const std::function<bool()>& condition, float seconds) {
  // The condition is checked before the first frame and again after the last.
  for (int left = RoundToInt(seconds / engine::Loop::FixedFrame); !condition(); --left) {
    if (left == 0) return false;
    loop.RunFrame();
  }
  return true;
}

}  // namespace tavix
