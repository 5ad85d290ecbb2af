// A game started in a named scene has what the skipped screens would have given it.
#include "game/shell/game_instance.h"
#include "game/shell/records/car_save_data.h"
#include "platform/preferences.h"
#include "support/journey.h"

namespace tavix {
namespace {

using Language = PlayerSettings::Language;
using DirectStart = Journey;

TEST_F(DirectStart, AFirstRunReadsEnglishAndTakesTheFirstFreeCar) {
  GameInstance::carSaveData = nullptr;
  Start("Showcase");
  Play("expect SUSPENSION");
  EXPECT_EQ(GameInstance::playerSettings.language, Language::English);
  ASSERT_TRUE(GameInstance::carSaveData);
  EXPECT_EQ(GameInstance::carSaveData->name, "Chevrolet_Caprice_14");
}

TEST_F(DirectStart, ALaterRunKeepsTheStoredLanguage) {
  PlayEarlier("expect PLAY\ntap OptionsButton\ntap arabic\nkey Escape\nwait 0.5", {"--scene", "MainMenu"});
  Start("Showcase");
  Play("expect \"نظام التعليق\"");
}

TEST_F(DirectStart, ALaterDriveInEnglishStaysInEnglish) {
  PlayEarlier("wait 1\nexpect km/h", {"--scene", "OpenWorld"});
  GameInstance::playerSettings = {};  // As a new process starts.
  ASSERT_EQ(GameInstance::playerSettings.language, Language::Arabic);
  Start("OpenWorld");
  Play("wait 1\nexpect km/h");
  EXPECT_EQ(GameInstance::playerSettings.language, Language::English);
}

}  // namespace
}  // namespace tavix
