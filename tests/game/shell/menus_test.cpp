/*
 * Exercises the menu side of the game: counters, offer timers, Arabic letters, volume levels, the
 * title bar, both options panels, and the sliding and fading pieces. The plain functions are
 * called directly with worked values. The Menus tests instead build a small node tree by hand,
 * wire its fields, and run frames or seconds of the scene before looking at the result. Player
 * stats and settings live in static members of GameInstance, so a test sets what it relies on
 * before it acts. The audio mixer and the language event are reached statically too.
 */
#include <cmath>

#include "game/playscene/hud/car_dashboard.h"
#include "game/shell/game_instance.h"
#include "game/shell/language/language_selector.h"
#include "game/shell/language/string_extension.h"
#include "game/shell/main_menu_audio_manager.h"
#include "game/shell/menus/main_menu.h"
#include "game/shell/menus/title_bar.h"
#include "game/shell/motion/menu_motion.h"
#include "game/shell/motion/pan.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "game/shell/settings/in_game_options.h"
#include "game/shell/settings/options.h"
#include "game/shell/settings/options_toggle.h"
#include "game/store/offers.h"
#include "game/vehicle/controller/vkt_settings.h"
#include "game/vehicle/input/vkt_mobile_buttons.h"
#include "platform/arabic.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using Language = PlayerSettings::Language;

TEST(Counters, CloseFortyPercentAFrameAndJumpTheLastTen) {
  std::vector<int> shown;
  // The lambda-free loop feeds each result back in, so the list is the whole roll from 0.
  // Fractions are dropped: 784 plus 40 percent of the remaining 216 is 870.4, shown as 870. At 989
  // there are still 11 to go and the value eases to 993; with 7 to go it lands on 1000.
  for (int value = 0; value != 1000;) shown.push_back(value = NextCounterValue(value, 1000));
  EXPECT_EQ(shown, (std::vector{400, 640, 784, 870, 922, 953, 971, 982, 989, 993, 1000}));
  EXPECT_EQ(NextCounterValue(1000, 1005), 1005);
  // Rolling down follows the same rule: 40 percent of 5000 is 2000, which leaves 3000.
  EXPECT_EQ(NextCounterValue(5000, 0), 3000);
}

TEST(OfferTimer, ShowsDaysOrTheLastDaysSeconds) {
  constexpr std::int64_t Second = 1000, Minute = 60 * Second, Hour = 60 * Minute, Day = 24 * Hour;
  GameInstance::playerSettings.language = PlayerSettings::Language::English;
  // With a day or more left the seconds are dropped, so the 5 seconds here do not show.
  EXPECT_EQ(TimeLeftText(2 * Day + 3 * Hour + 4 * Minute + 5 * Second, 0), "2d 03h 04m");
  // Below a day the text changes to hours, minutes and seconds, and the odd 500 ms are cut rather
  // than rounded up to 08s.
  EXPECT_EQ(TimeLeftText(5 * Hour + 6 * Minute + 7 * Second + 500, 0), "05h 06m 07s");
  // Exactly one day already counts as days; the boundary belongs to the longer form.
  EXPECT_EQ(TimeLeftText(Day, 0), "1d 00h 00m");
  // Arabic has its own units, from the right.
  GameInstance::playerSettings.language = PlayerSettings::Language::Arabic;
  EXPECT_EQ(TimeLeftText(Day, 0), Arabic::ToDisplay("1ي 00س 00د"));
}

TEST(OfferTimer, TheFirstStartIsReadAsWholeMillisecondsOrNotAtAll) {
  // Digits before the point count and the fraction is cut off. Zero is a real time and must stay
  // distinct from no value, which is what empty text, letters among the digits, or a missing whole
  // part give.
  const struct {
    const char* text;
    std::optional<std::int64_t> ms;
  } cases[] = {
      {"1767225600000", 1767225600000},
      {"1767225600000.375", 1767225600000},
      {"0", 0},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"12abc.5", std::nullopt},
      {".5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFirstStart(c.text), c.ms) << c.text;
}

TEST(Letters, OnlyIsolatedFormsBecomeBaseLetters) {
  // Isolated alef, meem and hamza turn into their base letters, while the space, Latin letters and
  // digits pass through untouched.
  EXPECT_EQ(StringExtension::FixLetters("\uFE8D\uFEE1\uFE80 Tavix 15"), "\u0627\u0645\u0621 Tavix 15");
  EXPECT_EQ(StringExtension::FixLetters("\uFEE4"), "\uFEE4");  // A middle form stays.
  EXPECT_EQ(StringExtension::FixLetters(""), "");
}

TEST(Volume, InGameSlidersReachLessFarInAVoiceChannel) {
  using Voice = InGameVolume::Voice;
  // The master level is the one the drive starts at and the microphone switch sets: the menu leaves it at 0.85, which
  // is the room's muted level, and half of it is the open one.
  const struct {
    float level;
    Voice voice;
    float reached;
  } masters[] = {{1, Voice::None, 1},          {0.4f, Voice::None, 0.4f},  {0.85f, Voice::Muted, 0.85f},
                 {0.85f, Voice::Open, 0.425f}, {0.3f, Voice::Muted, 0.3f}, {0.3f, Voice::Open, 0.15f}};
  // An open microphone halves the master level, as in 0.85 to 0.425 and 0.3 to 0.15. With a muted
  // microphone or no voice channel the level is reached unchanged.
  for (const auto& c : masters) EXPECT_FLOAT_EQ(InGameVolume::Master(c.level, c.voice), c.reached) << c.level;
  // With the microphone open, a music slider at 0.5 reaches 0.16 * 0.5 + 0.1 = 0.18.
  EXPECT_FLOAT_EQ(InGameVolume::Music(0.5f, Voice::Open), 0.4f * 0.4f * 0.5f + 0.1f);
  EXPECT_FLOAT_EQ(InGameVolume::Effects(0.1f), 0.1f);
}

// Gives each test empty player stats, English settings and a root node to hang its menu parts on.
// Both statics are replaced in the constructor, so choices made by one test do not reach the next.
class Menus : public SceneTest {
 protected:
  Menus() {
    GameInstance::playerStats = PlayerStats::FromJson("{}");
    GameInstance::playerSettings = {.language = Language::English};
  }

  Ref<OptionsToggle> AddToggle(Node& parent) {
    Node& node = parent.AddChild("toggle");
    node.Add<Button>();
    auto& toggle = node.Add<OptionsToggle>();
    // The mark is a child node of its own; tests read its active state to learn whether the toggle
    // shows as chosen.
    toggle.on = node.AddChild("on");
    return toggle;
  }

  Node& scene = Node::Create("scene");
};

TEST_F(Menus, TheMenuMusicPassesOverASongThatIsMissing) {
  // Only two of the six songs are there, a second long each.
  for (const int index : {1, 4}) {
    Resources::Register<AudioClip>(fmt::format("Music/Music-{:02}", index), [] {
      // One mono channel with SampleRate samples is exactly one second of silence, so a new song
      // is due about once a second.
      return std::make_shared<AudioClip>(1, AudioClip::Mono, [] { return std::vector<float>(AudioClip::SampleRate); });
    });
  }
  MainMenuAudioManager& audio = scene.AddChild("audio").Add<MainMenuAudioManager>();
  audio.music = audio.node.AddChild("music").Add<AudioSource>();
  audio.SFX = audio.node.AddChild("sfx").Add<AudioSource>();
  std::vector<AudioClip*> played;
  for (int second = 0; second < 12; ++second) {
    RunSeconds(1);
    // The clip must be set at each check: a missing song has to be passed over, not leave the
    // source empty for its turn.
    ASSERT_TRUE(audio.music->GetClip()) << "after " << second << " s";
    // A clip is noted when it differs from the one before, so the size of the list counts changes
    // of song. Twelve checks and a floor of ten leave room for changes that fall just beside a
    // check.
    if (played.empty() || played.back() != audio.music->GetClip().get()) played.push_back(audio.music->GetClip().get());
  }
  EXPECT_GE(played.size(), 10u) << "a new song each second";
  for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]);
}

TEST_F(Menus, ACounterHiddenWhileItRollsRollsAgainWhenShown) {
  TitleBar& bar = scene.AddChild("bar").Add<TitleBar>();
  for (auto* counter : {&bar.title, &bar.coins, &bar.premiumCoins, &bar.bailTickets}) {
    *counter = bar.node.AddChild("counter").Add<Text>();
  }
  Wallet::Add(Currency::Coins, 1000);
  bar.ShowTitleBar("", true, false);
  RunFrames(2);
  // Two frames of the roll towards 1000 give 400 and then 640, so the bar is hidden below while
  // the counter is still on its way.
  EXPECT_EQ(bar.coins->text, "640");

  bar.HideTitleBar();
  Wallet::Add(Currency::Coins, 1000);
  bar.ShowTitleBar("Options", true, false);
  // After the second 1000 the balance is 2000. The counter must reach it although the first roll
  // was cut short by hiding the bar.
  ASSERT_TRUE(RunUntil([&] { return bar.coins->text == "2000"; }, 2));
  EXPECT_EQ(bar.title->text, "OPTIONS");  // Any title key shows through the table, in the present language.
}

TEST_F(Menus, OptionsShowTheChoiceAndApplyItAtOnce) {
  Options& options = scene.AddChild("options").Add<Options>();
  options.english = AddToggle(options.node);
  options.arabic = AddToggle(options.node);
  options.soundSettings.MasterMixer = &AudioMixer::Main();
  options.soundSettings.MusicOn = AddToggle(options.node);
  options.soundSettings.MusicOff = AddToggle(options.node);
  int changes = 0;
  LanguageSelector::updateLanguage.Subscribe(owner, [&changes] { ++changes; });

  options.Language(1);
  EXPECT_EQ(GameInstance::playerSettings.language, Language::Arabic);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(options.arabic->on->IsActiveSelf());
  EXPECT_FALSE(options.arabic->Find<Button>()->interactable);
  EXPECT_TRUE(options.english->Find<Button>()->interactable);
  // The lookup follows the new language without a restart. The expected text is in display order,
  // last letter first, with presentation forms kept where letters join.
  EXPECT_EQ(Translation::Get("Options"), "تاداﺪﻋا");

  options.Language(5);  // No toggle of its own: the choice stays shown as it was.
  EXPECT_TRUE(options.arabic->on->IsActiveSelf());
  options.Language(0);

  // Music is on or off in the menu: a stored 0.6 plays at 0.8, a stored 0.5 is off.
  options.soundSettings.SetValues(1, 0.6f, 1);
  EXPECT_FLOAT_EQ(GameInstance::playerSettings.music, 0.8f);
  // The mixer takes 35 times the natural logarithm of the level, so 0.8 becomes about -7.8.
  EXPECT_FLOAT_EQ(AudioMixer::Main().Get("Music"), 35 * std::log(0.8f));
  EXPECT_TRUE(options.soundSettings.MusicOn->on->IsActiveSelf());
  options.soundSettings.SetValues(1, 0.5f, 1);
  // Off is stored as 0.1 and not as 0: 35 * ln 0.1 is about -80.6, while the logarithm of 0 has no
  // finite value.
  EXPECT_FLOAT_EQ(GameInstance::playerSettings.music, 0.1f);
  EXPECT_FALSE(options.soundSettings.MusicOn->on->IsActiveSelf());
  // Although 1 was passed for the master level, the menu stores 0.85.
  EXPECT_FLOAT_EQ(GameInstance::playerSettings.master, 0.85f);
}

TEST_F(Menus, TheInGameOptionsKeepTheEffectsSliderWhereLeftAndSwitchTheSteering) {
  Resources::Register<VKT_Settings>("VKTAssets/VKT_Settings", [] { return std::make_shared<VKT_Settings>(); });
  Node& hud = scene.AddChild("hud");
  hud.Add<VKT_MobileButtons>();
  // Each call makes a fresh panel under the same hud, as a new play would. The slider and toggles
  // are wired before Init, which needs them to show the stored level and choice.
  const auto build = [&] {
    InGameOptions& options = hud.AddChild("options").Add<InGameOptions>();
    options.SFXSlider = options.node.AddChild("sfx").Add<Slider>();
    options.Buttons = AddToggle(options.node);
    options.Accelerometer = AddToggle(options.node);
    options.Init();
    return Ref<InGameOptions>(options);
  };
  GameInstance::playerSettings.sfx = 0.3f;
  const Ref<InGameOptions> options = build();
  EXPECT_FLOAT_EQ(options->SFXSlider->Value(), 0.3f);
  options->SFXSlider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(GameInstance::playerSettings.sfx, 0.6f);
  // The setting keeps the slider's own position, 0.6, while the mixer gets the reduced level 0.4,
  // about -32.1. Storing the reduced level would make the slider jump when the panel is next
  // built.
  EXPECT_FLOAT_EQ(AudioMixer::Main().Get("SFX"), 35 * std::log(0.5f * 0.6f + 0.1f));

  VKT_Settings& steering = *VKT_Settings::Instance();
  // The click below proves something only if steering starts out on the buttons.
  ASSERT_FALSE(steering.useAccelerometerForSteering);
  options->Accelerometer->node.Get<Button>().onClick.Raise();
  EXPECT_EQ(InGameOptions::SelectedMobileButtons(), 1);
  EXPECT_TRUE(steering.useAccelerometerForSteering) << "the choice steers at once";
  EXPECT_TRUE(options->Buttons->node.Get<Button>().interactable);

  // A later run starts with the buttons; its first play steers as the player chose.
  steering.useAccelerometerForSteering = false;
  // No button is clicked on this second panel, so the steering can change only through the choice
  // kept from the first one.
  build();
  EXPECT_TRUE(steering.useAccelerometerForSteering);
}

TEST_F(Menus, APieceSlidesAndAnotherFadesWithTheMenuOnItsOwnSideOnly) {
  Node& hudNode = scene.AddChild("hud");
  CarDashboard& hud = hudNode.Add<CarDashboard>();
  Node& piece = hudNode.AddChild("piece");
  piece.Add<UiRect>().position = {10, 20};
  Move& move = piece.Add<Move>();
  move.endPos = {-200, 20};
  move.easeType = Ease::Linear;
  Image& image = piece.Add<Image>();
  Fade& fade = piece.Add<Fade>();
  fade.easeType = Ease::Linear;
  RunSeconds(0.5f);
  // Closing with no menu open must leave the piece at its starting place. The 0.3 s is enough for
  // a full slide, as the later legs show.
  hud.closeMenuDelegate.Raise(false);
  RunSeconds(0.3f);
  ASSERT_NEAR(piece.Get<UiRect>().position.x, 10, 0.01f);

  // The flag names a side. Move and Fade keep their default side here, which answers to false, so
  // true must leave both position and alpha alone.
  hud.openMenuDelegate.Raise(true);  // The other side's menu.
  RunSeconds(0.3f);
  EXPECT_EQ(piece.Get<UiRect>().position, Vec2(10, 20));
  EXPECT_FLOAT_EQ(image.color.a, 1);

  hud.openMenuDelegate.Raise(false);
  RunSeconds(0.3f);
  EXPECT_NEAR(piece.Get<UiRect>().position.x, -200, 0.01f);
  EXPECT_NEAR(image.color.a, 0, 0.01f);
  hud.closeMenuDelegate.Raise(false);
  RunSeconds(0.3f);
  // The way back ends at the position the piece had before it first moved; the test never hands
  // that position to Move.
  EXPECT_NEAR(piece.Get<UiRect>().position.x, 10, 0.01f);
  EXPECT_NEAR(image.color.a, 1, 0.01f);
}

TEST_F(Menus, APanWithNoDurationTakesASecondALeg) {
  Node& thing = scene.AddChild("thing");
  Pan& pan = thing.Add<Pan>();
  pan.easeType = Ease::Linear;
  pan.endV3 = {0, 2, 0};
  RunSeconds(1.05f);
  EXPECT_NEAR(thing.LocalPosition().y, 2, 0.1f);
  // The extra 0.25 s covers a rest at the far end before the second leg, which brings the node
  // back to its start.
  RunSeconds(0.25f + 1.05f);
  EXPECT_NEAR(thing.LocalPosition().y, 0, 0.1f);
}

}  // namespace
}  // namespace tavix
