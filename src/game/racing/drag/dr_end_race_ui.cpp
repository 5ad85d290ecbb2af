/*
 * Plays the end of a drag race and pays out its reward. StartEndAnimation is the way in: it fills
 * the card through SetData, fades the race HUD out and the card in, flashes, swaps the live view
 * for the still, and hands over to EnterElements for the place, the rows and the buttons. The
 * reward waits in Coins, where DoubleCoin may double it, until BackToMainMenu adds it to the
 * player's saved coins. The flags opened_, doubledCoins, banked_ and leaving_ keep these steps
 * from happening twice.
 */
#include "game/racing/drag/dr_end_race_ui.h"

#include <fmt/format.h>

#include "game/online/marketing/attribution_sdk.h"
#include "game/online/online_manager.h"
#include "game/playscene/camera/vehicle_camera_controller.h"
#include "game/racing/drag/dr_car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/translation.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/records/encryption.h"
#include "game/shell/records/player_stats.h"
#include "game/store/ad_service.h"
#include "platform/rooms.h"
#include "platform/tween.h"

namespace tavix {

// Half of the place's amount, multiplied by the 0-based difficulty plus one. Second place
// (position 1) at difficulty 2 pays 3 * 500 * 0.5 = 750; fourth at difficulty 0 pays 50.
int DR_EndRaceUI::RewardFor(int position, int difficulty) {
  static constexpr int Amounts[] = {1000, 500, 250, 100};
  if (position < 0 || position > 3) return 0;
  return static_cast<int>(static_cast<float>((difficulty + 1) * Amounts[position]) * 0.5f);
}

// Rounds to tenths of a second, so 12.34 reads "Time - 12.3s". The Arabic line puts the number
// ahead of the label and leaves out the unit.
std::string DR_EndRaceUI::TimeLine(float time) {
  const std::string t = fmt::format("{:.1f}", time);
  return IsArabic() ? t + " - ﺖﻗﻮﻟا" : "Time - " + t + "s";
}

std::string DR_EndRaceUI::CoinsLine(int coins) {
  const std::string n = std::to_string(coins);
  return IsArabic() ? n + " - ةﺰﺋﺎﺠﻟا" : "Reward - " + n;
}

void DR_EndRaceUI::OnStart() {
  if (continueButton) continueButton->onClick.Subscribe(this, [this] { BackToMainMenu(true); });
  if (doubleCoins) doubleCoins->onClick.Subscribe(this, [this] { DoubleCoin(); });
}

Routine DR_EndRaceUI::StartEndAnimation(int position, float time, int coins) {
  if (opened_) co_return;
  // Set before the first wait, so a second call made while the animation is still running also
  // ends at the test above.
  opened_ = true;
  SetData(position, time, coins);
  EnterEndUI();
  co_await Seconds(0.2f);
  Flash();
  // The flash takes 0.1 s to reach white and holds for another 0.1 s, so the swap below falls
  // about when the screen is still covered.
  co_await Seconds(0.2f);
  // The still of the race takes the live view's place; without one, the live view stays.
  if (DR_CarDashboard::Instance && DR_CarDashboard::Instance->CarCamera && EndRaceLastFrame &&
      EndRaceLastFrame->sprite) {
    DR_CarDashboard::Instance->CarCamera->node.SetActive(false);
    EndRaceLastFrame->node.SetActive(true);
  }
  co_await Seconds(0.5f);
  StartRoutine(EnterElements());
}

// Runs before anything is shown, and also sets the badge's starting look for EnterElements.
void DR_EndRaceUI::SetData(int position, float time, int coins) {
  Coins = coins;
  // A place outside the four takes the last one's looks.
  const std::size_t slot = static_cast<std::size_t>(std::clamp(position, 0, 3));
  const Color c = positionColors[slot];
  for (const Ref<Image>& line : largeLines) {
    if (line) line->color = {c.r, c.g, c.b, 0.9f};
  }
  for (const Ref<CanvasGroup>& row : {timeObject, coinsObject}) {
    if (!row) continue;
    if (const Ref<Image> tint = row->Find<Image>()) tint->color = {c.r, c.g, c.b, 0.4f};
  }
  if (positionText)
    positionText->text = position >= 0 && position <= 3 ? DR_CarDashboard::PlaceText(position + 1) : "-";
  if (positionImage) {
    // Twice its size and fully transparent: EnterElements shrinks it to 1 and fades it in.
    positionImage->node.SetLocalScale(Vec3(2));
    positionImage->color = {c.r, c.g, c.b, 0};
  }
  if (timeText) timeText->text = TimeLine(time);
  if (coinsText) coinsText->text = CoinsLine(Coins);
}

void DR_EndRaceUI::EnterEndUI() {
  // Continue and the doubling offer start invisible and slightly large; the last stage of
  // EnterElements brings them in.
  for (const Ref<Node>& part : {continueButton ? Ref<Node>(continueButton->node) : Ref<Node>(), doubleCoinsParent}) {
    if (!part) continue;
    part->SetLocalScale(Vec3(1.1f));
    if (const Ref<CanvasGroup> group = part->Find<CanvasGroup>()) group->alpha = 0;
  }
  if (EndUI) {
    EndUI->alpha = 0;
    EndUI->node.SetLocalScale(Vec3(1.1f));
    EndUI->node.SetActive(true);
    Animate(LocalScaleOf(EndUI->node)).To(Vec3(1), 0.3f).With(Ease::OutSine).After(0.35f);
    Animate(EndUI->alpha).To(1, 0.3f).With(Ease::OutSine).After(0.35f);
  }
  if (GameUI) {
    const Ref<CanvasGroup> game = GameUI;
    Animate(LocalScaleOf(GameUI->node)).To(Vec3(0.9f), 0.3f).With(Ease::OutSine);
    Animate(GameUI->alpha).To(0, 0.3f).With(Ease::OutSine).Then([game] {
      // The HUD is switched off only when its fade has ended, as an inactive node could not show
      // the fade.
      if (game) game->node.SetActive(false);
    });
  }
}

void DR_EndRaceUI::Flash() {
  if (!flash) return;
  const Ref<Image> white = flash;
  flash->node.SetActive(true);
  // The way out starts from the way in's end, so the two tweens never drive the same alpha at
  // once. White is reached at 0.1 s and starts to clear at 0.2 s.
  Animate(flash->color.a).To(1, 0.1f).With(Ease::Flash).Then([this, white] {
    if (white) Animate(white->color.a).To(0, 0.1f).With(Ease::Flash).After(0.1f);
  });
}

// Window rectangles are in pixels, so the gap is divided by the card's pixels per unit. A card 400
// units high drawn 800 pixels high has 2 pixels per unit; with centres at 500 and 800 the result
// is (500 - 800) / 2 = -150. A missing part or a card without height gives zero, which leaves the
// badge at home.
Vec2 DR_EndRaceUI::BadgeFromCentre() const {
  if (!positionImage || !badgeFrame) return {};
  const Ref<UiRect> own = positionImage->node.Find<UiRect>();
  const Vec2 size = badgeFrame->Size();
  const Rect card = badgeFrame->WindowRect();
  if (!own || size.y <= 0 || card.Size().y <= 0) return {};
  const float pixelsPerUnit = card.Size().y / size.y;
  return Vec2(0, (card.Center().y - own->WindowRect().Center().y) / pixelsPerUnit);
}

Routine DR_EndRaceUI::EnterElements() {
  if (positionImage) {
    // First in the middle of the card; it rises to its own place at the top as the card closes in.
    Node& badge = positionImage->node;
    // The offset has to be measured while the badge still stands in its own place, local position
    // zero; the later tween to Vec3(0) takes it back there.
    badge.SetLocalPosition(Vec3(BadgeFromCentre(), 0));
    Animate(LocalScaleOf(badge)).To(Vec3(1), 0.3f).With(Ease::OutSine);
    Animate(positionImage->color.a).To(1, 0.3f).With(Ease::OutSine);
  }
  co_await Seconds(1.5f);
  if (positionImage) {
    const Ref<Node> badge = positionImage->node;
    Animate(Property<Vec3>{badge, [badge] { return badge->LocalPosition(); },
                           [badge](Vec3 p) { badge->SetLocalPosition(p); }})
        .To(Vec3(0), 0.3f)
        .With(Ease::OutSine);
  }
  if (back) {
    const Ref<UiRect> panel = back;
    Animate(0.f,
            [panel](float t) {
              // Sets the height outright from the tween's value, 0 at the start and -400 at the
              // end, so the result doesn't depend on the number of frames.
              if (panel) panel->size.y = -400 * t;
            })
        .To(1, 0.3f)
        .With(Ease::OutSine);
  }
  // The rows follow each other by 0.05 s, at 0.15 and 0.2 s. A missing row takes up no delay.
  float delay = 0.15f;
  for (const Ref<CanvasGroup>& row : {timeObject, coinsObject}) {
    if (!row) continue;
    row->node.SetLocalScale(Vec3(1.1f));
    Animate(row->alpha).To(1, 0.3f).With(Ease::OutSine).After(delay);
    Animate(LocalScaleOf(row->node)).To(Vec3(1), 0.3f).With(Ease::OutSine).After(delay);
    delay += 0.05f;
  }
  co_await Seconds(1.5f);
  delay = 0;
  for (const Ref<Node>& part : {continueButton ? Ref<Node>(continueButton->node) : Ref<Node>(), doubleCoinsParent}) {
    if (!part) continue;
    Animate(LocalScaleOf(*part)).To(Vec3(1), 0.3f).With(Ease::OutSine).After(delay);
    if (const Ref<CanvasGroup> group = part->Find<CanvasGroup>()) {
      Animate(group->alpha).To(1, 0.3f).With(Ease::OutSine).After(delay);
    }
    delay += 0.2f;
  }
  // The fill is the offer's clock: it drains in WaitTime seconds, then the spinner shrinks away
  // and the button goes dead. Without a fill image no clock runs and the offer stays open.
  if (doubleCoinsFill) {
    Animate(doubleCoinsFill->fillAmount).To(0, WaitTime).With(Ease::Linear).Then([this] {
      if (spinner) {
        const Ref<Node> spin = spinner;
        Animate(LocalScaleOf(*spinner)).To(Vec3(0), 0.2f).With(Ease::OutSine).Then([spin] {
          if (spin) spin->Destroy();
        });
      }
      if (doubleCoins) doubleCoins->interactable = false;
    });
  }
}

void DR_EndRaceUI::DoubleCoin() {
  if (doubledCoins || !doubleCoins || !doubleCoins->interactable) return;
  // Turned off before the video is asked for, so a second press can't ask for another. Nothing in
  // this class turns it on again, so a video that earns no reward also uses up the offer.
  doubleCoins->interactable = false;
  if (continueButton) continueButton->interactable = true;
  if (!MediationAdvertismentsBase::Instance) return;
  MediationAdvertismentsBase::Instance->ShowRewardBasedVideo({this, [this](bool rewarded) {
                                                                if (!rewarded || doubledCoins) return;
                                                                OnlineManager::LogEvent("Double_Coins", "GameType",
                                                                                        std::string("DuvaZudo"));
                                                                // Changes only the amount held here, 500 to 1000 for
                                                                // example; it reaches the saved coins in
                                                                // BackToMainMenu.
                                                                Coins *= 2;
                                                                if (coinsText) coinsText->text = CoinsLine(Coins);
                                                                if (doubleCoinsParent) doubleCoinsParent->Destroy();
                                                                doubledCoins = true;
                                                              }});
}

void DR_EndRaceUI::BackToMainMenu(bool showInterstitial) {
  if (leaving_) return;
  leaving_ = true;
  // Banked and saved before the interstitial and the scene load, so the reward doesn't depend on
  // either finishing.
  if (!banked_ && GameInstance::playerStats) {
    banked_ = true;
    PlayerStats& stats = *GameInstance::playerStats;
    // The saved count is kept encrypted, so it must be decrypted for the sum and encrypted again.
    stats.coins = Encryption::EncryptInt(Encryption::DecryptInt(stats.coins) + Coins);
    GameInstance::SaveStats();
  }
  // Must come before the disconnect, while this client is still the room's master and can close
  // and hide it.
  if (Rooms::InRoom() && Rooms::IsMaster()) {
    Rooms::SetOpen(false);
    Rooms::SetVisible(false);
  }
  if (Rooms::IsConnected()) {
    // Raised before Disconnect, so code that reads the flag while the connection drops already
    // finds it set.
    GameInstance::disconnectedIntentionally = true;
    Rooms::Disconnect();
  }
  // A player who has watched the video for double coins is spared the interstitial. Otherwise the
  // menu loads from the interstitial's callback.
  if (!showInterstitial || doubledCoins || !MediationAdvertismentsBase::Instance) {
    GoToMenuScene();
  } else {
    MediationAdvertismentsBase::Instance->ShowInterstitial({this, [this] { GoToMenuScene(); }});
  }
}

void DR_EndRaceUI::GoToMenuScene() {
  AttributionSDK::Instance().TrackAction("Finished_Race");
  OnlineManager::LogEvent("Left_Room", {{"GameType", "DuvaZudo"}, {"FinishedMatch", "true"}});
  LoadingOverlay::LoadScene("MainMenu");
}

}  // namespace tavix
