// The dates and seeds behind Clock, for runs that must repeat.
#pragma once

#include <cstdint>

namespace tavix::engine {

/// From now on the wall clock starts at `ms` and moves only with the frames.
void PinClock(std::int64_t ms);
/// Does nothing to a clock that is not pinned.
void AdvancePinnedClock(double seconds);
/// Makes Clock::Seed() and Random() repeatable.
void SetSeed(std::uint64_t seed);

}  // namespace tavix::engine
