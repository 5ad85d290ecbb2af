/*
 * Tells the time and hands out seeds, from the system or, after PinClock and SetSeed, in a
 * repeatable way. A pinned clock is kept in microseconds, so that short frames add up without
 * being rounded to NowMs's milliseconds. The pinned time and the seed counter are atomic, since
 * they are shared by the whole program.
 */
#include "engine/core/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

#include "platform/random.h"
#include "platform/time.h"

namespace tavix {
namespace {

std::atomic<bool> pinned = false;
std::atomic<std::int64_t> pinnedMicroseconds = 0;

std::atomic<std::uint64_t>& SeedCounter() {
  // The random 32 bits go on top, which leaves the lower half for counting.
  static std::atomic<std::uint64_t> counter = std::uint64_t{std::random_device()()} << 32;
  return counter;
}

CalendarTime Split(std::int64_t ms, std::tm* (*convert)(const std::time_t*, std::tm*)) {
  // Rounds towards the past: -1 ms belongs to second -1, where plain division would give 0.
  const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(ms)).count();
  std::tm parts{};
  convert(&seconds, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

}  // namespace

std::int64_t Clock::NowMs() {
  using namespace std::chrono;
  if (pinned) return pinnedMicroseconds / 1000;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

CalendarTime Clock::Utc(std::int64_t ms) { return Split(ms, gmtime_r); }
CalendarTime Clock::Local(std::int64_t ms) { return Split(ms, localtime_r); }

std::int64_t Clock::FromLocal(const CalendarTime& time) {
  std::tm parts{.tm_sec = time.second,
                .tm_min = time.minute,
                .tm_hour = time.hour,
                .tm_mday = time.day,
                .tm_mon = time.month - 1,
                .tm_year = time.year - 1900,
                .tm_isdst = -1};
  return std::int64_t{std::mktime(&parts)} * 1000;
}

// The counter steps atomically, so two threads never draw from the same count.
std::uint64_t Clock::Seed() { return RandomGenerator(++SeedCounter()).Next(); }

void engine::PinClock(std::int64_t ms) {
  // The time is set before the flag, so a reader that sees the clock pinned also finds its time.
  pinnedMicroseconds = ms * 1000;
  pinned = true;
}

void engine::AdvancePinnedClock(double seconds) { pinnedMicroseconds += std::llround(seconds * 1e6); }

void engine::SetSeed(std::uint64_t seed) {
  // Fetched before the counter is set, in case the first call to Random() draws a seed itself.
  RandomGenerator& shared = Random();
  SeedCounter() = RandomGenerator(seed).Next();
  shared = RandomGenerator(Clock::Seed());
}

}  // namespace tavix
