/*
 * Forks a writer and kills it mid-run, reopens folders and feeds in malformed text, to pin down
 * what preferences, settings and JSON records keep and refuse. The preference tests hold a
 * DataFolder alive while they read and write; a second one on the same folder throws, so a test
 * that reopens it first lets the earlier one go. Lap and Race need no folder: their member
 * initialisers serve as the defaults for fields the JSON leaves out.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/core/settings.h"
#include "engine/core/startup_error.h"
#include "platform/preferences.h"
#include "platform/records.h"
#include "platform/settings.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using engine::DataFolder;
using engine::StartupError;

TEST(Preferences, EveryAcknowledgedWriteSurvivesAKill) {
  const TempFolder folder;
  const auto recordOf = [](int number) { return std::string(50000, static_cast<char>('a' + number % 26)); };
  int acknowledgements[2];
  ASSERT_EQ(pipe(acknowledgements), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    const DataFolder data(folder.Path());
    for (int number = 0; number < 10000; ++number) {
      // The number is sent after SetText has returned true, so a number the parent reads stands
      // for a finished write.
      if (!Preferences::SetText("record", recordOf(number)) || write(acknowledgements[1], &number, sizeof number) < 0)
        break;
    }
    _exit(1);
  }
  // read returns 0 once no write end is open; with the parent's own copy left open, the loop below
  // would hang after the writer's death.
  close(acknowledgements[1]);
  int last = -1;
  while (read(acknowledgements[0], &last, sizeof last) > 0) {
    if (last == 20) kill(writer, SIGKILL);
  }
  waitpid(writer, nullptr, 0);

  const DataFolder data(folder.Path());
  const std::string stored = Preferences::GetText("record");
  // The kill can land between a save and its message, so the record after the last reported one
  // also counts: last = 25 allows all 'z' or all 'a'.
  EXPECT_TRUE(stored == recordOf(last) || stored == recordOf(last + 1));
}

TEST(Preferences, KeepTheirTypesAcrossARestart) {
  const TempFolder folder;
  {
    const DataFolder data(folder.Path());
    Preferences::SetInt("whole", -3);
    Preferences::SetFloat("level", 2);
    Preferences::SetText("digits", "007");
    Preferences::SetInt("gone", 1);
    Preferences::Remove("gone");
  }
  const DataFolder data(folder.Path());
  EXPECT_EQ(Preferences::GetInt("whole"), -3);
  EXPECT_EQ(Preferences::GetFloat("level"), 2);
  EXPECT_EQ(Preferences::GetText("digits"), "007");
  // Text is not converted: "007" asked for as a whole number gives the fallback 5, not 7.
  EXPECT_EQ(Preferences::GetInt("digits", 5), 5);
  EXPECT_FALSE(Preferences::Has("gone"));
}

TEST(DataFolder, IsRefusedWhenInUseOrUnwritableAndOutlivesADamagedFile) {
  const TempFolder folder;
  std::ofstream(folder.Path() / "preferences.db") << std::string(5000, 'x');
  const DataFolder data(folder.Path());
  EXPECT_TRUE(Preferences::SetInt("works", 1));
  EXPECT_THROW(DataFolder{folder.Path()}, StartupError);
  EXPECT_THROW(DataFolder{folder.Path() / "lock/below-a-file"}, StartupError);
}

TEST(Settings, AreLaidOverTheDefaultsKeyByKey) {
  engine::ApplySettings("screen.inset_left = 12.5");
  EXPECT_EQ(Settings::Number("screen.inset_left"), 12.5);
  EXPECT_EQ(Settings::Number("screen.inset_right"), 0);
  EXPECT_THROW(engine::ApplySettings("screen.inset_left = 'wide'"), StartupError);
  EXPECT_THROW(engine::ApplySettings("[screen"), StartupError);
}

struct Lap {
  enum class Weather { Clear, Rain };
  std::int64_t at = 7;
  Weather weather = Weather::Rain;
  Vec2 grip{0.1f, 2};
  RECORD_FIELDS(Lap, at, weather, grip)
};

struct Race {
  std::string name = "final";
  std::vector<std::shared_ptr<Lap>> laps;
  RECORD_FIELDS(Race, name, laps)
};

TEST(Records, AreWrittenInFieldOrderAndReadWithDefaults) {
  // The number is 2^53 + 1, which a double cannot hold, so it must not pass through one. The null
  // lap becomes a default Lap.
  const auto race = FromJson<Race>(R"({"laps":[{"at":9007199254740993},null],"other":1})");
  ASSERT_TRUE(race);
  EXPECT_EQ(ToJson(*race), R"({"name":"final","laps":[{"at":9007199254740993,"weather":1,"grip":{"x":0.1,"y":2.0}},)"
                           R"({"at":7,"weather":1,"grip":{"x":0.1,"y":2.0}}]})");
}

TEST(Records, RefuseWhatIsNotTheirShape) {
  const std::string deep = R"({"other":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string text :
       {"", "null", "[]", R"({"name":3})", R"({"laps":{}})", R"({"laps":[{"at":1e30}]})", deep.c_str()}) {
    EXPECT_FALSE(FromJson<Race>(text)) << text.substr(0, 40);
  }
}

}  // namespace
}  // namespace tavix
