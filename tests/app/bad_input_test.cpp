// Whatever keeps a program from starting is one clear line on standard error, and a non-zero exit.
#include <gmock/gmock.h>

#include <fstream>

#include "support/journey.h"
#include "support/program.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using testing::HasSubstr;

struct Refusal {
  int code;
  std::string errors;
};

// The exit code is taken first, so the errors are those of a program that has ended.
Refusal Exit(std::vector<std::string> command) {
  Program program(command);
  const int code = program.Finish();
  return {code, program.Errors()};
}

/// The program's own line, and nothing else.
void ExpectOneLine(const Refusal& refusal, const std::string& words) {
  EXPECT_NE(refusal.code, 0);
  EXPECT_THAT(refusal.errors, HasSubstr(words));
  // Counts newlines, so a message without a final newline fails just as a second line does.
  EXPECT_EQ(std::ranges::count(refusal.errors, '\n'), 1) << refusal.errors;
  EXPECT_TRUE(refusal.errors.starts_with("tavix")) << refusal.errors;
}

class BadInput : public testing::Test {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the script is on disk
  // before a program reads it.
  BadInput() { std::ofstream(script) << "print scene\n"; }

  /// tavix-script with these options, on the test scene, playing a script that holds.
  std::vector<std::string> Script(std::vector<std::string> options, const std::string& dataDir = "") const {
    std::vector<std::string> command{BuiltProgram("tavix-script"), "--data-dir",
                                     dataDir.empty() ? (folder.Path() / "data").string() : dataDir, "--scene",
                                     "Showcase"};
    // The extra options follow the defaults, and the script's path comes last.
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(script);
    return command;
  }

  // Declared before `script`, whose path is built from it: members are initialised in this order.
  TempFolder folder;
  const std::string script = folder.Path() / "print.tvs";
};

// The plain command succeeds, so a refusal in the other tests comes from what they add to it.
TEST_F(BadInput, ASoundStartIsTheBaseline) {
  Program program(Script({}));
  EXPECT_EQ(program.ReadLine(), "\"Showcase\"");
  EXPECT_EQ(program.Finish(), 0) << program.Errors();
}

TEST_F(BadInput, OptionsThatCannotBeMet) {
  const std::string settings = folder.Path() / "broken.toml";
  // The table's bracket is left open and the key has no value, so this is not valid TOML.
  std::ofstream(settings) << "[cipher\npassPhrase = \n";
  const struct {
    std::vector<std::string> options;
    std::string words;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--window", "12x9000"}, "--window"},
      {{"--window", "wide"}, "--window"},
      {{"--settings", folder.Path() / "absent.toml"}, "There is no settings file"},
      {{"--settings", folder.Path()}, "There is no settings file"},
      {{"--settings", settings}, "Cannot read " + settings},
      {{"--date", "yesterday"}, "--date"},
      {{"--seed", "-x"}, "--seed"},
  };
  for (const auto& [options, words] : cases) {
    SCOPED_TRACE(options.front());
    ExpectOneLine(Exit(Script(options)), words);
  }
  ExpectOneLine(Exit({BuiltProgram("tavix"), "--bogus"}), "--bogus");
  ExpectOneLine(Exit({BuiltProgram("tavix-script"), folder.Path() / "absent.tvs"}), "Cannot read");
  // Written out in full, because Script would already name the Showcase scene.
  ExpectOneLine(
      Exit({BuiltProgram("tavix-script"), "--data-dir", folder.Path() / "data", "--scene", "Nowhere", script}),
      "There is no scene Nowhere");
}

TEST_F(BadInput, ADataFolderThatCannotBeWritten) {
  // Root may write anywhere, but not below a plain file.
  const std::string file = folder.Path() / "file";
  std::ofstream(file) << "x";
  ExpectOneLine(Exit(Script({}, file + "/data")), "Cannot write to the data folder");
}

TEST_F(BadInput, ASecondGameOnOneDataFolderIsRefused) {
  OtherGame first(folder.Path() / "data", {"--scene", "Showcase"});
  // Playing a short script makes sure that the first game is up and holds the folder before the
  // second one starts.
  first.Play("wait 0.1");
  ExpectOneLine(Exit(Script({})), "Another game is using the data folder");
  first.Finish();
  // Once the first has gone, the folder is free again.
  EXPECT_EQ(Exit(Script({})).code, 0);
}

TEST_F(BadInput, NoOpenGlEs) {
  // The variable is set through env for this one child, and leads SDL to an EGL library that does
  // not exist.
  ExpectOneLine(Exit({"env", "SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so", BuiltProgram("tavix-script"), "--data-dir",
                      folder.Path() / "data", script}),
                "Cannot open a window with OpenGL ES 3.0");
}

TEST_F(BadInput, NoDisplayForTheWindow) {
  // Both variables are removed, since either of them could still lead the program to a display.
  ExpectOneLine(Exit({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", BuiltProgram("tavix"), "--data-dir",
                      folder.Path() / "data"}),
                "Cannot reach a display");
  // The player's own mistake comes before the machine's.
  ExpectOneLine(Exit({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", BuiltProgram("tavix"), "--data-dir",
                      folder.Path() / "data", "--settings", folder.Path() / "absent.toml"}),
                "There is no settings file");
}

TEST_F(BadInput, AMissingFont) {
  // A private mount hides one of the installed fonts from this program alone.
  const std::string hide = "mount -t tmpfs none /usr/share/fonts/truetype/play";
  // A trial run of the mount by itself. Its mount namespace ends with the command, so the
  // machine's own fonts stay visible to everything else.
  if (Exit({"unshare", "--mount", "sh", "-c", hide}).code != 0) GTEST_SKIP() << "this machine allows no private mounts";
  // With sh -c, the first word after the script becomes $0 and the rest become "$@". The exec
  // therefore runs tavix-script with its arguments unsplit, in the namespace where the font is
  // hidden, and is reached only if the mount worked.
  std::vector<std::string> command{"unshare", "--mount", "sh", "-c", hide + " && exec \"$0\" \"$@\""};
  for (const std::string& word : Script({})) command.push_back(word);
  ExpectOneLine(Exit(command), "Cannot read the font /usr/share/fonts/truetype/play/Play-Regular.ttf");
}

}  // namespace
}  // namespace tavix
