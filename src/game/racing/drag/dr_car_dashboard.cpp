/*
 * Drives the drag race display: gauges, shift window, rating banner, nitro and the way out to the
 * menu. Waking starts `Begin`, which holds back the buttons until a player car is set. From then
 * on each physics step copies the car's state to the gauges, while button presses act on the car
 * first and then animate the result. Camera pictures taken along the way become the end screen's
 * image. Parts and car are tested before use, as any may be absent.
 */
#include "game/racing/drag/dr_car_dashboard.h"

#include <cmath>
#include <numbers>

#include "game/online/online_manager.h"
#include "game/racing/drag/dr_end_race_ui.h"
#include "game/racing/drag/networked_dr_car.h"
#include "game/racing/drag/race_place.h"
#include "game/racing/drag/start_dr_race.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/store/ad_service.h"
#include "platform/camera.h"
#include "platform/capture.h"
#include "platform/input.h"
#include "platform/rooms.h"
#include "platform/tween.h"

namespace tavix {
namespace {

void ToMenu() { LoadingOverlay::LoadScene("MainMenu"); }

}  // namespace

void DR_CarDashboard::OnWake() {
  if (!Instance) Instance = this;
  endRaceUI = Find<DR_EndRaceUI>();
  startDRRace = Find<StartDRRace>();
  StartRoutine(Begin());
}

void DR_CarDashboard::OnDestroy() {
  if (MediationAdvertismentsBase::Instance) MediationAdvertismentsBase::Instance->HideBanner();
  // Clears the shared pointer only if it is this dashboard's, since `OnWake` leaves an earlier
  // holder in place.
  if (Instance.Get() == this) Instance = nullptr;
}

Routine DR_CarDashboard::Begin() {
  if (MediationAdvertismentsBase::Instance) MediationAdvertismentsBase::Instance->ShowBanner();
  if (resetFade) resetFade->color = {0, 0, 0, 1};
  // Until the car is set the black cover stays opaque and no button has a handler.
  co_await Until([this] { return static_cast<bool>(playerCar); });
  if (resetFade) Animate(resetFade->color.a).To(0, 0.2f).With(Ease::InOutSine).After(1);
  if (ShiftLineMask) {
    UiRect& mask = *ShiftLineMask;
    mask.SetOffsets({0, mask.OffsetMin().y}, {0, mask.OffsetMax().y});
    // The parent's width is preferred, with the mask's own as fallback. `SetShiftQualityRange`
    // scales both window edges by it, so it must be set before the call below.
    width_ = mask.node.Parent() && mask.node.Parent()->Find<UiRect>() ? mask.node.Parent()->Find<UiRect>()->Size().x
                                                                      : mask.Size().x;
  }
  SetShiftQualityRange(0);
  // Started without being awaited, so its six second wait does not delay the buttons.
  StartRoutine(TakeScreenshot(false));
  const Ref<Node> panel = optionsPanel;
  if (MenuButton)
    MenuButton->onClick.Subscribe(this, [panel] {
      if (panel) panel->SetActive(true);
    });
  if (cancelButton)
    cancelButton->onClick.Subscribe(this, [panel] {
      if (panel) panel->SetActive(false);
    });
  if (quitButton) quitButton->onClick.Subscribe(this, [this] { BackToMenu(); });
  if (NosButton) NosButton->onClick.Subscribe(this, [this] { FireNitro(); });
  if (UpShiftButton) UpShiftButton->onClick.Subscribe(this, [this] { UpShift(); });
  if (DownShitfButton) DownShitfButton->onClick.Subscribe(this, [this] { DownShift(); });
  wired_ = true;
}

Vec2 DR_CarDashboard::NeedlePosition(float r) const {
  // Across the dial x runs evenly while y follows half a sine: lowest at 0, highest at 0.5, lowest
  // again at 1. The clamp keeps the sine from turning negative when `r` passes 1.
  return {Lerp(RPM_NeedleStartPosition, RPM_NeedleEndPosition, r),
          Lerp(RPM_NeedleMinY, RPM_NeedleMaxY, std::sin(Clamp01(r) * Pi))};
}

void DR_CarDashboard::OnPhysicsStep() {
  if (!playerCar || !playerCar->CarScript) return;
  VKT_CarControllerV3& car = *playerCar->CarScript;
  if (Gear) Gear->text = std::to_string(car.currentGear + 1);
  // Full scale is 110 % of the maximum: with 8000 rpm the dial ends at 8800, and 4400 puts the
  // needle at the top.
  const float r = car.engineRPM / (car.maxEngineRPM * 1.1f);
  if (RPM_Needle) {
    RPM_Needle->position = NeedlePosition(r);
    RPM_Needle->node.SetLocalRotation(Euler(0, 0, Lerp(RPM_NeedleStartRotation, RPM_NeedleEndRotation, r)));
  }
  if (RpmFill) RpmFill->fillAmount = std::clamp(r, 0.f, 1.f);
  if (Speed) Speed->text = std::to_string(static_cast<int>(car.speed));
  if (NosFill && playerCar->UseNOS) {
    car.boostInput = 2.5f;
    // Only nitro above the reserve of 5 is shown: 55 with a capacity of 100 fills half. At 5 the
    // burn ends and the boost returns to 1.
    NosFill->fillAmount = std::clamp((car.NoS - 5) / car.nitrosCapacity, 0.f, 1.f);
    if (car.NoS <= 5) {
      playerCar->UseNOS = false;
      car.boostInput = 1;
      if (BlueBack) Animate(BlueBack->color.a).To(0, 0.2f).With(Ease::OutSine);
    }
  }
  const int place = playerCar->racePlace ? playerCar->racePlace->Place() : 0;
  // Without a `racePlace` the place is 0; that, or a place above 4, leaves the last label
  // standing.
  if (place >= 1 && place <= 4) {
    if (RacePlaceText) RacePlaceText->text = PlaceText(place);
    if (RacePlaceColor) RacePlaceColor->color = place == 1 ? RacePlaceFirstColor : RacePlaceOtherColor;
  }
}

void DR_CarDashboard::SetShiftQualityRange(int nextGear) {
  if (!playerCar || !playerCar->CarScript || !ShiftLineMask) return;
  const VKT_CarControllerV3& car = *playerCar->CarScript;
  // `nextGear` is an offset: 0 at the start, 1 after an up shift, -1 after a down shift. It treats
  // `currentGear` as still holding the gear being left.
  const int g = car.currentGear + nextGear;
  // The top gear has nothing to shift up to, so the window is hidden: with 6 gears, from index 5
  // on.
  if (g >= car.totalGears - 1) {
    ShiftLineMask->node.SetActive(false);
    return;
  }
  ShiftLineMask->node.SetActive(true);
  const Vec2 window = playerCar->GetShiftRange(g);
  const float scale = car.maxEngineRPM * 1.1f;
  UiRect& mask = *ShiftLineMask;
  // The edges are insets from either side, the right one negative. With a width of 400, a scale of
  // 11000 and a window of 5500 to 8800, left is 200 and right is -80.
  const float left = width_ * window.x / scale, right = -width_ * (1 - window.y / scale);
  const Ref<UiRect> rect = ShiftLineMask;
  // Both edges move at once, so each setter changes its own x and reads the other values afresh; a
  // stored copy would undo the other tween's progress.
  Animate(mask.OffsetMin().x,
          [rect](float x) {
            if (rect) rect->SetOffsets({x, rect->OffsetMin().y}, rect->OffsetMax());
          })
      .To(left, 0.2f)
      .With(Ease::OutSine);
  Animate(mask.OffsetMax().x,
          [rect](float x) {
            if (rect) rect->SetOffsets(rect->OffsetMin(), {x, rect->OffsetMax().y});
          })
      .To(right, 0.2f)
      .With(Ease::OutSine);
}

void DR_CarDashboard::FireNitro() {
  if (!playerCar || !NosButton || !NosButton->interactable) return;
  // The guard above then turns away further presses, and the end of the burn does not switch the
  // button back on.
  NosButton->interactable = false;
  playerCar->UseNOS = true;
  if (NosText) NosText->text = TimesText("0");
  if (BlueBack) Animate(BlueBack->color.a).To(1, 0.2f).With(Ease::OutSine);
  // This picture, 0.1 seconds into the burn, replaces the one from the start of the race if the
  // capture succeeds.
  StartRoutine(TakeScreenshot(true));
}

void DR_CarDashboard::Jump(UiRect& picture) {
  const Ref<UiRect> rect = picture;
  // Taken before the tween moves the picture, so that the second leg can bring it back to this
  // height.
  const float y = picture.position.y;
  Animate(picture.position.y).To(y + 150, 0.3f).With(Ease::OutBounce).Then([this, rect, y] {
    if (rect) Animate(rect->position.y).To(y, 0.2f).With(Ease::OutSine);
  });
}

void DR_CarDashboard::UpShift() {
  if (!playerCar) return;
  const auto sq = playerCar->ShiftUp();
  // A refused shift leaves the arrow, the window and the last rating as they are.
  if (sq == Networked_DRCar::DR_ShiftQuality::Error) return;
  if (UpShiftImage) Jump(*UpShiftImage);
  SetShiftQualityRange(1);
  ShiftQualityEffect(static_cast<int>(sq));
}

void DR_CarDashboard::DownShift() {
  if (!playerCar || !playerCar->ShiftDown()) return;
  if (DownShiftImage) Jump(*DownShiftImage);
  SetShiftQualityRange(-1);
}

void DR_CarDashboard::ShiftQualityEffect(int quality) {
  if (!ShiftQualityColor || !ShiftQualityText) return;
  using Q = Networked_DRCar::DR_ShiftQuality;
  const auto sq = static_cast<Q>(quality);
  const bool arabic = IsArabic();
  // Bad is the default, so every value other than Perfect and Good is shown as bad.
  Color color = BadShiftColor;
  const char* words = arabic ? "ءﻲﺳ" : "BAD";
  if (sq == Q::Perfect) color = PerfectShiftColor, words = arabic ? "زﺎﺘﻤﻣ" : "PERFECT";
  if (sq == Q::Good) color = GoodShiftColor, words = arabic ? "ﺪﻴﺟ" : "GOOD";
  ShiftQualityText->text = words;
  // A new rating starts the banner over; the shift window's and the buttons' tweens go on.
  for (const Tween& tween : banner_) tween.Stop();
  banner_.clear();
  // The rating colour gives only the hue; the alpha starts at 0 and is tweened to 0.8.
  color.a = 0;
  ShiftQualityColor->color = color;
  Node& banner = ShiftQualityColor->node;
  banner.SetLocalScale({0.8f, 1, 1});
  ShiftQualityText->color = {1, 1, 1, 0};
  banner_.push_back(Animate(LocalScaleOf(banner)).To(Vec3(1), 0.2f).With(Ease::OutSine));
  banner_.push_back(Animate(ShiftQualityColor->color.a).To(0.8f, 0.15f).With(Ease::OutSine));
  const Ref<Image> back = ShiftQualityColor;
  const Ref<Text> text = ShiftQualityText;
  // Fade in, hold for a second, fade out. Each later stage also goes into `banner_`, so a new
  // rating can stop the chain wherever it stands; a stage left out would go on to fade the new
  // banner.
  banner_.push_back(Animate(ShiftQualityText->color.a).To(0.8f, 0.2f).With(Ease::OutSine).Then([this, back, text] {
    banner_.push_back(Delay(1, [this, back, text] {
      if (!back || !text) return;
      banner_.push_back(Animate(LocalScaleOf(back->node)).To({0.8f, 1, 1}, 0.15f).With(Ease::OutSine));
      banner_.push_back(Animate(back->color.a).To(0, 0.1f).With(Ease::OutSine));
      banner_.push_back(Animate(text->color.a).To(0, 0.1f).With(Ease::OutSine));
    }));
  }));
}

Routine DR_CarDashboard::TakeScreenshot(bool nitro) {
  co_await Seconds(nitro ? 0.1f : 6.f);
  co_await EndOfFrame();
  if (!endRaceUI || !endRaceUI->EndRaceLastFrame) co_return;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) co_return;
  const Vec2 size = Screen::Size();
  Picture picture = CaptureCamera(*camera, static_cast<int>(size.x), static_cast<int>(size.y));
  // An empty capture keeps whatever picture the end screen already has.
  if (picture.width == 0) co_return;
  auto texture = std::make_shared<Texture>(std::move(picture));
  texture->mipmaps = false;
  endRaceUI->EndRaceLastFrame->sprite = MakeSprite(texture, "EndRaceFrame");
}

void DR_CarDashboard::BackToMenu() {
  // A second press would log the exit again and subscribe a second `leave`.
  if (quitting_) return;
  quitting_ = true;
  // Set before the disconnect, so it already stands when the event arrives.
  GameInstance::disconnectedIntentionally = true;
  OnlineManager::LogEvent("Left_Room", {{"GameType", "DuvaZudo"}, {"FinishedMatch", "false"}});
  const auto leave = [this] {
    // With the ad service the menu loads from the interstitial's callback, otherwise at once.
    if (MediationAdvertismentsBase::Instance) {
      MediationAdvertismentsBase::Instance->ShowInterstitial({this, [] { ToMenu(); }});
    } else {
      ToMenu();
    }
  };
  // An offline race may never have connected: it has no disconnect to wait for.
  if (!Rooms::IsConnected()) {
    leave();
    return;
  }
  // Subscribed before disconnecting so that the event cannot be missed. `leave` is captured by
  // value because this method may have returned by then.
  Rooms::Events().disconnected.Subscribe(this, [leave](DisconnectCause) { leave(); });
  Rooms::Disconnect();
}

}  // namespace tavix
