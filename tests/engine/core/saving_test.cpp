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

/// Opens the folder and saves record after record, from the one after what it finds. Before each save it reports
/// the record's number negated on `reports`, and after it the number itself. Never returns, nor unwinds into the
/// test that forked it.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reports) {
  try {
    const DataFolder data(folder);
    int number = std::max(NumberOf(Preferences::GetText("record")), 0);
    for (;;) {
      const std::string record = RecordOf(++number);
      const int starting = -number;
      if (write(reports, &starting, sizeof starting) != sizeof starting) _exit(3);
      if (!Preferences::SetText("record", record)) _exit(2);
      if (write(reports, &number, sizeof number) != sizeof number) _exit(3);
    }
  } catch (...) {
    _exit(4);
  }
}

using Clock = std::chrono::steady_clock;

/// How long the saver last took to open the folder and to save a record, as seen while it ran.
struct Pace {
  Clock::duration opening = std::chrono::milliseconds(1);
  Clock::duration saving = std::chrono::milliseconds(2);
};

/// The saver's reports, read as they come.
class Reports {
 public:
  Reports(int channel, Pace& pace) : channel_(channel), pace_(pace) {}
  ~Reports() { close(channel_); }
  Reports(const Reports&) = delete;
  Reports& operator=(const Reports&) = delete;

  /// Reads until `saves` more saves are acknowledged, timing them; false when the saver stops first.
  bool AwaitSaves(int saves) {
    for (int acknowledged = 0; acknowledged < saves; acknowledged += last_ > 0 ? 1 : 0) {
      const int before = last_;
      if (!ReadOne()) return false;
      const Clock::time_point now = Clock::now();
      if (before == 0) pace_.opening = now - forked_;
      if (before < 0 && last_ == -before) pace_.saving = now - begun_;
      begun_ = now;
    }
    return true;
  }
  /// Reads what is left once the saver is gone.
  void Drain() {
    while (ReadOne()) {
    }
  }

  /// The last report: -N while record N was being saved, N once it was, 0 before any save was begun.
  int Last() const { return last_; }

 private:
  bool ReadOne() {
    int report = 0;
    if (read(channel_, &report, sizeof report) != sizeof report) return false;
    last_ = report;
    return true;
  }

  int channel_;
  Pace& pace_;
  int last_ = 0;
  Clock::time_point forked_ = Clock::now(), begun_ = forked_;
};

TEST(Saving, KilledAtRandomMomentsLeavesTheOldRecordOrTheNewWhole) {
  const TempFolder folder;
  {
    const DataFolder data(folder.Path());
    ASSERT_TRUE(Preferences::SetText("record", RecordOf(0)));
    ASSERT_TRUE(Preferences::SetText("language", "ar"));
  }
  const int kills = Setting("TAVIX_SAVE_KILLS", 200);
  std::mt19937 random(16);
  // A kill waits for none, one or two saves to be acknowledged, then lands at a random point of the folder's opening
  // or of the save after. The moments follow the saver's pace, so a busy machine moves them no less into the saves.
  std::uniform_int_distribution<int> savesBefore(0, 2);
  std::uniform_real_distribution<double> share(0, 1);
  Pace pace;
  int kept = 0, newer = 0, whileOpening = 0, whileSaving = 0;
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
    Reports reports(channel[0], pace);
    const int waited = savesBefore(random);
    if (reports.AwaitSaves(waited)) {
      const Clock::duration span = waited == 0 ? pace.opening : pace.saving;
      std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(span * share(random)));
      ASSERT_EQ(::kill(saver, SIGKILL), 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, with " << WEXITSTATUS(status);
    reports.Drain();

    const DataFolder data(folder.Path());
    const int found = NumberOf(Preferences::GetText("record"));
    if (reports.Last() > 0) {
      ASSERT_EQ(found, reports.Last()) << "kill " << kill << ": the acknowledged save is kept";
    } else if (reports.Last() < 0) {
      // The save under way when the kill came is kept whole or not at all.
      const int underWay = -reports.Last();
      ASSERT_TRUE(found == underWay - 1 || found == underWay)
          << "kill " << kill << ": found " << found << " while " << underWay << " was being saved";
      ++whileSaving;
      newer += found == underWay ? 1 : 0;
    } else {
      ASSERT_EQ(found, kept) << "kill " << kill << ": killed before its first save, the folder keeps what it held";
      ++whileOpening;
    }
    ASSERT_EQ(Preferences::GetText("language"), "ar") << "kill " << kill;
    kept = found;
  }
  std::printf("%d kills: %d while opening, %d while saving (%d of those saves kept); record %d kept last\n", kills,
              whileOpening, whileSaving, newer, kept);
  EXPECT_GT(whileOpening, 0) << "some kills came while the folder was being opened";
  EXPECT_GT(whileSaving, kills / 4) << "many kills came in the middle of a save";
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
