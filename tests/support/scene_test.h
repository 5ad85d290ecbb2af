#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/data_folder.h"
#include "engine/scene/loop.h"
#include "platform/node.h"

namespace tavix {

/// A new, empty folder that is removed with this object.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A logged error fails the test, unless the test announces it with this first.
void ExpectLoggedErrors(int count);

/// An empty scene, with a data folder and preferences of its own. Add the systems under test to `loop`.
class SceneTest : public testing::Test {
 protected:
  SceneTest();

  void RunFrames(int count = 1);
  void RunSeconds(float seconds);
  /// Whether the condition came to hold within that much game time.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 10);

  TempFolder dataFolder;
  engine::DataFolder storage{dataFolder.Path()};
  engine::Loop loop;
  Object owner;  ///< For the test's own subscriptions.
};

}  // namespace tavix
