// Saving is killed at random moments, and runs out of disk: each time the store holds the old record or the new one,
// whole, and a write that fails says so.
//
// CI kills 200 savers. TAVIX_SAVE_KILLS sets a longer round.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "platform/log.h"
#include "platform/preferences.h"
#include "support/full_disk.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using engine::DataFolder;

/// Record `number`: its number first, then a body whose length and letters change with it, so that a torn write
/// shows.
std::string RecordOf(int number) {
  std::string record = std::to_string(number) + ":";
  const std::size_t length = 20000 + static_cast<std::size_t>(number) * 7919 % 60000;
  record.reserve(record.size() + length);
  for (std::size_t i = 0; i < length; ++i) record += static_cast<char>('a' + (i * 31 + number) % 26);
  return record;
}

/// The number of a whole record; -1 for one that is not.
int NumberOf(const std::string& record) {
  int number = -1;
  const auto [end, failure] = std::from_chars(record.data(), record.data() + record.size(), number);
  return failure == std::errc() && number >= 0 && record == RecordOf(number) ? number : -1;
}

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  int value = fallback;
  if (text) std::from_chars(text, text + std::strlen(text), value);
  return value > 0 ? value : fallback;
}

/// Opens the folder and saves record after record, from the one after what it finds, reporting each acknowledged
/// number on `acknowledgements`. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int acknowledgements) {
  const DataFolder data(folder);
  int number = std::max(NumberOf(Preferences::GetText("record")), 0);
  for (;;) {
    ++number;
    if (!Preferences::SetText("record", RecordOf(number))) _exit(2);
    if (write(acknowledgements, &number, sizeof number) != sizeof number) _exit(3);
  }
}

TEST(Saving, KilledAtRandomMomentsLeavesTheOldRecordOrTheNewWhole) {
  const TempFolder folder;
  {
    const DataFolder data(folder.Path());
    ASSERT_TRUE(Preferences::SetText("record", RecordOf(0)));
    ASSERT_TRUE(Preferences::SetText("language", "ar"));
  }
  const int kills = Setting("TAVIX_SAVE_KILLS", 200);
  std::mt19937 random(16);
  // Most kills land among the saves, some while the folder is still being opened.
  std::uniform_int_distribution<int> moment(0, 12000);
  int acknowledged = 0, newer = 0;
  for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      close(channel[0]);
      SaveForever(folder.Path(), channel[1]);
    }
    close(channel[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ASSERT_EQ(::kill(saver, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, with " << WEXITSTATUS(status);
    for (int number = 0; read(channel[0], &number, sizeof number) == sizeof number;) acknowledged = number;
    close(channel[0]);

    const DataFolder data(folder.Path());
    const int found = NumberOf(Preferences::GetText("record"));
    // The last acknowledged save is kept, or the one that was under way when the kill came.
    ASSERT_TRUE(found == acknowledged || found == acknowledged + 1)
        << "kill " << kill << ": found " << found << " after " << acknowledged << " was acknowledged";
    ASSERT_EQ(Preferences::GetText("language"), "ar") << "kill " << kill;
    newer += found > acknowledged ? 1 : 0;
    acknowledged = found;
  }
  std::printf("%d kills, %d saves acknowledged, %d found saved though unacknowledged\n", kills, acknowledged, newer);
  EXPECT_GT(acknowledged, kills) << "the kills came among the saves, not only before them";
  EXPECT_TRUE(std::ranges::none_of(std::filesystem::directory_iterator(folder.Path()), [](const auto& entry) {
    return entry.path().filename().string().find("damaged") != std::string::npos;
  })) << "no file was ever found damaged";
}

TEST(Saving, AFullDiskKeepsTheOldRecordAndTheFailureIsReported) {
  const TempFolder folder;
  const auto sizeOnDisk = [&] {
    std::uintmax_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      largest = std::max(largest, entry.file_size());
    }
    return largest;
  };
  {
    const DataFolder data(folder.Path());
    ASSERT_TRUE(Preferences::SetText("record", RecordOf(1)));
    const int warnings = Log::Count(Log::Level::Warning);
    {
      const FullDisk full(sizeOnDisk() + 4096);
      for (int number : {2, 3}) {
        EXPECT_FALSE(Preferences::SetText("record", RecordOf(number))) << "a failed save is not reported as done";
        EXPECT_EQ(NumberOf(Preferences::GetText("record")), 1) << "what the game reads stays what is stored";
      }
    }
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 2) << "each failed save is in the log";
    // With room again, saving goes on.
    EXPECT_TRUE(Preferences::SetText("record", RecordOf(4)));
    {
      const FullDisk full(sizeOnDisk() + 4096);
      EXPECT_FALSE(Preferences::SetText("record", RecordOf(5)));
    }
  }
  const DataFolder data(folder.Path());
  EXPECT_EQ(NumberOf(Preferences::GetText("record")), 4);
}

}  // namespace
}  // namespace tavix
