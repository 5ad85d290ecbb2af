// The shared screenshot: its edges smoothed while it is taken, and the detail level's own smoothing after.
#include "game/online/share_screenshot.h"
#include "platform/camera.h"
#include "platform/quality.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

struct SharedPicture : SceneTest {};

TEST_F(SharedPicture, IsTakenWithTwoSamplesAndTheSmoothingComesBackOffAfter) {
  Node::Create("Main Camera").Add<Camera>();
  ShareScreenshot& share = Node::Create("ShareScreenshot").Add<ShareScreenshot>();
  RunFrames(1);
  ASSERT_EQ(Quality::AntiAliasing(), 0);
  share.shareScreenshot("look");
  EXPECT_TRUE(share.IsProcessing());
  EXPECT_EQ(Quality::AntiAliasing(), ShareScreenshot::CaptureSamples);
  ASSERT_TRUE(RunUntil([&] { return !share.IsProcessing(); }, 2));
  EXPECT_EQ(Quality::AntiAliasing(), 0);

  // Cut short with its scene, the capture still leaves the smoothing as it found it.
  share.shareScreenshot("again");
  EXPECT_EQ(Quality::AntiAliasing(), ShareScreenshot::CaptureSamples);
  share.node.Destroy();
  RunFrames(2);
  EXPECT_EQ(Quality::AntiAliasing(), 0);
}

}  // namespace
}  // namespace tavix
