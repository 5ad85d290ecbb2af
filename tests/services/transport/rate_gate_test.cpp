/*
 * Feeds a rate gate invented times in seconds and checks which messages it admits by size, count
 * and bytes. The caller passes the time in, so no test has to wait.
 */
#include "services/transport/rate_gate.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavix::services::transport {
namespace {

TEST(RateGateTest, ABurstPassesThenTheRateHoldsAndTheSizeBoundAlways) {
  RateGate gate({.largestMessage = 100, .messagesPerSecond = 10, .bytesPerSecond = 1000, .burstSeconds = 2}, 0);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(gate.Admit(10, 0)) << i;
  EXPECT_FALSE(gate.Admit(10, 0));  // the burst of two seconds is spent
  RateGate rested({.largestMessage = 100, .messagesPerSecond = 10, .bytesPerSecond = 1000, .burstSeconds = 2}, 0);
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(rested.Admit(10, i * 0.1)) << i;  // ten a second, for ever
  EXPECT_FALSE(rested.Admit(101, 4));
  EXPECT_FALSE(rested.Admit(0, 4));

  // Bytes have their own budget, here 500 a second for 2 seconds: the first message spends all
  // 1000, and one second later 500 are back, enough for 400.
  RateGate bytes({.largestMessage = 1000, .messagesPerSecond = 100, .bytesPerSecond = 500, .burstSeconds = 2}, 0);
  EXPECT_TRUE(bytes.Admit(1000, 0));
  EXPECT_FALSE(bytes.Admit(1, 0));
  EXPECT_TRUE(bytes.Admit(400, 1));
}

TEST(RateGateTest, AnInfiniteRateHasNoBound) {
  constexpr double Unbounded = std::numeric_limits<double>::infinity();
  RateGate gate({.largestMessage = 100, .messagesPerSecond = Unbounded, .bytesPerSecond = Unbounded}, 0);
  // Time stands still at 0, so nothing could refill a finite budget here.
  for (int i = 0; i < 100'000; ++i) ASSERT_TRUE(gate.Admit(100, 0));
  EXPECT_FALSE(gate.Admit(101, 0));
}

}  // namespace
}  // namespace tavix::services::transport
