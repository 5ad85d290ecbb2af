#include "game/online/marketing/social_sdk_manager.h"

#include "game/shell/helpers/whole_run.h"
#include "platform/marketing.h"

namespace tavix {

void SocialSdkManager::OnWake() {
  if (LiveForWholeRun(*this, Instance)) Activate();
}

void SocialSdkManager::OnApplicationPause(bool paused) {
  // A second copy hears this too before its removal at the end of the frame.
  if (!paused && Instance.Get() == this) Activate();
}

void SocialSdkManager::Activate() {
  if (SocialNetwork::IsInitialized()) return SocialNetwork::ReportActivation();
  SocialNetwork::Initialize({this, &SocialSdkManager::OnInitialized});
}

void SocialSdkManager::OnInitialized() {
  Log::Info("The social network is ready; logged in: {}", SocialNetwork::IsLoggedIn());
  SocialNetwork::ReportActivation();
  SocialNetwork::FetchDeferredLink({this, [](const std::string& link) { Log::Info("Deferred App Link: {}", link); }});
}

}  // namespace tavix
