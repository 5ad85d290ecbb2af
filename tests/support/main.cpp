#include <gmock/gmock.h>

#include "platform/log.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

int expectedErrors = 0;

/// An error in the log means a defect, whichever test meets it.
class ErrorWatch : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { expectedErrors = Log::Count(Log::Level::Error); }
  void OnTestEnd(const testing::TestInfo&) override {
    EXPECT_EQ(Log::Count(Log::Level::Error), expectedErrors) << "errors were logged";
  }
};

}  // namespace

void ExpectLoggedErrors(int count) { expectedErrors += count; }

}  // namespace tavix

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new tavix::ErrorWatch);
  return RUN_ALL_TESTS();
}
