// Accounts, their sessions and their password resets. Passwords are kept as Argon2id hashes, tokens as plain hashes.
// Safe on any thread. `peer` is the caller's network address; what cannot be done is thrown as a BackendRefusal.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/accounts.h"
#include "services/backend/service/backend_store.h"
#include "services/backend/service/throttle.h"

namespace tavix::services {

class AccountBook {
 public:
  struct Session {
    std::string token;
    Account account;
  };

  explicit AccountBook(BackendStore& store);

  Session Create(const std::string& email, const std::string& password, const std::string& peer);
  Session SignIn(const std::string& email, const std::string& password, const std::string& peer);
  std::optional<Account> AccountOf(const std::string& token);
  /// By the session's fingerprint, SessionFingerprint of its token, which the player shows to other services in its
  /// place, so that the token itself travels only to the backend.
  std::optional<Account> AccountOfFingerprint(const std::string& fingerprint);
  void SignOut(const std::string& token);
  void Rename(const std::string& id, const std::string& name);

  /// The token is good for one FinishReset within the hour, and voids the account's earlier one. Nothing for an
  /// address that has no account.
  std::optional<Session> BeginReset(const std::string& email);
  bool IsResetOpen(const std::string& token);
  /// Ends every session of the account.
  void FinishReset(const std::string& token, const std::string& password);

 private:
  static constexpr int MaxHashesAtOnce = 4;
  static constexpr std::size_t MaxTrusted = 1 << 16;

  struct Entry {
    Account account;
    std::string passwordHash;
  };

  std::optional<Entry> Find(const std::string& email);
  /// Whether the peer has signed in to the account, or made it, since the server started. `guesser` is both together.
  bool IsTrusted(const std::string& guesser);
  void Trust(const std::string& guesser);
  /// Hashing is made to take memory, so only a few threads may do it at a time.
  std::mutex& NextHashLane() { return hashLanes_[hashCount_++ % MaxHashesAtOnce]; }
  std::string HashPassword(const std::string& password);
  bool Matches(const std::string& password, const std::string& hash);

  BackendStore& store_;
  std::array<std::mutex, MaxHashesAtOnce> hashLanes_;
  std::atomic<unsigned> hashCount_ = 0;
  AttemptThrottle hashesByPeer_{100, std::chrono::seconds(1)};
  AttemptThrottle guesses_{5, std::chrono::seconds(30)};
  AttemptThrottle guessesAtAccount_{10, std::chrono::seconds(3)};
  std::mutex trustedMutex_;
  std::unordered_set<std::string> trusted_;
  AttemptThrottle resetMails_{3, std::chrono::minutes(10)};
};

}  // namespace tavix::services
