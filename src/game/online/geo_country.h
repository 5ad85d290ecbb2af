// Which country the player is in, guessed once a run from the device's public address. It picks the plate of a car
// that has none and the country that carrier billing starts at. Nothing waits for it: readers take what it holds.
#pragma once

#include <map>
#include <string>

#include "platform/node.h"

namespace tavix {

/// The one member of the lookup service's answer that is read.
struct GeoData {
  std::string country_code;
};

class GeoCountry : public Component {
 public:
  static constexpr const char* LastCheckedCountryKey = "LastCheckedCountry";
  static constexpr float RequestSeconds = 60, RetrySeconds = 3;
  static constexpr int MaxRetries = 4;

  /// The English name of the detected country, as the plate and operator lists name it; empty while none is known.
  static inline std::string COUNTRY;
  /// Set when a detection begins: it runs once a run, though signing in loads the scene that carries it again.
  static inline bool begun = false;

  GeoData geoData;
  std::map<std::string, std::string> coutryCodes;
  int Retries = 0;

  /// Where the lookup is sent ("<service>/json/"), from the setting "desktop.country_service"; empty when unset.
  static std::string ServiceUrl();

 private:
  void OnWake() override;
  void OnStart() override;
  Routine Detect();
};

}  // namespace tavix
