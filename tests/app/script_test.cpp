// tavix-script plays the showcase with every command of its language.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "platform/records.h"
#include "support/program.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using testing::HasSubstr;

struct Played {
  int code;
  std::string output, errors;
};

class Script : public testing::Test {
 protected:
  // Each call takes a new number, which its script and its data folder share: the first run uses
  // script1.tvs and data1, the second script2.tvs and data2. Nothing that one run stores can reach
  // the next.
  Played Play(const std::string& script, std::vector<std::string> options = {}) {
    const std::string file = folder.Path() / fmt::format("script{}.tvs", ++runs);
    std::ofstream(file) << script;
    options.insert(options.begin(), {BuiltProgram("tavix-script"), "--data-dir",
                                     folder.Path() / fmt::format("data{}", runs), "--scene", "Showcase"});
    options.push_back(file);
    Program program(options);
    const int code = program.Finish();
    return {code, program.Output(), program.Errors()};
  }

  // Binary mode keeps the bytes of a PNG as they are. A file that cannot be opened reads as an
  // empty string, so a check on its content fails rather than crashes.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempFolder folder;
  int runs = 0;
};

TEST_F(Script, EveryCommandHolds) {
  const std::string shot = folder.Path() / "shots/showcase.png";
  // The raw string is interrupted once, near its end, to put in the path of the screenshot.
  const Played run = Play(R"(# Started in a scene, a first run reads English.
until scene Showcase
expect SUSPENSION
tap language                  # a widget by its name
expect "نظام التعليق"
tap language
until text "TEST DRIVE"
expect SUSPENSION
expect-no "Leave the race?"
widgets

tap preset
type "Drift King"
key Return
expect "Drift King"

hold "TEST DRIVE"             # a widget by its text
expect-no "Leave the race?"
release "TEST DRIVE"
expect "Leave the race?"
tap LEAVE
expect-no "Leave the race?"
keydown Return
keyup Return
expect "Leave the race?"
tap stay

drag smoke -400 0
tap glass
scroll glass 3
wait 0.5
drag smoke -400 0
scroll parts 3                # a list by its name, through the tile over its centre
wait 0.5
tap adjust
tap 1228,52                   # a point, from the top left
expect "الصلابة"
print scene
print settings
print player
print car
screenshot )" + shot + "\n");
  EXPECT_EQ(run.code, 0) << run.errors;
  // A line of the widgets command gives the name, the quoted text, the top left corner and the
  // size.
  EXPECT_THAT(run.output, HasSubstr("drive \"\" 1055,628 201x56\n"));
  EXPECT_THAT(run.output, HasSubstr("label \"TEST DRIVE\""));
  // The prints come out in the order of the script: the scene, the settings, then null for the
  // player and null for the car.
  EXPECT_THAT(run.output, HasSubstr("\"Showcase\"\n{\"language\":0,"));
  EXPECT_THAT(run.output, HasSubstr("}\nnull\nnull\n")) << "no player record is stored, and there is no car";
  EXPECT_TRUE(Read(shot).starts_with("\x89PNG")) << "the screenshot";
  EXPECT_THAT(run.errors, HasSubstr("preset named Drift King"));
}

TEST_F(Script, AFailureNamesItsLineAndWhatWasOnScreen) {
  // The message tells a widget that is absent from one that is covered: after `tap drive` the
  // dialog lies over `sell`, which is still there.
  const struct {
    std::string script, failure;
  } cases[] = {
      {"wait 0.1\ntap glass\n", "line 2: tap glass: \"glass\" is not on screen"},
      {"tap drive\ntap sell\n", "line 2: tap sell: \"sell\" is covered"},
      {"expect \"Nothing like it\"\n", "line 1: expect \"Nothing like it\": no visible text contains it"},
      {"until text \"Nothing like it\"\n", "waited 120 s for the text \"Nothing like it\""},
      {"fly away\n", "line 1: fly away: there is no such command"},
      {"wait\n", "wait takes 1 argument(s)"},
      {"wait soon\n", "\"soon\" is not a number"},
      {"key Hyperdrive\n", "there is no key Hyperdrive"},
      {"print weather\n", "print takes player, settings, scene or car"},
      {"until weather\n", "until takes 2 argument(s)"},
  };
  for (const auto& [script, failure] : cases) {
    SCOPED_TRACE(script);
    const Played run = Play(script);
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.errors, HasSubstr(failure));
    // After the failure itself comes a list of the widgets in view, so the cause can be seen
    // without another run.
    EXPECT_THAT(run.errors, HasSubstr("On screen in Showcase:\n"));
    EXPECT_THAT(run.errors, HasSubstr("drive \"\" "));
  }
}

TEST_F(Script, TheSameScriptAndSeedGiveTheSameRun) {
  const std::string script = "tap preset\ntype salam\nkey Return\ntap drive\nwait 1\nscreenshot {}\nprint player\n";
  const std::string first = folder.Path() / "first.png", second = folder.Path() / "second.png";
  // The path is filled in at run time, which fmt::runtime allows for a format string that is not a
  // constant. The seed and the date are fixed, and the two screenshots go to separate files.
  const Played one = Play(fmt::format(fmt::runtime(script), first), {"--seed", "7", "--date", "2026-03-20T18:30:00Z"});
  const Played two = Play(fmt::format(fmt::runtime(script), second), {"--seed", "7", "--date", "2026-03-20T18:30:00Z"});
  ASSERT_EQ(one.code, 0) << one.errors;
  ASSERT_EQ(two.code, 0) << two.errors;
  EXPECT_EQ(one.output, two.output);
  // Compared inside EXPECT_TRUE, so that a difference does not print the bytes of both pictures.
  EXPECT_TRUE(Read(first) == Read(second)) << "the screenshots differ";

  // Drawing every frame changes nothing that is seen.
  const std::string drawn = folder.Path() / "drawn.png";
  // This run gets no --date, and its printed output is not compared. Its picture must still match
  // the first one byte for byte.
  const Played three = Play(fmt::format(fmt::runtime(script), drawn), {"--seed", "7", "--render"});
  ASSERT_EQ(three.code, 0) << three.errors;
  EXPECT_TRUE(Read(first) == Read(drawn)) << "the screenshot of a drawn run differs";
}

TEST_F(Script, ReadsStandardInputLineByLine) {
  Program program({BuiltProgram("tavix-script"), "--data-dir", folder.Path() / "data", "--scene", "Showcase", "-"});
  program.Send("print scene\n");
  // The answer has to come while the input is still open. A program that read its whole input
  // before it played would leave this line waiting.
  EXPECT_EQ(program.ReadLine(), "\"Showcase\"");
  program.Send("tap drive\nexpect \"Leave the race?\"\n");
  EXPECT_EQ(program.Finish(), 0) << program.Errors();
}

TEST_F(Script, PrintCarShowsTheOwnCarOnTheDragStripToo) {
  Program program({BuiltProgram("tavix-script"), "--data-dir", folder.Path() / "data", "--scene", "DR_City", "-"});
  program.Send("until scene DR_City\nwait 2\nprint car\n");
  const std::optional<std::string> car = program.ReadLine();
  // ReadLine may give nothing, so this has to hold before the text is parsed.
  ASSERT_TRUE(car) << program.Errors();
  const Json json = ParseJson(*car);
  ASSERT_TRUE(json.is_object()) << *car;
  // The gear is a string in the record, not a number.
  EXPECT_EQ(json.at("gear"), "1") << "standing at the line";
  program.Send("print scene\n");
  EXPECT_EQ(program.ReadLine(), "\"DR_City\"");
  EXPECT_EQ(program.Finish(), 0) << program.Errors();
}

}  // namespace
}  // namespace tavix
