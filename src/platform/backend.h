// The backend service: accounts, a JSON database, files, configuration and analytics.
//
// Answers come on the main thread with the frame's service events, in the order asked, and never inside the call that
// asked. Unless it says that it waits while offline, a request ends within 10 s.
#pragma once

#include <string_view>

namespace tavix {

class Accounts;
class Analytics;
class Database;
class FileStorage;
class Reachability;
class RemoteValues;

enum class BackendStatus {
  Ok,
  Offline,   ///< No answer came. A write may or may not have happened.
  Invalid,   ///< The request is malformed.
  Denied,    ///< The caller lacks the right, or the password is wrong.
  Conflict,  ///< Somebody else was first.
  NotFound,
  TooLarge,
  Throttled,  ///< Too many attempts; try later.
  Faulted,    ///< The service failed, as when its disk is full.
};

/// A few words for the log.
std::string_view Describe(BackendStatus status);

/// True when the request succeeded; only then does `value` mean anything.
template <class T>
struct BackendAnswer {
  BackendStatus status = BackendStatus::Ok;
  T value{};

  explicit operator bool() const { return status == BackendStatus::Ok; }
};

struct Backend {
  Accounts& accounts;
  Database& database;
  FileStorage& storage;
  RemoteValues& remoteValues;
  Analytics& analytics;
  Reachability& reachability;

  /// The one that the game uses; null in a program that has none.
  static Backend* Current();
};

}  // namespace tavix
