// Game time, in seconds, and the wall clock.
#pragma once

#include <cstdint>
#include <string>

namespace tavix {

class Time {
  static inline float step_ = 0.02f;

 public:
  /// One physics step, 0.02 s unless the game chose another length.
  static inline const float& Step = step_;
  /// From the next step on. A length that is not positive is refused with a warning, and the step stays as it was.
  static void SetStep(float seconds);

  /// The scaled length of this frame; inside a physics step, the step.
  static float Delta();
  static float RealDelta();
  /// Scaled time since launch; inside a physics step, that step's time.
  static float Now();
  static float RealNow();
  static float SinceSceneLoad();
  static std::int64_t Frame();

  /// 0 stops physics and scaled waits; frames go on.
  static float Scale();
  static void SetScale(float scale);
};

struct CalendarTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int weekday = 4;  ///< 0 is Sunday.
};

/// The one source of dates and seeds. Safe on any thread.
class Clock {
 public:
  /// Milliseconds since 1970-01-01 UTC.
  static std::int64_t NowMs();
  static CalendarTime Utc(std::int64_t ms = NowMs());
  static CalendarTime Local(std::int64_t ms = NowMs());
  static std::int64_t FromLocal(const CalendarTime& time);
  /// A different seed on each call.
  static std::uint64_t Seed();
};

}  // namespace tavix
