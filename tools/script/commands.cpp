/*
 * Turns one line of a script into one action. The line is split into words, the first is looked up
 * in a table, the word count is checked against the entry, and the entry's function gets the
 * Driver and the words. Pointer, key and waiting commands go on to the Driver; others change the
 * match settings, read the screen or print to standard output. Problems found here are thrown as
 * Failure, to which Driver::Play adds the line number and the screen's contents.
 */
#include "script/commands.h"

#include <charconv>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "game/shell/game_instance.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "script/driver.h"
#include "script/screen.h"
#include "script/state.h"

namespace tavix::script {
namespace {

using Words = std::vector<std::string>;

struct Command {
  std::size_t argumentCount;
  void (*run)(Driver&, const Words&);
};

Words Split(const std::string& line) {
  Words words;
  std::istringstream stream(line);
  // The peek comes after the blanks are skipped, so "#" starts a comment only where a word would
  // begin: in `tap a#b` it is part of the word, and a quoted "#1" is an argument too. std::quoted
  // also takes unquoted words, and inside quotes a backslash escapes a quote.
  for (std::string word; (stream >> std::ws).peek() != '#' && stream >> std::quoted(word);) words.push_back(word);
  return words;
}

float Number(const std::string& word) {
  float number = 0;
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), number);
  // from_chars stops at the first character it cannot use, so "12px" is caught by the end check.
  // It also accepts "inf" and "nan", which isfinite turns away.
  if (failure != std::errc{} || end != word.data() + word.size() || !std::isfinite(number)) {
    throw Failure(fmt::format("\"{}\" is not a number", word));
  }
  return number;
}

void Until(Driver& driver, const Words& words) {
  if (words[1] == "scene") return driver.UntilScene(words[2]);
  if (words[1] == "text") return driver.UntilText(words[2]);
  throw Failure("until takes \"scene\" or \"text\"");
}

/// "time day", "time night", "weather clear" or "weather rain": what the next play scene is shown with.
void SetMatch(Driver&, const Words& words) {
  GameSettings& settings = GameInstance::gameSettings;
  if (words[1] == "time" && (words[2] == "day" || words[2] == "night")) {
    settings.gameTime = words[2] == "day" ? GameTime::Day : GameTime::Night;
  } else if (words[1] == "weather" && (words[2] == "clear" || words[2] == "rain")) {
    settings.gameWeather = words[2] == "rain" ? GameWeather::Rain : GameWeather::Clear;
  } else {
    throw Failure("match takes \"time day|night\" or \"weather clear|rain\"");
  }
}

void LoadScene(Driver& driver, const Words& words) {
  if (!Scene::Load(words[1])) throw Failure("there is no scene " + words[1]);
  driver.UntilScene(words[1]);
}

// Looks once, at the screen as it is, and runs no frames. A text that is still to come needs
// `until text` first.
void Expect(const std::string& text, bool shown) {
  if (IsShown(text) != shown) throw Failure(shown ? "no visible text contains it" : "a visible text contains it");
}

// The count leaves out the command's own name, so the arguments start at words[1].
const std::map<std::string, Command> Commands{
    {"wait", {1, [](Driver& driver, const Words& words) { driver.Wait(Number(words[1])); }}},
    {"until", {2, Until}},
    {"tap", {1, [](Driver& driver, const Words& words) { driver.Tap(words[1]); }}},
    {"hold", {1, [](Driver& driver, const Words& words) { driver.Hold(words[1]); }}},
    {"release", {1, [](Driver& driver, const Words& words) { driver.Release(words[1]); }}},
    {"drag",
     {3, [](Driver& driver, const Words& words) { driver.Drag(words[1], {Number(words[2]), Number(words[3])}); }}},
    {"scroll", {2, [](Driver& driver, const Words& words) { driver.Scroll(words[1], Number(words[2])); }}},
    {"key", {1, [](Driver& driver, const Words& words) { driver.PressKey(words[1]); }}},
    {"keydown", {1, [](Driver& driver, const Words& words) { driver.SetKey(words[1], true); }}},
    {"keyup", {1, [](Driver& driver, const Words& words) { driver.SetKey(words[1], false); }}},
    {"type", {1, [](Driver& driver, const Words& words) { driver.Type(words[1]); }}},
    {"expect", {1, [](Driver&, const Words& words) { Expect(words[1], true); }}},
    {"expect-no", {1, [](Driver&, const Words& words) { Expect(words[1], false); }}},
    {"widgets", {0, [](Driver&, const Words&) { std::cout << DescribeScreen() << std::flush; }}},
    {"print", {1, [](Driver&, const Words& words) { std::cout << StateAsJson(words[1]) << std::endl; }}},
    {"match", {2, SetMatch}},
    {"load", {1, LoadScene}},
    {"screenshot", {1, [](Driver& driver, const Words& words) { driver.Screenshot(words[1]); }}},
};

}  // namespace

void RunCommand(Driver& driver, const std::string& line) {
  const Words words = Split(line);
  if (words.empty()) return;
  const auto found = Commands.find(words[0]);
  if (found == Commands.end()) throw Failure("there is no such command");
  const Command& command = found->second;
  // The functions in the table index words without checking, and rely on this. `drag Map 10 -20`
  // gives four words against a count of 3 + 1.
  if (words.size() != command.argumentCount + 1) {
    throw Failure(
        fmt::format("{} takes {} argument(s); put one with spaces in quotes", words[0], command.argumentCount));
  }
  command.run(driver, words);
}

}  // namespace tavix::script
