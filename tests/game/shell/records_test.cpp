/*
 * Checks that the player's record, settings and car records survive being written and read back,
 * and that damaged input falls to defaults. The tests change the record in memory, save it, then
 * load it anew in place of a real restart, and look at both the result and the raw stored text.
 * The cipher is held against the openssl command line as well as against its own inverse. Record
 * files are checked for their layout, for truncation and for names that would leave the data
 * folder.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "game/shell/game_instance.h"
#include "game/shell/records/bot_save_data.h"
#include "game/shell/records/player_stats.h"
#include "game/shell/records/record_file.h"
#include "game/shell/records/wallet.h"
#include "platform/preferences.h"
#include "platform/resources.h"
#include "support/scene_test.h"

namespace tavix {
namespace {

using testing::HasSubstr;

class Saves : public SceneTest {
 protected:
  Saves() { Restart(); }
  // Replaces the record in memory with what is stored, so changes made since the last Save are
  // lost, just as in a real restart.
  static PlayerStats& Restart() { return *(GameInstance::playerStats = PlayerStats::GetStats()); }
  static void Save() { PlayerStats::SetStats(*GameInstance::playerStats); }
};

TEST_F(Saves, AFirstRunOwnsADroneTwoDriversAndNothingElse) {
  PlayerStats& stats = Restart();
  EXPECT_THAT(stats.playerName, testing::MatchesRegex("Guest[0-9]+"));
  EXPECT_EQ(stats.GetSelectedCar(), nullptr);
  // Indices count from 0, so 1 is the second driver; an item the player does not own gives -1.
  EXPECT_EQ(stats.GetDriverIndex("Thobe_Guy"), 1);
  EXPECT_EQ(stats.GetDroneIndex("Drone_03"), -1);
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 0);
  EXPECT_EQ(Wallet::Balance(Currency::EventCollectibles), 0);
  // An index past the end or below 0 selects the first drone, and the corrected 0 is written back
  // to the record.
  for (const int index : {5, -1}) {
    stats.selectedDroneIndex = index;
    EXPECT_EQ(stats.GetSelectedDrone().value().name, "Drone_01");
    EXPECT_EQ(stats.selectedDroneIndex, 0);
  }
}

TEST_F(Saves, LargeBalancesStayExactAcrossARestartAndNeverWrap) {
  for (int pack = 0; pack < 20; ++pack) Wallet::Add(Currency::Coins, 4'000'001);
  EXPECT_FALSE(Wallet::TrySpend(Currency::PremiumCoins, 1));
  EXPECT_TRUE(Wallet::TrySpend(Currency::Coins, 7));
  Save();
  Restart();
  // 20 * 4,000,001 - 7 = 80,000,013. This lies beyond 16,777,216, above which a 32-bit float can
  // no longer hold every whole number.
  EXPECT_EQ(Wallet::Balance(Currency::Coins), 80'000'013);
  EXPECT_EQ(Wallet::Balance(Currency::PremiumCoins), 0);

  Wallet::Add(Currency::Coins, 5'000'000'000);
  EXPECT_GT(Wallet::Balance(Currency::Coins), 700'000'000);
}

TEST_F(Saves, OpensslDeciphersTheStoredRecord) {
  Wallet::Add(Currency::Coins, 1500);
  // Arabic letters and a character outside the basic plane make sure the text is enciphered as
  // UTF-8.
  GameInstance::playerStats->playerName = "سائق 🚗";
  Save();
  std::ofstream(dataFolder.Path() / "record") << Preferences::GetText("player stats");
  // The vector is 16 characters, one AES block. With -nopad openssl leaves the padding alone,
  // because the record does not use the scheme openssl would strip; -A reads the Base64 as a
  // single line.
  const std::string command = "cd '" + dataFolder.Path().string() + R"(' &&
      key=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt 'pass:Turnip garden in winter' \
            -kdfopt 'salt:Blue kettles sing loud' -kdfopt iter:1000 PBKDF2 | tr -d ':\n') &&
      vector=$(printf '**Mind the gap**' | od -An -tx1 | tr -d ' \n') &&
      openssl enc -d -aes-256-cbc -nopad -a -A -K "$key" -iv "$vector" -in record -out clear)";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::string clear;
  // Reading up to a zero byte takes in the whole text, line breaks included, and leaves off any
  // zeros behind it.
  std::getline(std::ifstream(dataFolder.Path() / "clear"), clear, '\0');
  EXPECT_THAT(clear, testing::StartsWith(R"({"playerName":"سائق 🚗","coins":1500,"bailTickets":0,)"));
  EXPECT_THAT(clear, testing::EndsWith(fmt::format(R"("eventCollectibleCount":{}}})", Encryption::EncryptInt(0))));
}

TEST_F(Saves, TheCipherPadsOnlyAPartialBlock) {
  // 17 bytes fill up to 32, which is 44 Base64 characters. A full block gains nothing: 16 bytes
  // stay 16, or 24 characters, and empty text stays empty.
  for (const auto& [bytes, characters] : {std::pair{0, 0}, {16, 24}, {17, 44}, {33, 64}}) {
    const std::string text(bytes, 'x'), cipher = Encryption::Encrypt(text);
    EXPECT_EQ(std::ssize(cipher), characters);
    EXPECT_EQ(Encryption::Decrypt(cipher), text);
  }
}

TEST_F(Saves, GarbageIsKeptAndTheFreshRecordBelongsToNoAccount) {
  // Each text fails at a later stage: the Base64, the block length, the deciphered content, and
  // last the type of a field in valid JSON.
  const std::string garbage[] = {"not base64!", "QUJD", std::string(64, 'A'), Encryption::Encrypt(R"({"coins":"x"})")};
  for (const std::string& text : garbage) {
    PlayerStats::SetStoredAccount("someone");
    Preferences::SetText("player stats", text);
    EXPECT_EQ(Restart().licenseCapacity, 3);
    EXPECT_EQ(PlayerStats::StoredAccount(), "");
    Save();
  }
  // The first unreadable record is kept under the plain key and later ones get a number, so none
  // overwrites another.
  EXPECT_EQ(Preferences::GetText("player stats unreadable"), garbage[0]);
  EXPECT_EQ(Preferences::GetText("player stats unreadable 4"), garbage[3]);
}

TEST_F(Saves, SettingsComeBackOrFallToTheDefaults) {
  const PlayerSettings chosen{.language = PlayerSettings::Language::English, .music = 0.1f, .LastJoinedRoomId = "A"};
  PlayerSettings::SetSettings(chosen);
  EXPECT_EQ(PlayerSettings::GetSettings(), chosen);
  // Empty text, broken JSON and numbers the settings do not accept all give the complete defaults.
  for (const char* text : {"", "{", R"({"language":2})", R"({"controls":-1})", R"({"levelOfDetail":3})"}) {
    Preferences::SetText("player settings", text);
    EXPECT_EQ(PlayerSettings::GetSettings(), PlayerSettings{}) << text;
  }
}

TEST_F(Saves, StockRecordsShapeCarsAndBots) {
  Resources::Register<std::string>("DefaultCarSaves/Truck", [] {
    // Bytes after the record are ignored on reading.
    return std::make_shared<std::string>(CarSaveData{.name = "Other", .rimSize = {22, 24}}.ToFileBytes() + "left over");
  });
  CarSaveData truck = CarSaveData::GetDefaultCar("Truck");
  // The name is the one asked for, not the "Other" inside the stock record.
  EXPECT_EQ(truck.name, "Truck");
  EXPECT_EQ(GenerateBotSaveData::GetRandomSaveData("Truck").rimSize, Vec2(22, 24));
  EXPECT_EQ(CarSaveData::GetDefaultCar("Unknown").rimSize, Vec2(19));

  truck.Copy({.name = "Impounded", .LockedUntil = {Clock::NowMs() + 86'400'000}});
  EXPECT_EQ(truck.name, "Impounded");
  // Copy takes the name but not the lock, though that would have run for another day (86,400,000
  // ms).
  EXPECT_FALSE(truck.IsLocked());
}

TEST_F(Saves, RecordFilesAreCheckedAndStayInTheDataFolder) {
  const std::string bytes = WrapRecord(std::string(200, 'x'));
  // The length 200 is stored seven bits at a time, low bits first: 0x48 with the continuation bit
  // gives 0xC8, then 0x01, and the text follows.
  EXPECT_EQ(bytes.substr(22, 3), "\xC8\x01x");
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(UnwrapRecord(bytes.substr(0, cut))) << cut;

  for (const char* name : {"", "../car", "a/b", ".."}) EXPECT_FALSE(SaveRecordFile(name, bytes)) << name;
  EXPECT_TRUE(SaveRecordFile("Truck", bytes));
  EXPECT_EQ(file_size(dataFolder.Path() / "Truck.bytes"), bytes.size());
}

}  // namespace
}  // namespace tavix
