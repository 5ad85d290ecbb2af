/*
 * Plays ads from memory: a load puts the kind into a set, and showing a full-screen ad takes it
 * out again and queues it for Advance to count down. Listener calls go through Later, so none of
 * them runs inside the call that caused it. An ad is reported opened when it reaches the front of
 * the queue, not when Show is called.
 */
#include "services/device/device_state.h"

namespace tavix {
namespace {

using services::TheDevice;

services::HouseAds& House() { return TheDevice().ads; }

void ReportOpened(AdKind kind) {
  TheDevice().Later([kind] { House().listener.opened(kind); });
}

}  // namespace

void services::HouseAds::Advance(float realSeconds) {
  if (fullScreen.empty()) return;
  AdSheet::Showing& ad = fullScreen.front();
  // Only the front ad counts down, and time left over is not passed on: an ad with 1 s left closes
  // after a frame of 3 s, and the next one still starts at full length.
  ad.secondsLeft -= realSeconds;
  if (ad.secondsLeft > 0) return;
  // Must come before Close, which pops the entry that `ad` refers to. An ad closed before its time
  // is up never gets here and earns no reward.
  if (ad.kind == AdKind::Rewarded) TheDevice().Later([] { House().listener.rewarded(); });
  AdSheet::Close();
}

void Ads::Initialize(Listener listener) { House().listener = std::move(listener); }

void Ads::Load(AdKind kind, std::string_view adUnitId) {
  // The view may not outlive this call, so only its emptiness is captured. noFill is read when the
  // answer is delivered, not when the load is asked for.
  TheDevice().Later([kind, hasUnit = !adUnitId.empty()] {
    if (!hasUnit || House().noFill) return House().listener.failedToLoad(kind, "No ad to show");
    House().loaded.insert(kind);
    House().listener.loaded(kind);
  });
}

bool Ads::IsLoaded(AdKind kind) { return House().loaded.contains(kind); }

void Ads::Show(AdKind kind) {
  if (!IsLoaded(kind)) return;
  services::HouseAds& house = House();
  if (kind == AdKind::Banner) {
    house.bannerVisible = true;
    return;
  }
  // Showing uses up a full-screen ad, which must then be loaded again; a banner stays loaded.
  house.loaded.erase(kind);
  const float seconds = kind == AdKind::Rewarded ? house.rewardedSeconds : house.interstitialSeconds;
  house.fullScreen.push_back({kind, seconds, seconds});
  if (house.fullScreen.size() == 1) ReportOpened(kind);
}

void Ads::HideBanner() { House().bannerVisible = false; }

std::optional<AdSheet::Showing> AdSheet::FullScreen() {
  return House().fullScreen.empty() ? std::nullopt : std::optional(House().fullScreen.front());
}

void AdSheet::Close() {
  const auto ad = FullScreen();
  if (!ad) return;
  House().fullScreen.pop_front();
  TheDevice().Later([kind = ad->kind] { House().listener.closed(kind); });
  if (const auto next = FullScreen()) ReportOpened(next->kind);
}

bool AdSheet::IsBannerVisible() { return House().bannerVisible; }

}  // namespace tavix
