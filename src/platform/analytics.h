// The backend's record of what players do. Nothing is answered, and an event logged while offline is lost.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace tavix {

struct AnalyticsParameter {
  using Value = std::variant<std::string, int, double>;

  std::string name;
  Value value;
};

class Analytics {
 public:
  virtual void Record(std::string event, const std::vector<AnalyticsParameter>& parameters) = 0;

 protected:
  ~Analytics() = default;
};

}  // namespace tavix
