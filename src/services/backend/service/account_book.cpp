/*
 * Creates accounts, opens and ends their sessions, and replaces forgotten passwords, all in the
 * tables behind the BackendStore. A raw token is handed out once and only its hash is stored, so
 * each lookup hashes what the caller shows. Password hashing is slow and therefore happens outside
 * the store's Write calls; whatever was checked before the hashing is checked again inside the
 * Write that depends on it. Attempts are counted before the work that they pay for.
 */
#include "services/backend/service/account_book.h"

#include <sodium.h>

#include <algorithm>
#include <vector>

#include "platform/time.h"
#include "services/backend/service/refusal.h"

namespace tavix::services {
namespace {

constexpr std::size_t MinPasswordBytes = 6, MaxPasswordBytes = 256, MaxEmailBytes = 254, MaxNameBytes = 256;
constexpr std::size_t IdBytes = 14, TokenBytes = 32;
constexpr unsigned HashPasses = 2;
// This is 19 MiB for each hash, so the four lanes together need about 76 MiB at their busiest.
constexpr std::size_t HashMemoryBytes = 19 << 20;
constexpr std::chrono::milliseconds ResetLifetime = std::chrono::hours(1);

std::string Hex(const std::vector<unsigned char>& bytes) {
  // sodium writes a closing zero as well, hence the extra place that is popped afterwards: 14
  // bytes give 28 digits.
  std::string text(2 * bytes.size() + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  text.pop_back();
  return text;
}

std::string RandomHex(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  randombytes_buf(bytes.data(), size);
  return Hex(bytes);
}

std::string HashToken(const std::string& token) {
  std::vector<unsigned char> hash(crypto_hash_sha256_BYTES);
  crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
  return Hex(hash);
}

/// In lower case. Refuses what is plainly no address.
std::string NormalEmail(std::string email) {
  const std::size_t at = email.find('@');
  // With exactly one @ known, the position tests demand text on both sides: "a@b" passes, "a@"
  // does not. Letters are compared unsigned so that bytes above 127 are not taken for negative
  // control characters. Refusing line breaks matters, since the address ends up in a mail header.
  Require(email.size() <= MaxEmailBytes && std::ranges::count(email, '@') == 1 && at > 0 && at + 1 < email.size() &&
              std::ranges::none_of(email, [](unsigned char letter) { return letter <= ' '; }),
          BackendStatus::Invalid);
  for (char& letter : email) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  return email;
}

// Goes by position: a query must select id, name and email first, in this order.
Account AccountIn(Sql& row) { return {row.Text(0), row.Text(1), row.Text(2)}; }

// Call it inside the Write that establishes the right to a session, so that both happen together.
std::string OpenSession(SQLite::Database& database, const std::string& id) {
  const std::string token = RandomHex(TokenBytes);
  Sql(database, "INSERT INTO sessions VALUES (?, ?)", HashToken(token), id).exec();
  return token;
}

std::optional<std::string> AccountBeingReset(SQLite::Database& database, const std::string& token) {
  Sql row(database, "SELECT account FROM resets WHERE token_hash = ? AND expires_ms > ?", HashToken(token),
          Clock::NowMs());
  return row.executeStep() ? std::optional(row.Text(0)) : std::nullopt;
}

}  // namespace

AccountBook::AccountBook(BackendStore& store) : store_(store) {
  // A positive result means that sodium was already initialised, which is fine.
  if (sodium_init() < 0) throw std::runtime_error("There is no source of random numbers");
}

AccountBook::Session AccountBook::Create(const std::string& email, const std::string& password,
                                         const std::string& peer) {
  Session session{.account = {.id = RandomHex(IdBytes), .email = NormalEmail(email)}};
  // Spent before hashing, because the hash is the costly part.
  hashesByPeer_.Spend(peer);
  const std::string hash = HashPassword(password);
  store_.Write([&](SQLite::Database& database) {
    const Account& account = session.account;
    Sql insert(database, "INSERT OR IGNORE INTO accounts VALUES (?, ?, '', ?)", account.id, account.email, hash);
    // An insert that clashes with an existing row is ignored and changes no rows, which is how a
    // taken address shows.
    Require(insert.exec() == 1, BackendStatus::Conflict);
    session.token = OpenSession(database, account.id);
  });
  Trust(peer + " " + session.account.email);
  return session;
}

AccountBook::Session AccountBook::SignIn(const std::string& email, const std::string& password,
                                         const std::string& peer) {
  // Counted for each peer, and for the account from all peers together; the owner's own peers are spared the second,
  // so that guessers elsewhere cannot lock the owner out.
  const std::string account = NormalEmail(email), guesser = peer + " " + account;
  hashesByPeer_.Spend(peer);
  guesses_.Spend(guesser);
  if (!IsTrusted(guesser)) guessesAtAccount_.Spend(account);
  const std::optional<Entry> entry = Find(email);
  Require(entry && Matches(password, entry->passwordHash), BackendStatus::Denied);
  guesses_.Forgive(guesser);
  Trust(guesser);

  Session session{.account = entry->account};
  store_.Write([&](SQLite::Database& database) {
    // The password was checked outside this Write, and a reset may have finished meanwhile. It has
    // then deleted the account's sessions, and one opened now on the old password would outlive
    // it. Comparing the stored hash with the verified one rules that out.
    Sql unchanged(database, "SELECT 1 FROM accounts WHERE id = ? AND password_hash = ?", entry->account.id,
                  entry->passwordHash);
    Require(unchanged.Number() == 1, BackendStatus::Denied);
    session.token = OpenSession(database, entry->account.id);
  });
  return session;
}

std::optional<Account> AccountBook::AccountOf(const std::string& token) {
  if (token.empty()) return std::nullopt;
  // The result must equal SessionFingerprint of the token, as both kinds of lookup search the same
  // column.
  return AccountOfFingerprint(HashToken(token));
}

std::optional<Account> AccountBook::AccountOfFingerprint(const std::string& fingerprint) {
  if (fingerprint.empty()) return std::nullopt;
  return store_.Read([&](SQLite::Database& database) {
    Sql row(database, "SELECT id, name, email FROM accounts JOIN sessions ON account = id WHERE token_hash = ?",
            fingerprint);
    return row.executeStep() ? std::optional(AccountIn(row)) : std::nullopt;
  });
}

void AccountBook::SignOut(const std::string& token) {
  // A token without a session deletes nothing and is no error.
  store_.Write([&](SQLite::Database& database) {
    Sql(database, "DELETE FROM sessions WHERE token_hash = ?", HashToken(token)).exec();
  });
}

void AccountBook::Rename(const std::string& id, const std::string& name) {
  Require(name.size() <= MaxNameBytes, BackendStatus::TooLarge);
  store_.Write(
      [&](SQLite::Database& database) { Sql(database, "UPDATE accounts SET name = ? WHERE id = ?", name, id).exec(); });
}

std::optional<AccountBook::Session> AccountBook::BeginReset(const std::string& email) {
  // Spent alike for addresses with and without an account, so that the answers tell them apart no more than the mail.
  resetMails_.Spend(NormalEmail(email));
  const std::optional<Entry> entry = Find(email);
  if (!entry) return std::nullopt;

  const Session reset{RandomHex(TokenBytes), entry->account};
  const std::int64_t expiresMs = Clock::NowMs() + ResetLifetime.count();
  store_.Write([&](SQLite::Database& database) {
    // The new row takes the place of the account's earlier one, which voids the older link. The
    // raw token leaves here only in the returned value, to be mailed.
    Sql(database, "REPLACE INTO resets VALUES (?, ?, ?)", reset.account.id, HashToken(reset.token), expiresMs).exec();
  });
  return reset;
}

bool AccountBook::IsResetOpen(const std::string& token) {
  return store_.Read([&](SQLite::Database& database) { return AccountBeingReset(database, token).has_value(); });
}

void AccountBook::FinishReset(const std::string& token, const std::string& password) {
  // Spares the cost of hashing for a dead token. It decides nothing yet: two requests with the
  // same token can both get past it.
  Require(IsResetOpen(token), BackendStatus::Denied);
  const std::string hash = HashPassword(password);
  store_.Write([&](SQLite::Database& database) {
    // Of two such requests, the first to write deletes the row below, and the second finds none
    // here and is denied.
    const std::optional<std::string> id = AccountBeingReset(database, token);
    Require(id.has_value(), BackendStatus::Denied);
    Sql(database, "UPDATE accounts SET password_hash = ? WHERE id = ?", hash, *id).exec();
    Sql(database, "DELETE FROM resets WHERE account = ?", *id).exec();
    // Whoever signed in with the old password has to sign in again.
    Sql(database, "DELETE FROM sessions WHERE account = ?", *id).exec();
  });
}

bool AccountBook::IsTrusted(const std::string& guesser) {
  const std::scoped_lock lock(trustedMutex_);
  return trusted_.contains(guesser);
}

void AccountBook::Trust(const std::string& guesser) {
  const std::scoped_lock lock(trustedMutex_);
  // Keeps the set from growing without end. After the clearing, owners count against their
  // account's shared limit again until their next successful sign-in.
  if (trusted_.size() >= MaxTrusted) trusted_.clear();
  trusted_.insert(guesser);
}

std::optional<AccountBook::Entry> AccountBook::Find(const std::string& email) {
  return store_.Read([&](SQLite::Database& database) {
    // Addresses are stored in this same form, so a lookup ignores the case of ASCII letters.
    Sql row(database, "SELECT id, name, email, password_hash FROM accounts WHERE email = ?", NormalEmail(email));
    return row.executeStep() ? std::optional(Entry{AccountIn(row), row.Text(3)}) : std::nullopt;
  });
}

std::string AccountBook::HashPassword(const std::string& password) {
  // Checked before a lane is taken, so that a refused password holds up nobody.
  Require(password.size() >= MinPasswordBytes && password.size() <= MaxPasswordBytes, BackendStatus::Invalid);
  char hash[crypto_pwhash_STRBYTES];
  const std::scoped_lock lane(NextHashLane());
  const int failed = crypto_pwhash_str_alg(hash, password.data(), password.size(), HashPasses, HashMemoryBytes,
                                           crypto_pwhash_ALG_ARGON2ID13);
  Require(!failed, BackendStatus::Faulted);
  // The text holds the salt and the cost settings beside the hash. Matches needs nothing else, and
  // older hashes still verify after the constants change.
  return hash;
}

bool AccountBook::Matches(const std::string& password, const std::string& hash) {
  const std::scoped_lock lane(NextHashLane());
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace tavix::services
