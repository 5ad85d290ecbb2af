/*
 * Copies the state of the platform's ads onto the sheet's nodes at each update. The sheet keeps no
 * ad state of its own: the close button only calls AdSheet, and the nodes change when the next
 * update reads the new state.
 */
#include "game/store/house_ad_sheet.h"

#include <cmath>

#include "game/shell/helpers/whole_run.h"
#include "platform/ads.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tavix {

void HouseAdSheet::Open() {
  if (instance_) return;
  if (const Template sheet = Resources::LoadTemplate(TemplateName)) sheet.Create();
}

void HouseAdSheet::OnWake() {
  if (!LiveForWholeRun(*this, instance_)) return;
  close->onClick.Subscribe(this, [] { AdSheet::Close(); });
  OnUpdate();
}

/// Game time stands still while a full-screen ad shows, so the countdown is the ad's own, in real time.
void HouseAdSheet::OnUpdate() {
  const std::optional<AdSheet::Showing> ad = AdSheet::FullScreen();
  fullScreen->SetActive(ad.has_value());
  banner->SetActive(AdSheet::IsBannerVisible());
  if (!ad) return;
  const bool rewarded = ad->kind == AdKind::Rewarded;
  interstitialMessage->SetActive(!rewarded);
  rewardedMessage->SetActive(rewarded);
  forfeitNote->SetActive(rewarded);
  // Rounded up, so 4.2 seconds left reads 5, and 0 shows only once the time is over.
  countdown->text = std::to_string(static_cast<int>(std::ceil(std::max(ad->secondsLeft, 0.f))));
  // An ad of zero length gets an empty bar instead of a division by zero.
  timeBar->fillAmount = ad->seconds > 0 ? std::clamp(ad->secondsLeft / ad->seconds, 0.f, 1.f) : 0;
}

}  // namespace tavix
