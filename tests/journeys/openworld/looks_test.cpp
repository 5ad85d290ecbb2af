// The HUD over every map, in both languages: no text leaves the window, lies over another or lacks a glyph, and no text
// or control sticks out of its panel. With TAVIX_SHOTS set to a folder, the pictures are kept there.
#include "support/looks.h"

#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "game/playscene/hud/chase_panels.h"
#include "game/shell/game_instance.h"
#include "game/shell/game_settings.h"
#include "support/journey.h"

namespace tavix {
namespace {

struct MapLook {
  const char* map;
  GameTime time;
  GameWeather weather;
  const char* language;

  std::string Name() const {
    return fmt::format("{}_{}_{}", map,
                       weather == GameWeather::Rain ? "rain"
                       : time == GameTime::Day      ? "day"
                                                    : "night",
                       language);
  }
};

class HudLooks : public Journey, public testing::WithParamInterface<MapLook> {
 protected:
  void Drive() {
    const MapLook look = GetParam();
    if (std::string_view(look.language) == "arabic") {
      // The language is the player's own setting, chosen in the menu and kept for the next start.
      Start("MainMenu");
      Play("tap OptionsButton\ntap arabic\nkey Escape\nwait 0.5");
      game.reset();
    }
    GameInstance::gameSettings.gameTime = look.time;
    GameInstance::gameSettings.gameWeather = look.weather;
    Start(look.map);
    Play("wait 2\nkeydown Up\nwait 2\nkeyup Up");
    Check(look.Name());
    // And with the police on the car's tail, whose panel takes the top left.
    if (ChasePanels::Instance) ChasePanels::Instance->SetIsBeingChased(true);
    Play("wait 0.5");
    Check(look.Name() + "-chased");
    // And with the drive's options open, whose box keeps clear of the ad's banner.
    if (const std::string_view map = look.map; map != "DR_City" && map != "TestDrive") {
      Play("key O\nwait 0.5");
      Check(look.Name() + "-options");
    }
  }

  void Check(const std::string& name) {
    ExpectTidyScreen(name, {1280, 720});
    if (const char* folder = std::getenv("TAVIX_SHOTS")) Play(fmt::format("screenshot {}/hud-{}.png", folder, name));
  }
};

class EveryLook : public HudLooks {};

TEST_P(HudLooks, NothingOnTheHudClipsOrOverlaps) { Drive(); }
TEST_P(EveryLook, SlowNothingOnTheHudClipsOrOverlapsByNightOrInTheRain) { Drive(); }

constexpr const char* Maps[] = {"OpenWorld", "Airport", "Desert", "Tafjeer", "TestDrive", "DR_City"};

std::vector<MapLook> Looks(bool byDay) {
  std::vector<MapLook> looks;
  for (const char* language : {"english", "arabic"}) {
    for (const char* map : Maps) {
      if (byDay) {
        looks.push_back({map, GameTime::Day, GameWeather::Clear, language});
        continue;
      }
      looks.push_back({map, GameTime::Night, GameWeather::Clear, language});
      if (std::string_view(map) != "TestDrive") looks.push_back({map, GameTime::Day, GameWeather::Rain, language});
    }
  }
  return looks;
}

const auto Named = [](const auto& info) { return info.param.Name(); };
INSTANTIATE_TEST_SUITE_P(ByDay, HudLooks, testing::ValuesIn(Looks(true)), Named);
INSTANTIATE_TEST_SUITE_P(ByNightAndInTheRain, EveryLook, testing::ValuesIn(Looks(false)), Named);

}  // namespace
}  // namespace tavix
