// Journeys play the whole game as a player would. One game runs in the test's own process, where its state can be
// looked at; an earlier run or a second player is a tavix-script beside it.
#pragma once

#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/records.h"
#include "script/driver.h"
#include "script/screen.h"
#include "support/program.h"
#include "support/scene_test.h"

namespace tavix {

/// The operator's news greets each main menu that a game reaches through the splash; these lines close it.
inline const std::string PastTheNews = "\nwait 1\ntap NewsClose\nwait 0.5";
/// Choosing online play asks for the microphone while it is not allowed; refused, the game plays on without voice.
inline const std::string PastTheMicrophone = "\nwait 1\ntap PermissionButton\nwait 0.3\ntap refuse\nwait 0.3";
/// The same question, allowed: the rooms that follow have voice.
inline const std::string AllowTheMicrophone = "\nwait 1\ntap PermissionButton\nwait 0.3\ntap allow\nwait 0.3";
/// Asked again later in the same run, after a refusal: the player puts it off.
inline const std::string NotNowToTheMicrophone = "\nwait 1\ntap PermissionLaterButton\nwait 0.3";

/// A new player's walk through the garage, by taps, to the first free car, and back to the menu past the offer of an
/// account.
inline constexpr const char* TakeTheFirstCar =
    "wait 1\ntap tutorialNext\ntap tutorialNext\ntap tutorialNext\ntap tutorialNext\ntap tutorialNext\n"
    "tap tutorialNext\nwait 1.5\ntap BuyButton\nwait 1\ntap tutorialNext\nwait 1\nkey Escape\nwait 0.3\n"
    "key Escape\nwait 0.5";

/// Whether a widget of that name is on screen.
inline bool Shows(const std::string& name) {
  const std::string screen = "\n" + script::DescribeScreen();
  return screen.find("\n" + name + " \"") != std::string::npos;
}

/// From the menu's first frames to its bare start panel: a new player is first walked to a car, then the news that
/// greets the menu is closed. Either may be missing.
inline void PastTheGreetings(script::Driver& game) {
  game.Play("wait 1");
  if (Shows("tutorialNext")) game.Play(TakeTheFirstCar);
  game.Play("wait 1");
  if (Shows("NewsClose")) game.Play("tap NewsClose\nwait 0.5");
}

/// One menu in three offers the day's offer by itself, a few seconds after it opens and after the news; this lets
/// that moment pass and closes the offer if it came.
inline void PastTheOffer(script::Driver& game) {
  game.Play("wait 3.5");
  if (Shows("NotNowButton")) game.Play("tap NotNowButton\nwait 0.5");
}

/// Leaving the garage may bring an advert over the menu (at most one each quarter of a minute); this closes it.
inline void PastTheAdvert(script::Driver& game) {
  if (Shows("adBadge")) game.Play("tap close\nwait 0.5");
}

/// Where a car stood, from the line that `print car` wrote.
inline Vec3 PositionIn(const std::string& printedCar) {
  const Json at = Json::parse(printedCar).at("position");
  return {at.at("x").get<float>(), at.at("y").get<float>(), at.at("z").get<float>()};
}

/// A game in a process of its own, played line by line.
class OtherGame {
 public:
  explicit OtherGame(const std::filesystem::path& dataFolder, std::vector<std::string> options = {})
      : program_([&] {
          options.insert(options.begin(), {BuiltProgram("tavix-script"), "--data-dir", dataFolder, "-"});
          return options;
        }()) {}

  /// Returns at once; the game plays the lines in its own time.
  void Begin(const std::string& script) { program_.Send(script + "\n"); }
  /// What `print` says, once all earlier lines have been played. Throws when one of them has failed.
  std::string Print(const std::string& subject) {
    Begin("print " + subject);
    const auto line = program_.ReadLine();
    if (!line) throw script::Failure(program_.Errors());
    return *line;
  }
  /// Returns when the lines have been played.
  void Play(const std::string& script) {
    Begin(script);
    Print("scene");
  }
  /// Ends the run. Throws if a command failed or an error was logged.
  void Finish() {
    if (program_.Finish() != 0) throw script::Failure(program_.Errors());
  }
  Program& Process() { return program_; }

 private:
  Program program_;
};

class Journey : public testing::Test {
 protected:
  /// Starts this process's one game: from the logos, or in `scene`.
  script::Driver& Start(std::string scene = "") {
    options.dataFolder = dataFolder.Path();
    options.scene = std::move(scene);
    return game.emplace(options, run);
  }
  void Play(const std::string& script) { game->Play(script); }
  static constexpr const char* TakeTheFirstCar = tavix::TakeTheFirstCar;
  void PastTheGreetings() { tavix::PastTheGreetings(*game); }
  void PastTheOffer() { tavix::PastTheOffer(*game); }
  void PastTheAdvert() { tavix::PastTheAdvert(*game); }
  /// A whole earlier run on this game's data folder.
  void PlayEarlier(const std::string& script, std::vector<std::string> earlierOptions = {}) {
    OtherGame earlier(dataFolder.Path(), std::move(earlierOptions));
    earlier.Begin(script);
    earlier.Finish();
  }

  TempFolder dataFolder;
  app::Options options;
  /// The same seed and the same start of the clock give every run the same draws.
  script::RunOptions run{.seed = 1, .dateMs = 1774029600000};  // 2026-03-20T18:00:00Z
  std::optional<script::Driver> game;
};

}  // namespace tavix
