/*
 * Runs a prompt of three masked strips that offers a rewarded video. When the component is enabled
 * with a video loaded, the strips go to their start places and a routine slides them to their end
 * places. The button asks the ad service for the video, whose answer pays the player and slides
 * the prompt away. Sliding in and sliding out share one routine handle, so that starting either
 * one stops the other.
 */
#include "game/store/watch_ad_animation.h"

#include "game/online/online_manager.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/store/ad_service.h"
#include "game/store/watch_ad.h"
#include "platform/tween.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect.h"

namespace tavix {
namespace {

constexpr float FirstDelaySeconds = 2.5f;

// Null for a missing mask, a mask without children or a first child without a UiRect; the callers
// then place or move the mask alone.
UiRect* ChildOf(const Ref<UiRect>& mask) {
  if (!mask || mask->node.ChildCount() == 0) return nullptr;
  return mask->node.Child(0).Find<UiRect>().Get();
}

// A missing mask leaves both outputs as they were, and a missing child leaves childAt, so places
// stored earlier survive.
void CopyPlaces(const Ref<UiRect>& mask, Vec2& maskAt, Vec2& childAt) {
  if (!mask) return;
  maskAt = mask->position;
  if (UiRect* child = ChildOf(mask)) childAt = child->position;
}

}  // namespace

void WatchAdAnimation::SetStartValues() {
  CopyPlaces(topMask, topMaskStart, topStart);
  CopyPlaces(middleMask, middleMaskStart, middleStart);
  CopyPlaces(bottomMask, bottomMaskStart, bottomStart);
}

void WatchAdAnimation::SetEndValues() {
  CopyPlaces(topMask, topMaskEnd, topEnd);
  CopyPlaces(middleMask, middleMaskEnd, middleEnd);
  CopyPlaces(bottomMask, bottomMaskEnd, bottomEnd);
}

void WatchAdAnimation::OnStart() {
  if (watchButton) watchButton->onClick.Subscribe(this, &WatchAdAnimation::WatchAd);
}

void WatchAdAnimation::OnEnable() {
  MediationAdvertismentsBase* ads = MediationAdvertismentsBase::Instance.Get();
  if (!ads || !ads->rewardedLoaded) {
    // This request can only help a later enabling, because nothing in this class brings the prompt
    // up when the video arrives.
    if (ads) ads->RequestRewardBasedVideo();
    if (prompt) prompt->SetActive(false);
    return;
  }
  if (prompt) prompt->SetActive(true);
  const std::pair<Ref<UiRect>, std::pair<Vec2, Vec2>> strips[] = {{topMask, {topMaskStart, topStart}},
                                                                  {middleMask, {middleMaskStart, middleStart}},
                                                                  {bottomMask, {bottomMaskStart, bottomStart}}};
  for (const auto& [mask, starts] : strips) {
    if (!mask) continue;
    // SlideAway brings the masks back but leaves the children at their end places, so both are
    // reset before the next slide.
    mask->position = starts.first;
    if (UiRect* child = ChildOf(mask)) child->position = starts.second;
  }
  sliding_.Stop();
  sliding_ = StartRoutine(ShowAfter(isFirstTime ? FirstDelaySeconds : 0));
}

// Each strip waits for the one before it. With a duration of 0.25 the slides take 0.25 s, 0.25 s
// and 0.175 s.
Routine WatchAdAnimation::ShowAfter(float delay) {
  co_await Seconds(delay);
  struct Stage {
    Ref<UiRect> mask;
    Vec2 maskEnd, childEnd;
    float seconds;
    Ease ease;
  };
  const Stage stages[] = {{topMask, topMaskEnd, topEnd, duration, Ease::InSine},
                          {middleMask, middleMaskEnd, middleEnd, duration, Ease::Linear},
                          {bottomMask, bottomMaskEnd, bottomEnd, 0.7f * duration, Ease::OutSine}};
  for (int i = 0; i < 3; ++i) {
    const Stage& stage = stages[i];
    if (!stage.mask) continue;
    Animate(stage.mask->position).To(stage.maskEnd, stage.seconds).With(stage.ease);
    UiRect* child = ChildOf(stage.mask);
    // A mask without a child still moves, but nothing is awaited for it, so the next strip starts
    // along with it.
    if (!child) continue;
    const Tween slide = Animate(child->position).To(stage.childEnd, stage.seconds).With(stage.ease);
    if (i < 2) co_await slide;  // The last strip finishes by itself.
  }
  // A run that is stopped before this point leaves the flag set, so the next one waits the long
  // delay again.
  isFirstTime = false;
}

void WatchAdAnimation::Hide() {
  if (!IsShown()) return;
  sliding_.Stop();
  sliding_ = StartRoutine(SlideAway());
}

// The masks go back to their starts while the children run on to their ends. With a duration of
// 0.25 the strips take 0.0875 s, 0.125 s and 0.125 s.
Routine WatchAdAnimation::SlideAway() {
  struct Stage {
    Ref<UiRect> mask;
    Vec2 maskStart, childEnd;
    float seconds;
    Ease ease;
  };
  const Stage stages[] = {{bottomMask, bottomMaskStart, bottomEnd, 0.35f * duration, Ease::OutSine},
                          {middleMask, middleMaskStart, middleEnd, 0.5f * duration, Ease::Linear},
                          {topMask, topMaskStart, topEnd, 0.5f * duration, Ease::InSine}};
  for (const Stage& stage : stages) {
    if (!stage.mask) continue;
    if (UiRect* child = ChildOf(stage.mask)) Animate(child->position).To(stage.childEnd, stage.seconds);
    co_await Animate(stage.mask->position).To(stage.maskStart, stage.seconds).With(stage.ease);
  }
  // Hidden only after the last strip has gone, so IsShown stays true during the slide.
  if (prompt) prompt->SetActive(false);
}

bool WatchAdAnimation::IsShown() const { return node.IsActive() && prompt && prompt->IsActiveSelf(); }

void WatchAdAnimation::WatchAd() {
  if (MediationAdvertismentsBase::Instance) {
    MediationAdvertismentsBase::Instance->ShowRewardBasedVideo({this, &WatchAdAnimation::AfterVideo});
  }
  OnlineManager::LogEvent("Watched_Rewarded_Video");
  if (MainMenu::Instance && MainMenu::Instance->mainMenuAudioManager) {
    MainMenu::Instance->mainMenuAudioManager->ClickSFX();
  }
}

/// The video that the prompt offered is spent, so the prompt goes with it until the menu shows again.
void WatchAdAnimation::AfterVideo(bool rewarded) {
  PayForRewardedVideo(rewarded);
  Hide();
}

}  // namespace tavix
