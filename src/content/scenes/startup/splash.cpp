// The splash scene: what lives for the whole run, the first run's language menu, and the fade into the main menu.
#include "content/kit/kit.h"
#include "content/scenes/play/room_social.h"
#include "content/scenes/startup/startup.h"
#include "game/online/geo_country.h"
#include "game/online/marketing/social_sdk_manager.h"
#include "game/online/online_manager.h"
#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/loading/black_fade.h"
#include "game/shell/notification_manager.h"
#include "game/shell/startup/save_data_patches.h"
#include "game/shell/startup/splash_screen.h"
#include "game/store/ad_service.h"
#include "game/store/purchaser.h"
#include "platform/scene.h"

namespace tavix::content {
namespace {

using namespace ui;

constexpr int FadeOrder = 150;  // Over the loading overlay, so that the overlay itself goes dark.

/// GameInstance first: the others read the settings that it loads.
void AddWholeRun(Node& scene) {
  scene.AddChild("GameInstance").Add<GameInstance>();
  AddTips(scene);
  AddLoadingOverlay(scene);
  scene.AddChild("OnlineManager").Add<OnlineManager>();
  scene.AddChild("BackManager").Add<BackManager>();
  scene.AddChild("NotificationManager").Add<NotificationManager>();
  scene.AddChild("MediationAdvertismentsBase").Add<MediationAdvertismentsBase>();
  scene.AddChild("Purchaser").Add<Purchaser>();
  scene.AddChild("SocialSdkManager").Add<SocialSdkManager>();
  scene.AddChild("GeoCountry").Add<GeoCountry>();
  AddVoiceChat(scene);
}

Ref<Node> AddLanguageMenu(const Parent& screen, SplashScreen& splash) {
  const auto menu = screen.Veil("LanguageMenu");
  const Stack card = menu.Card("card", {}, 480).At(Middle).Padded(Insets::All(32)).Aligned(Align::Center);
  card->spacing = 2 * Theme::Gap;
  card.Icon("globe", "language", 48, Theme::Accent);
  // Both at once: the player has not told us yet which one they read.
  card.Label("title", Words::Plain("Choose your language"), Heading).Aligned(Align::Center).Width(0);
  card.Label("titleArabic", Words::Plain(StringExtension::FixRtlLetters("اختر لغتك")), Heading)
      .Aligned(Align::Center)
      .Width(0);
  const Stack buttons = card.Row("buttons", 16).Width(0).Unmirrored();
  const Ref<SplashScreen> controller = splash;
  // Each button reads the same in both languages: a player who cannot read the other must still find their own.
  buttons.Button("English", Words::Plain("English"), Primary).Grow()->onClick.Subscribe(controller, [controller] {
    controller->ShowLanguageSelection(2);
  });
  buttons.Button("Arabic", Words::Plain(StringExtension::FixRtlLetters("العربية")), Primary)
      .Grow()
      ->onClick.Subscribe(controller, [controller] { controller->ShowLanguageSelection(1); });
  return menu.node;
}

void BuildSplash(Node& scene) {
  AddWholeRun(scene);

  const auto screen = ui::Screen(scene, "SplashCanvas");
  screen.Picture("backdrop", MakeSprite(PaintBackdrop(0)))->fit = Image::Fit::Cover;
  const Stack title = screen.Column("title", 4).At(Top, {0, 72}).Width(800).Aligned(Align::Center);
  title.Label("name", Words::Plain("TAVIX"), {72, true}).Aligned(Align::Center)->style.letterSpacing = 10;
  const auto line =
      title.Label("line", {"DRIFT  ·  RACE  ·  SHOW OFF", "فحّط  ·  سابق  ·  استعرض"}, Strong.In(Theme::Accent));
  line.Aligned(Align::Center);
  scene.AddChild("SplashScreenLoading").Add<SplashScreenLoading>().text = line.widget;

  auto& splash = scene.AddChild("SplashScreen").Add<SplashScreen>();
  scene.AddChild("SaveDataPatches").Add<SaveDataPatches>();
  const Stack sound = screen.Row("sound", 12).At(TopRight).Unmirrored();
  // Above the language question, which comes last: the music can be put out before a language is chosen.
  sound.node.Add<Canvas>().sortOrder = 1;
  sound.Icon("icon", "music_note", 28, Theme::QuietText);
  const auto toggle = sound.Toggle("music");
  toggle->SetOn(GameInstance::playerSettings.music > 0.1f);
  const Ref<SplashScreen> controller = splash;
  toggle->onChanged.Subscribe(controller, [controller](bool on) { controller->OnAudioValueChanged(on); });
  splash.LanguageMenu = AddLanguageMenu(screen, splash);

  const auto fadeCanvas = ui::Screen(scene, "BlackFade", FadeOrder);
  Image& black = fadeCanvas.Shape("black", Colors::Black.WithAlpha(0)).Fill().widget;
  black.blocksPointer = false;
  BlackFade& fade = fadeCanvas.node.Add<BlackFade>();
  fade.Fade = BlackFade::FadeType::IN;
  fade.AutoFade = false;
  fade.WaitTime = 0.2f;
  fade.Duration = 0.6f;
  fade.DestroyOnComplete = false;
  splash.blackFade = fade;
}

}  // namespace

void RegisterStartup() {
  RegisterLogoScene();
  Scene::Register("SplashScreen", BuildSplash);
  RegisterWaitingPanel();
}

}  // namespace tavix::content
