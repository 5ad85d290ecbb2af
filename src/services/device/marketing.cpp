/*
 * Answers the push, social and attribution calls inside the process and keeps texts of the calls
 * in one shared record. Answers to handlers go through Later, so they arrive after the call has
 * returned. Attribution actions and purchases count only after Attribution::Initialize.
 */
#include "services/device/device_state.h"

namespace tavix {
namespace {

using services::TheDevice;

services::MarketingRecord& Marketing() { return TheDevice().marketing; }

// emplace_back returns the stored text, so the log line and the record cannot differ.
void Record(std::string call) { Log::Info("{}", Marketing().calls.emplace_back(std::move(call))); }

}  // namespace

void PushService::Initialize(std::string_view applicationId, Listener listener) {
  Record(fmt::format("Push: Initialize {}", applicationId));
  Marketing().push = std::move(listener);
  // The token is kept under its key, so later runs report the same one. The listener is looked up
  // on delivery, so the one set last gets the answer.
  TheDevice().Later([] { Marketing().push.tokenReceived(services::LastingRandomId("device push token")); });
}

bool SocialNetwork::IsInitialized() { return Marketing().socialInitialized; }

void SocialNetwork::Initialize(Handler<> done) {
  Record("Social: Initialize");
  TheDevice().Later([done = std::move(done)] {
    // Set before `done` runs, so that the handler already sees IsInitialized as true; until
    // delivery it stays false.
    Marketing().socialInitialized = true;
    done();
  });
}

bool SocialNetwork::IsLoggedIn() { return false; }

void SocialNetwork::ReportActivation() { Record("Social: ReportActivation"); }

void SocialNetwork::FetchDeferredLink(Handler<const std::string&> result) {
  Record("Social: FetchDeferredLink");
  TheDevice().Later([result = std::move(result)] { result(""); });
}

void Attribution::Initialize(std::string_view campaignName, bool debugMode) {
  Marketing().attributionInitialized = true;
  Record(fmt::format("Attribution: Initialize {} {}", campaignName, debugMode));
}

void Attribution::TrackAction(std::string_view actionName) {
  // Before Initialize the action is dropped, neither logged nor recorded.
  if (Marketing().attributionInitialized) Record(fmt::format("Attribution: TrackAction {}", actionName));
}

void Attribution::TrackPurchase(const Purchase& purchase) {
  if (!Marketing().attributionInitialized) return;
  Record(fmt::format("Attribution: TrackPurchase {} {} {} {}", purchase.productId, purchase.revenue,
                     purchase.currencyCode, purchase.orderId));
}

}  // namespace tavix
