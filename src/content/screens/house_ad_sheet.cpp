/*
 * Builds two templates, one for the house ads and one for the countdown that announces an ad, and
 * registers them by name. Each builder lays out its widgets and stores references to them in a
 * component on the template's root, which is then left to drive them. The house ad template
 * carries both a banner and a full-screen card, with the messages for the interstitial and the
 * rewarded kind side by side, so one component serves every form. The countdown lies one order
 * below the house ads, so a sheet that opens covers it.
 */
#include "content/screens/house_ad_sheet.h"

#include "content/kit/kit.h"
#include "game/store/ad_count_down.h"
#include "game/store/house_ad_sheet.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

using namespace ui;

/// Above the loading overlay and the message box.
constexpr int SheetOrder = 1000;

/// The banner sits in the band under the drive's counters and the song's name, above where the drift score rises,
/// and clear of the buttons of the screens that end a race.
void BuildBanner(const Parent& screen, HouseAdSheet& sheet) {
  // Height and offset come from shared constants rather than from numbers here, so the band can be
  // moved without touching this layout.
  const auto banner = screen.Panel("banner").Size(400, BannerHeight).At(Top, {0, BannerTop});
  const auto row = banner.Row("bannerRow", 12).Fill({.left = 16, .right = 16}).Mirrored();
  row.Badge("bannerAd", {"AD", "إعلان"}, Theme::Accent);
  row.Label("bannerText", {"Drift the city with your friends", "فحط في المدينة مع أصدقائك"}, Small.In(Theme::Text))
      .Grow();
  row.Icon("bannerIcon", "sports_score", 24, Theme::Accent);
  sheet.banner = banner;
}

void BuildFullScreen(const Parent& screen, HouseAdSheet& sheet) {
  const DialogCard card = Dialog(screen, "houseAd", {"TAVIX", "تافكس"}, 560);
  card.Badge("adBadge", {"AD", "إعلان"}, Theme::Accent).At(TopRight, {20, 20});
  card.Row("picture").Aligned(Align::Center).Icon("adPicture", "sports_score", 96, Theme::Accent);
  // This message and the rewarded one below are both put in the card, and the sheet holds each
  // separately so that it can show the one that fits the ad.
  sheet.interstitialMessage =
      card.Paragraph("interstitialMessage", {"Open-world rooms are waiting: drift the city together.",
                                             "غرف العالم المفتوح بانتظارك: فحط في المدينة مع أصدقائك"})
          .Aligned(Align::Center);
  sheet.rewardedMessage = card.Paragraph("rewardedMessage", {"Watch to the end to earn your reward.",
                                                             "شاهد الإعلان حتى النهاية لتحصل على مكافأتك"})
                              .Aligned(Align::Center);

  const auto time = card.Row("time", 12).Mirrored();
  time.Label("timeCaption", {"Closes by itself in", "يغلق تلقائيا بعد"}, Small.In(Theme::QuietText)).Grow();
  // The 5 is only the text that the label is built with; the sheet keeps the label and the bar
  // below to show the time left.
  sheet.countdown = time.Label("countdown", Words::Plain("5"), Heading.In(Theme::Accent));
  sheet.timeBar = card.Bar("timeBar");
  sheet.forfeitNote =
      card.Paragraph("forfeitNote", {"Closing it now forfeits the reward.", "الإغلاق الآن يلغي المكافأة"},
                     Small.In(Theme::QuietText))
          .Aligned(Align::Center);
  sheet.close = card.Button("close", {"CLOSE", "إغلاق"}, Secondary, "close").Width(0).WithKey(Key::Escape);
  sheet.fullScreen = card.root;
}

// The component is added first because both builders write their widgets into it.
void BuildHouseAdSheet(Node& root) {
  HouseAdSheet& sheet = root.Add<HouseAdSheet>();
  const auto screen = ui::Screen(root, "houseAds", SheetOrder);
  BuildBanner(screen, sheet);
  BuildFullScreen(screen, sheet);
}

/// Three digits drop through a window one after the other, over a bar that runs across the screen.
void BuildAdCountDown(Node& root) {
  const auto screen = ui::Screen(root, "adCountDown", SheetOrder - 1);
  const Piece<Image> veil = screen.Veil("veil");
  const Stack card = veil.Card("card", {"AN AD IS ON ITS WAY", "إعلان في الطريق"}, 360).At(Middle);
  const Piece<Image> window = card.Shape("digits", Theme::Raised, Theme::Corner).Size(0, 150);
  // Clips the digits to the window, 150 high, so that one above or below it is not seen.
  window.node.Add<Mask>();
  const Box digits = window.Group("countParent").Fill();
  for (const char* digit : {"3", "2", "1"}) {
    // All three digits are laid on the same spot, each as tall as the window, and differ only in
    // their order under the parent: 3, 2, 1. Keep that order, since the component is given the
    // parent and not the single digits.
    digits.Label(digit, Words::Plain(digit), Display.In(Theme::Accent))
        .Size(120, 150)
        .At(Middle, {0, 0})
        .Aligned(Align::Center)
        ->style.size = 104;
  }
  const Box track = screen.Group("track");
  // Sets the height of 6 and the offset from the middle; the anchors that follow then stretch the
  // track from edge to edge. With a width of 0 added to that span, it is as wide as the screen, so
  // this call has to come before them.
  track.rect.Place(Middle, {0, -140}, {0, 6});
  track.rect.anchorMin = {0, 0.5f};
  track.rect.anchorMax = {1, 0.5f};
  // Starts 240 wide at the track's centre. The component gets its rectangle, not its image, so it
  // can move or resize it along the track.
  const Piece<Image> bar = track.Shape("bar", Theme::Accent, 3).Size(240, 6).At(Middle, {0, 0});

  AdCountDown& overlay = root.Add<AdCountDown>();
  overlay.bar = bar.rect;
  overlay.countParent = digits.node;
}

}  // namespace

void RegisterHouseAdSheet() {
  Resources::RegisterTemplate(HouseAdSheet::TemplateName, BuildHouseAdSheet);
  Resources::RegisterTemplate(AdCountDown::TemplateName, BuildAdCountDown);
}

}  // namespace tavix::content
