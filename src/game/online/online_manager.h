// The game's one gateway to the backend. It wakes in the splash scene and lives for the whole run.
// Its sections are implemented in gateway/. Any callback may be left empty.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/registry_records.h"
#include "game/online/remote_config.h"
#include "game/shell/callbacks.h"
#include "platform/accounts.h"
#include "platform/analytics.h"
#include "platform/database.h"
#include "platform/node.h"

namespace tavix {

class Texture;
struct Picture;
struct PlayerStats;
struct Sprite;

enum class DownloadState { DOWNLOAD_COMPLETE, DOWNLOAD_FAILED, INVALID_URL, NO_INTERNET_ACCESS };

using GetSpriteResultCallback = Handler<std::shared_ptr<Sprite>, DownloadState>;
using GetImageResultCallback = Handler<std::shared_ptr<Texture>, DownloadState>;
using GetPlayerNameResult = Handler<const std::optional<std::string>&>;
/// A node's JSON text, or nothing.
using RawDataCallback = Handler<const std::optional<std::string>&>;
/// Whether the plate is free, and if not, its owner's id.
using LicenseCheckResult = Handler<bool, const std::string&>;
using LicenseOwnersList = Handler<const std::vector<LicenseOwner>&>;
using PremiumCarDataCallback = Handler<const std::optional<PremiumCarData>&>;

class OnlineManager : public Component {
 public:
  /// Only players who announce the same one meet in a room.
  static constexpr const char* OnlineVersion = "2.2.5";
  /// The largest picture that is downloaded, in bytes.
  static constexpr std::int64_t MAX_ALLOWED_SIZE = 1'048'576;

  static inline Ref<OnlineManager> Instance;
  /// Cleared by the first run's language menu, so that binding reports the language.
  static inline bool LanguageLogged = true;
  /// Reports the first run's language once the backend is bound and the player has chosen it: binding comes in the
  /// first frames, while the language menu still waits for the player.
  static void ReportLanguage();

  /// From then on GameInstance::playerStats is set.
  bool profileLoaded = false;
  std::optional<Account> signedInUser;
  std::map<std::string, int> PremiumCarsMax;       ///< By car name.
  std::vector<ScoreLeaderboardEntry> Leaderboard;  ///< Highest first.

  Event<> onPlayerProfileLoaded;
  /// After an upload that succeeded or was not needed, and after a change of name.
  Event<> onPlayerProfileUpdated;
  Event<> onRemoteConfigUpdated;

  /// The running build's.
  static std::string CurrentVersion();

  // Accounts. They show no message: a failure only calls `onFailed`.

  bool IsAuthenticated() const { return signedInUser.has_value(); }
  /// The display name, or a new guest's name when nobody is signed in.
  std::string GetUserName() const;
  /// Creates an account, which takes over the device's record.
  void EmailAndPasswordAuthentication(std::string email, std::string password, std::string username,
                                      Callback onSuccess = {}, Callback onFailed = {});
  void SignInWithEmailAndPassword(std::string email, std::string password, Callback onSuccess = {},
                                  Callback onFailed = {});
  /// Deletes the device's record and starts again from the splash screen, as a guest.
  void SignOut();
  void SetUserName(std::string name, Callback onSuccess = {}, Callback onFailed = {});
  void SendPasswordResetEmail(std::string emailAddress, Callback onSuccess = {}, Callback onFailed = {});
  /// Reads the account again, then its profile.
  void ReloadUser();

  // The profile

  /// Uploads the player's record if it has changed, but never before it is known to be the signed-in account's.
  void UpdatePlayerData();
  void GetPlayerName(std::string_view otherPlayerID, GetPlayerNameResult result);

  // Plates and limited cars. Unless it says otherwise, each needs a signed-in player and is silent without one.
  // A read that fails shows its error code and never calls back.

  void SerachLicensePlates(std::string_view license, int licenseCountry, LicenseCheckResult result);
  /// Fills in the owner. Fails when somebody else has the plate.
  void AddLicensePlate(LicensePlate& LicenseToAdd, Callback onSuccess = {}, Callback onFailed = {});
  /// For anyone: the country's blue-coin plates, highest first, now and on each change while the list's owner lives.
  void FetchLicensePlates(int Country, LicenseOwnersList ownersList);

  /// For anyone; -1 for a car without a limit.
  void CheckPremiumCarMax(std::string_view carName, IntCallback result);
  /// Whether a copy is left. Neither form answers for a car without a count of those sold.
  void CheckPremiumCarAvailability(std::string_view carName, BoolCallback result);
  /// How many are left.
  void CheckPremiumCarAvailability(std::string_view carName, IntCallback result);
  void GetPremiumCarInfo(std::string_view carName, PremiumCarDataCallback result);
  /// Both answer false when nobody is signed in. Buying looks at the limit in the record that it changes, again after
  /// each conflict: with no copy left it writes nothing and calls `soldOut`, or `result(false)` without it.
  void BuyPremiumCar(std::string_view carName, BoolCallback result = {}, Callback soldOut = {});
  void SellPremiumCar(std::string_view carName, BoolCallback result = {});

  // Any node, pictures, scores

  /// A watch lasts while the callback's owner lives. A single read that fails answers nothing, like an empty node.
  void GetRawDataFromLocation(std::string location, RawDataCallback loadedData, bool mustBeAuthenticated,
                              bool subscribeToValueChanges);
  void SetRawValueToLocation(std::string location, std::string json, Callback onComplete, bool mustBeAuthenticated);

  static void DownloadImage(std::string ImageURL, GetSpriteResultCallback result);
  static void DownloadNewsImage(std::string ImageURL, GetImageResultCallback result);
  void UploadScreenShot(std::string_view name, const Picture& image);

  void UpdateScore(int score);
  /// Keeps `Leaderboard` up to date from now on.
  void LoadScoresLeaderboard();

  // Analytics

  static void LogEvent(std::string_view EventName, const std::vector<AnalyticsParameter>& Parameters = {});
  static void LogEvent(std::string_view EventName, std::string ParameterName, AnalyticsParameter::Value Parameter);

  // The server's settings: see RemoteConfig.

  void FetchRemoteConfigData();
  /// The factor on catalogue prices.
  static double GetRemoteDiscount();
  static std::string GetRemoteVersion();
  static std::string GetRemoteOnlineVersion();
  /// Whether this build is older than the server's version.
  static bool CheckForceUpdateVersion();
  static bool GetRemoteForceUpdate();
  static bool GetRemoteDisableAdsOnIOS();
  /// The server's version of that content, or 1 when it names none.
  static int GetRemoteAssetBundleVersion(RemoteConfig::AssetBundleName assetBundleName);
  static bool GetTPayEnabled();
  /// Counts the order counter on. Two devices may hand out the same number.
  static int GetTPayIncrementValue();
  static std::optional<std::string> GetAlertMessage();

 private:
  void OnWake() override;
  void OnStart() override;

  void InitializeBackend();
  void StartWithoutBackend();
  void PushService_Init();
  Routine StorePushToken(std::string token);

  void AuthStateChanged();
  void SetSignedInUser(std::optional<Account> user);
  void OnAccountCreated(std::string username);

  Routine GetUserStats();
  void OnProfileProbeAnswered(bool reachable);
  void LoadUserProfile();
  void OnLoadUserProfileComplete(const Snapshot& snapshot);
  bool ApplyProfile(const std::optional<std::string>& json);
  void AdoptRecord(std::shared_ptr<PlayerStats> record);
  void UseLocalRecord();
  void GoOnOffline();

  void GetPremiumCarsMax();
  void TryTrade(bool purchase, std::string_view carName, BoolCallback result, Callback soldOut);

  void OnRemoteConfigRead(const Snapshot& snapshot);

  Accounts* auth_ = nullptr;  ///< Null until binding.
  /// Owns what was asked on behalf of the present user or guest, so that it is dropped when that changes.
  std::optional<Object> userWork_{std::in_place};
  RoutineHandle profileRoutine_;
  /// The record in memory came from the signed-in account's profile, or is this device's own record of that account.
  bool recordIsUsers_ = false;
  bool loadedLocalDataBecauseNoInternet_ = false;
  bool loadFailureShown_ = false;
  std::string previousPlayerData_;  ///< The text last loaded from the profile or sent to it.
};

}  // namespace tavix
