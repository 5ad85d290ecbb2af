// A moment as the records hold it.
#pragma once

#include <cstdint>

#include "platform/fields.h"
#include "platform/time.h"

namespace tavix {

struct JDateTime {
  std::int64_t value = 0;  ///< Milliseconds since 1970-01-01 UTC.

  static JDateTime NowTimestamp() { return {Clock::NowMs()}; }
  CalendarTime ToLocal() const { return Clock::Local(value); }

  bool operator==(const JDateTime&) const = default;
  RECORD_FIELDS(JDateTime, value)
};

}  // namespace tavix
