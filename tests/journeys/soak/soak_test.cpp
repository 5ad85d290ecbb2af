// A monkey plays the whole game from the logos: it taps what is on screen, drags, types, holds and presses back at
// random, for a number of seeds and game minutes. No run may crash, log an error or leave a balance below zero.
//
// CI plays a short round. TAVIX_SOAK_SEEDS and TAVIX_SOAK_MINUTES set a longer one.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

#include "game/shell/back_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/wallet.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "script/screen.h"
#include "support/journey.h"

namespace tavix {
namespace {

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  int value = fallback;
  if (text) std::from_chars(text, text + std::strlen(text), value);
  return value > 0 ? value : fallback;
}

struct Spot {
  std::string name;
  Vec2 centre;
};

/// The centres of what the screen lists, from lines such as `name "text" 412,354 456x56`.
std::vector<Spot> SpotsOnScreen() {
  static const std::regex line(R"((\S+) ".*" (-?\d+),(-?\d+) (\d+)x(\d+))");
  std::vector<Spot> spots;
  std::istringstream screen(script::DescribeScreen());
  for (std::string text; std::getline(screen, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    const float x = std::stof(m[2]), y = std::stof(m[3]), w = std::stof(m[4]), h = std::stof(m[5]);
    spots.push_back({m[1], {x + w / 2, y + h / 2}});
  }
  return spots;
}

class Soak : public Journey {
 protected:
  /// One monkey's run of `minutes` of game time.
  void Run(std::uint64_t seed, float minutes) {
    RandomGenerator dice(seed);
    run.seed = seed;
    // From the logos, or dropped straight into a play scene with the first free car.
    const char* const starts[] = {"", "OpenWorld", "DR_City", "LaneRace", "Airport", "Desert", "Tafjeer", "TestDrive"};
    Start(starts[seed % std::size(starts)]);
    const char* const words[] = {"abc", "Driver9", "سيارة", "   ", "@#$%", "😀", "12345", "a@b.c"};
    float played = 0;
    std::set<std::string> visited;
    while (played < minutes * 60) {
      const float roll = dice.Value();
      std::string step;
      if (roll < 0.55f) {
        const auto spots = SpotsOnScreen();
        if (!spots.empty()) {
          const Vec2 at = dice.Pick(spots).centre;
          step = fmt::format("tap {},{}", static_cast<int>(at.x), static_cast<int>(at.y));
        }
      } else if (roll < 0.65f) {
        step = fmt::format("drag {},{} {} {}", dice.Range(0, 1280), dice.Range(0, 720), dice.Range(-400, 400),
                           dice.Range(-300, 300));
      } else if (roll < 0.72f) {
        step = fmt::format("type \"{}\"", dice.Pick(words));
      } else if (roll < 0.80f) {
        // A back at the main menu with nothing open closes the game, which ends the run.
        if (Scene::Name() != "MainMenu" || BackManager::Count() > 0) step = "key Escape";
      } else if (roll < 0.85f) {
        const char* const keys[] = {"Up", "Left", "Right", "Space", "F", "Return", "Tab"};
        const char* key = dice.Pick(keys);
        step = fmt::format("keydown {}\nwait {:.1f}\nkeyup {}", key, dice.Range(0.2f, 2.f), key);
      } else {
        step = fmt::format("wait {:.1f}", dice.Range(0.5f, 4.f));
      }
      if (step.empty()) step = "wait 0.5";
      const std::int64_t before = Time::Frame();
      try {
        Play(step + "\nwait 0.2");
      } catch (const script::Failure& failure) {
        // Whatever the monkey asked for that could not be done is not the game's fault; a game that has closed
        // itself ends the run.
        if (std::string(failure.what()).find("the game has quit") != std::string::npos) break;
      }
      visited.insert(Scene::Name());
      played += static_cast<float>(std::max<std::int64_t>(Time::Frame() - before, 1)) / 30;
      if (GameInstance::playerStats) {
        ASSERT_GE(Wallet::Balance(Currency::Coins), 0) << "seed " << seed << " after: " << step;
        ASSERT_GE(Wallet::Balance(Currency::PremiumCoins), 0) << "seed " << seed << " after: " << step;
      }
    }
    std::string scenes;
    for (const std::string& name : visited) scenes += " " + name;
    std::printf("seed %llu: %.0f s played, through%s\n", static_cast<unsigned long long>(seed), played, scenes.c_str());
    game.reset();
  }
};

TEST_F(Soak, MonkeysTapTheirWayThroughMenusAndPlayWithoutABreak) {
  const int seeds = Setting("TAVIX_SOAK_SEEDS", 3);
  const int minutes = Setting("TAVIX_SOAK_MINUTES", 1);
  for (int seed = 1; seed <= seeds && !HasFatalFailure(); ++seed) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    Run(static_cast<std::uint64_t>(seed), static_cast<float>(minutes));
  }
}

}  // namespace
}  // namespace tavix
