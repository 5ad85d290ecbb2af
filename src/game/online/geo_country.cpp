/*
 * Asks a web service for the player's country code and turns it into a name through a table in the
 * assets. The first component to start runs the detection as a coroutine and removes its node at
 * the end; later ones remove themselves at once. The name is also stored in the preferences, as
 * the fallback for a run whose tries all fail.
 */
#include "game/online/geo_country.h"

#include "platform/assets.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/settings.h"

namespace tavix {
namespace {

std::map<std::string, std::string> LoadCountryCodes() {
  std::map<std::string, std::string> codes;
  const Json table = ParseJson(ReadAsset("tables/country_codes.json"));
  if (!table.is_object()) return codes;
  for (const auto& [code, name] : table.items()) {
    if (name.is_string()) codes.emplace(code, name.get<std::string>());
  }
  return codes;
}

}  // namespace

std::string GeoCountry::ServiceUrl() {
  std::string service = Settings::Text("desktop.country_service");
  if (service.empty()) return {};
  while (!service.empty() && service.back() == '/') service.pop_back();
  return service + "/json/";
}

void GeoCountry::OnWake() { node.KeepAcrossScenes(); }

void GeoCountry::OnStart() {
  if (begun) {
    node.Destroy();
    return;
  }
  begun = true;
  StartRoutine(Detect());
}

Routine GeoCountry::Detect() {
  const std::string url = ServiceUrl();
  while (true) {
    // Unset, the lookup fails as an unreachable service would: the game sends nothing off the machine by default.
    bool networkFailed = url.empty();
    if (!networkFailed) {
      const HttpRequest request = HttpRequest::Get(url, RequestSeconds);
      // The request lives in the coroutine's frame, so capturing it by reference stays valid while
      // the routine is suspended.
      co_await Until([&] { return request.IsDone(); });
      const HttpResponse& response = request.Response();
      networkFailed = response.IsNetworkError();
      if (!networkFailed) {
        // Any answer is read, whatever its status; one that is not JSON at all ends the detection.
        const Json reply = ParseJson(response.body);
        if (reply.is_discarded()) {
          Log::Warning("The country lookup's answer is not JSON");
          break;
        }
        const auto code = reply.is_object() ? reply.find("country_code") : reply.end();
        geoData.country_code =
            reply.is_object() && code != reply.end() && code->is_string() ? code->get<std::string>() : std::string{};
        if (!geoData.country_code.empty()) {
          if (coutryCodes.empty()) coutryCodes = LoadCountryCodes();
          const auto found = coutryCodes.find(geoData.country_code);
          // An unknown code ends the detection without a retry and without the stored country, as
          // does an answer that is not JSON; COUNTRY keeps the value it had.
          if (found == coutryCodes.end()) {
            Log::Warning("The country lookup named a code that the table does not hold");
            break;
          }
          COUNTRY = found->second;
          Preferences::SetText(LastCheckedCountryKey, COUNTRY);
          break;
        }
      }
    }
    // Reached after a network failure and also after JSON without a usable code. With MaxRetries
    // at 4 there are five tries and four pauses before the stored country is used.
    if (Retries >= MaxRetries) {
      COUNTRY = Preferences::GetText(LastCheckedCountryKey);
      break;
    }
    co_await Seconds(RetrySeconds);
    ++Retries;
  }
  node.Destroy();
}

}  // namespace tavix
