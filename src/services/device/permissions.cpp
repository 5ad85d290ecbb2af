/*
 * Keeps the answer for a permission in the preferences and queues requests until
 * PermissionPrompt::Answer settles the front one. A granted permission is reported without asking,
 * while a denied one is asked again on the next request. Handlers go through Later, never straight
 * from Request or Answer.
 */
#include "platform/preferences.h"
#include "services/device/device_state.h"

namespace tavix {
namespace {

using services::TheDevice;

std::string_view KeyOf(Permission permission) {
  return permission == Permission::Microphone ? "device microphone permission" : "device tracking permission";
}

void Report(Handler<PermissionState> answered, PermissionState state) {
  TheDevice().Later([answered = std::move(answered), state] { answered(state); });
}

}  // namespace

PermissionState Permissions::Check(Permission permission) {
  // A missing key means that the question was never answered, unlike a stored 0, which is a
  // denial.
  if (!Preferences::Has(KeyOf(permission))) return PermissionState::ShouldAsk;
  return Preferences::GetInt(KeyOf(permission)) != 0 ? PermissionState::Granted : PermissionState::Denied;
}

void Permissions::Request(Permission permission, Handler<PermissionState> answered) {
  if (Check(permission) == PermissionState::Granted) return Report(std::move(answered), PermissionState::Granted);
  TheDevice().permissionRequests.push_back({permission, std::move(answered)});
}

std::optional<Permission> PermissionPrompt::Asking() {
  const auto& requests = TheDevice().permissionRequests;
  return requests.empty() ? std::nullopt : std::optional(requests.front().permission);
}

void PermissionPrompt::Answer(bool granted) {
  const auto permission = Asking();
  if (!permission) return;
  Preferences::SetInt(KeyOf(*permission), granted);

  // One answer settles all waiting requests for the same permission: with microphone, tracking,
  // microphone queued, Answer(true) reports Granted to both microphone requests and leaves
  // tracking at the front.
  const auto isAnswered = [&](const services::PermissionRequest& request) { return request.permission == permission; };
  for (const auto& request : TheDevice().permissionRequests) {
    if (isAnswered(request)) Report(request.answered, granted ? PermissionState::Granted : PermissionState::Denied);
  }
  // Removed only after the loop, since erasing inside it would invalidate its iterators.
  std::erase_if(TheDevice().permissionRequests, isAnswered);
}

}  // namespace tavix
