// The game in a real window on a display of its own, played with real mouse and key events.
#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/math.h"
#include "support/program.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using namespace std::chrono_literals;

/// Runs a command to its end, and gives what it printed; empty if it failed.
std::string Output(const std::vector<std::string>& command) {
  Program program(command);
  const int code = program.Finish();
  return code == 0 ? program.Output() : "";
}

/// The centre of a widget of the showcase, in window pixels from the top left, after the script `before`.
Vec2 CentreOf(const std::string& name, const std::string& before, const std::filesystem::path& dataFolder) {
  Program script({BuiltProgram("tavix-script"), "--data-dir", dataFolder, "--scene", "Showcase", "-"});
  script.Send(before + "\nwidgets\nprint scene\n");
  for (std::optional<std::string> line; (line = script.ReadLine(name + " "));) {
    Vec2 at, size;
    const auto corner = line->rfind(' ', line->rfind(' ') - 1);
    if (std::sscanf(line->c_str() + corner, " %f,%f %fx%f", &at.x, &at.y, &size.x, &size.y) == 4) {
      script.Finish();
      return at + size / 2.f;
    }
  }
  ADD_FAILURE() << name << " is not on the screen: " << script.Errors();
  return {};
}

class Window : public testing::Test {
 protected:
  Window() {
    if (const auto number = display.ReadLine()) displayName = ":" + *number;
  }

  /// xdotool on this test's display.
  std::string Do(std::vector<std::string> words) {
    words.insert(words.begin(), {"env", "DISPLAY=" + displayName, "timeout", "30", "xdotool"});
    return Output(words);
  }

  /// Whether the game logs a line with these words within 20 s.
  static bool Logs(const Program& game, const std::string& words, std::chrono::milliseconds patience = 20s) {
    for (auto waited = 0ms; waited < patience; waited += 50ms) {
      if (game.Errors().find(words) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  TempFolder folder;
  /// Picks a free display, and writes its number.
  Program display{{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}};
  std::string displayName;
};

TEST_F(Window, TakesClicksAndTypingFromARealWindow) {
  ASSERT_FALSE(displayName.empty()) << "Xvfb did not start: " << display.Errors();
  const Vec2 language = CentreOf("language", "", folder.Path() / "looked");
  const Vec2 preset = CentreOf("preset", "tap language", folder.Path() / "looked");

  Program game({"env", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11", "DISPLAY=" + displayName, BuiltProgram("tavix"),
                "--data-dir", folder.Path() / "played", "--scene", "Showcase"});
  std::string window = Do({"search", "--sync", "--onlyvisible", "--name", "^Tavix$"});
  ASSERT_FALSE(window.empty()) << game.Errors();
  window = window.substr(0, window.find('\n'));
  const auto click = [&](Vec2 at) {
    Do({"mousemove", "--window", window, fmt::format("{:.0f}", at.x), fmt::format("{:.0f}", at.y), "click", "1"});
  };

  // A window that has just opened may not take the first click yet, on a busy machine.
  bool switched = false;
  for (int tries = 0; tries < 5 && !switched; ++tries) {
    click(language);
    switched = Logs(game, "the language is now", 4s);
  }
  EXPECT_TRUE(switched) << game.Errors();
  click(preset);
  Do({"type", "--delay", "40", "drift"});
  Do({"key", "Return"});
  EXPECT_TRUE(Logs(game, "preset named drift")) << game.Errors();
  // With the field left, Enter presses the screen's main button.
  Do({"key", "Return"});
  EXPECT_TRUE(Logs(game, "the dialog is open")) << game.Errors();

  game.Signal(SIGTERM);
  EXPECT_EQ(game.Finish(), 0) << game.Errors();
  EXPECT_THAT(game.Errors(), testing::Not(testing::ContainsRegex("[0-9] error: "))) << "the game logged an error";
  EXPECT_THAT(game.Errors(), testing::HasSubstr("No sound card: the game runs without sound"));
}

}  // namespace
}  // namespace tavix
