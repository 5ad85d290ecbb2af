// What a backend client and the service say to each other: one JSON request, one JSON reply.
// A node's value travels as JSON text inside the message, and an empty text stands for an absent node.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accounts.h"
#include "platform/fields.h"

namespace tavix::services {

/// What a player shows the other services of a server to prove its account: it names the session without giving it
/// away. The backend keeps each session under it.
std::string SessionFingerprint(const std::string& token);

inline constexpr std::size_t MaxBackendRequestBytes = 4 << 20;
inline constexpr std::size_t MaxWatchesPerRequest = 64;
/// The node that holds the key-value configuration.
inline constexpr std::string_view RemoteValuesNode = "RemoteValues";

/// The numbers are on the wire: add at the end.
enum class BackendOperation {
  Echo,
  CreateAccount,  ///< email, password -> token, account
  SignIn,         ///< email, password -> token, account
  SignOut,
  ReadAccount,        ///< -> account
  SetDisplayName,     ///< value -> account
  SendPasswordReset,  ///< email
  Read,               ///< path -> value
  Write,              ///< path, value
  CompareAndSet,      ///< path, expected, value
  Poll,               ///< watches -> watches
  Download,           ///< path, maxBytes -> value in Base64
  Upload,             ///< path, value in Base64
  RecordEvent,        ///< path is its name, value its parameters
  Count
};

struct WatchQuery {
  std::string path;
  std::string orderBy;  ///< When set, the value is an array of the children in that order.
  int last = 0;
  std::int64_t revision = -1;  ///< Of the value that the client holds.
  RECORD_FIELDS(WatchQuery, path, orderBy, last, revision)
};

struct WatchState {
  BackendStatus status = BackendStatus::Ok;
  std::int64_t revision = 0;
  std::string value;  ///< Left out while the revision is the one asked with.
  RECORD_FIELDS(WatchState, status, revision, value)
};

struct BackendRequest {
  BackendOperation operation = BackendOperation::Echo;
  std::string token;
  std::string path, value, expected;
  std::string email, password;
  std::int64_t maxBytes = 0;
  std::vector<WatchQuery> watches;
  RECORD_FIELDS(BackendRequest, operation, token, path, value, expected, email, password, maxBytes, watches)
};

struct BackendReply {
  BackendStatus status = BackendStatus::Ok;
  bool sessionEnded = false;  ///< The request's token is no longer good; it was served as a stranger's.
  std::string value;
  std::string token;
  Account account;
  std::vector<WatchState> watches;
  RECORD_FIELDS(BackendReply, status, sessionEnded, value, token, account, watches)
};

std::string Encode(const BackendRequest& request);
std::string Encode(const BackendReply& reply);
/// Nothing for a message that is malformed or out of bounds.
std::optional<BackendRequest> DecodeBackendRequest(std::string_view text);
std::optional<BackendReply> DecodeBackendReply(std::string_view text);

/// Whether JSON text is shallow and narrow enough to parse in time that grows only with its length.
bool HasModestShape(std::string_view json);

std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace tavix::services
