/*
 * Answers each request text with a reply text and gives the operator direct access to the same
 * data. A request is decoded, its token is resolved to an account, and Dispatch hands it to one
 * method for its operation. Those methods report trouble by throwing a refusal, which StatusOf
 * turns into the reply's status at the outer edge. Player access to nodes passes through the
 * access rules, while Get and Set, meant for the operator, skip them. Accounts, nodes, files and
 * events share one store.
 */
#include "services/backend/service/backend_service.h"

#include "platform/log.h"
#include "platform/records.h"
#include "platform/time.h"
#include "services/backend/private_file.h"
#include "services/backend/protocol.h"
#include "services/backend/service/access_rules.h"
#include "services/backend/service/account_book.h"
#include "services/backend/service/file_bucket.h"
#include "services/backend/service/json_tree.h"
#include "services/backend/service/refusal.h"

namespace tavix::services {
namespace {

using enum BackendStatus;

constexpr std::size_t MaxEventBytes = 2048;
constexpr int MaxEventsKept = 500'000;

// The placeholders are filled by position: address, form, token. The blank line ends the mail's
// headers, so it must stay.
constexpr std::string_view ResetMail = R"(To: {}
Subject: Reset your Tavix password
Content-Type: text/plain; charset=utf-8

Follow this link within an hour to choose a new password. If you did not ask for one, ignore this mail.
افتح هذا الرابط خلال ساعة لاختيار كلمة مرور جديدة. إن لم تطلب ذلك فتجاهل هذه الرسالة.

{}?token={}
)";

template <class Work>
BackendStatus StatusOf(Work work) {
  try {
    work();
    return Ok;
  } catch (const BackendRefusal& refusal) {
    return refusal.status;
  } catch (const std::exception& failure) {
    Log::Warning("The backend failed a request: {}", failure.what());
    return Faulted;
  }
}

Json ParseValue(std::string_view text) {
  // Has to come before parsing, as it bounds the work that the parser can be given.
  Require(HasModestShape(text), TooLarge);
  Json value = ParseJson(text);
  Require(!value.is_discarded(), Invalid);
  return value;
}

// An absent node becomes an empty text, so a CompareAndSet that expects an empty text succeeds
// only where there is no node yet.
std::string TextOf(const Json& node) { return node.is_null() ? "" : PrintJson(node); }

NodePath ReadablePath(const std::string& text, const Account& caller) {
  const NodePath path(text);
  Require(MayRead(path, caller.id), Denied);
  return path;
}

}  // namespace

class BackendService::Implementation {
 public:
  explicit Implementation(const std::filesystem::path& folder)
      : store(folder / "backend.db"), outbox_(folder / "outbox") {}

  void Serve(std::string_view text, const Origin& origin, BackendReply& reply) {
    Require(text.size() <= MaxBackendRequestBytes, TooLarge);
    // The decoder gives the same empty result for each kind of bad message; the size was tested
    // separately above so that the client hears TooLarge and not Invalid.
    const std::optional<BackendRequest> request = DecodeBackendRequest(text);
    Require(request.has_value(), Invalid);
    const std::optional<Account> caller = accounts.AccountOf(request->token);
    // Set before the dispatch, so that even a refused request tells the client that its session is
    // gone.
    reply.sessionEnded = !caller && !request->token.empty();
    Dispatch(*request, caller.value_or(Account{}), origin, reply);
  }

  BackendStore store;
  // Keeps a reference to the store, so it must be declared after it: members are built in this
  // order and destroyed in reverse.
  AccountBook accounts{store};

 private:
  void Dispatch(const BackendRequest& request, const Account& caller, const Origin& origin, BackendReply& reply) {
    const auto open = [&](const AccountBook::Session& session) {
      reply.token = session.token;
      reply.account = session.account;
    };
    switch (request.operation) {
      using enum BackendOperation;
      case CreateAccount:
        return open(accounts.Create(request.email, request.password, origin.peer));
      case SignIn:
        return open(accounts.SignIn(request.email, request.password, origin.peer));
      case SignOut:
        // Works on the token itself, so signing out with a session that has already ended still
        // succeeds.
        return accounts.SignOut(request.token);
      case ReadAccount:
      case SetDisplayName:
        return ServeAccount(request, caller, reply);
      case SendPasswordReset:
        return MailResetLink(request.email, origin);
      case Read:
        return ReadNode(request, caller, reply);
      case Write:
      case CompareAndSet:
        return WriteNode(request, caller);
      case Poll:
        return PollWatches(request, caller, reply);
      case Download:
        return DownloadFile(request, reply);
      case Upload:
        return UploadFile(request, caller);
      case RecordEvent:
        return AppendEvent(request, caller);
      // Echo changes nothing, yet its reply shows whether the token is still good. Count is turned
      // away by the decoder.
      case Echo:
      case Count:
        return;
    }
  }

  // The caller is taken by value so that the new name can be put into the reply without reading
  // the account again.
  void ServeAccount(const BackendRequest& request, Account caller, BackendReply& reply) {
    Require(!caller.id.empty(), Denied);
    if (request.operation == BackendOperation::SetDisplayName) {
      accounts.Rename(caller.id, request.value);
      caller.displayName = request.value;
    }
    reply.account = std::move(caller);
  }

  /// An account has one mail in the outbox at most, as only its newest link works. An address without an account gets
  /// the same answer and no mail, so that nobody learns from it who plays here.
  void MailResetLink(const std::string& email, const Origin& origin) {
    const std::optional<AccountBook::Session> reset = accounts.BeginReset(email);
    if (!reset) return;
    const auto& [token, account] = *reset;
    const std::string mail = fmt::format(ResetMail, account.email, origin.resetFormUrl(), token);
    // Writes to the same file share one draft, so mails are written one at a time.
    const std::scoped_lock lock(outboxMutex_);
    Require(WritePrivateFile(outbox_ / (account.id + ".eml"), mail), Faulted);
  }

  void ReadNode(const BackendRequest& request, const Account& caller, BackendReply& reply) {
    const NodePath path = ReadablePath(request.path, caller);
    reply.value = TextOf(store.Read([&](SQLite::Database& database) { return JsonTree(database).Read(path); }));
  }

  void WriteNode(const BackendRequest& request, const Account& caller) {
    // Writers need the right to read as well, since a Conflict tells whether the expected value
    // matched the stored one.
    const NodePath path = ReadablePath(request.path, caller);
    const Json after = ParseValue(request.value);
    const RecordLimit limit = LimitAt(path);
    // The comparison, the rules and the change share one Write, so no other write may come between
    // them. The size check at the end relies on Write undoing the change when its function throws.
    store.Write([&](SQLite::Database& database) {
      JsonTree tree(database);
      const Json before = tree.Read(path);
      // The comparison is of printed text, so the client must send back the value exactly as it
      // was printed for it.
      Require(request.operation == BackendOperation::Write || TextOf(before) == request.expected, Conflict);
      Require(MayWrite(path, caller.id, before, after), Denied);
      tree.Write(path, after);
      // A small write can push a large record over its limit, so the whole record is measured with
      // the change in place. For a path three levels down in usersEnc, that is everything below
      // its first two levels, up to 2 MiB. The shape is checked too, because many single writes
      // could add up to more members than a request may carry.
      const std::string record = TextOf(tree.Read(limit.record));
      Require(record.size() <= limit.maxBytes && HasModestShape(record), TooLarge);
    });
  }

  void PollWatches(const BackendRequest& request, const Account& caller, BackendReply& reply) {
    for (const WatchQuery& watch : request.watches) {
      WatchState& state = reply.watches.emplace_back();
      // Each watch has its own status, so one denied path does not cost the client the others.
      // States stand in the order of the queries, which is how the client matches them.
      state.status = StatusOf([&] {
        const NodePath path = ReadablePath(watch.path, caller);
        store.Read([&](SQLite::Database& database) {
          JsonTree tree(database);
          state.revision = tree.Revision(path);
          // A client that holds revision 7 of a node still at 7 gets the number back without the
          // value. The default of -1 stands for holding nothing.
          if (state.revision == watch.revision) return;
          state.value =
              TextOf(watch.orderBy.empty() ? tree.Read(path) : tree.ReadChildren(path, watch.orderBy, watch.last));
        });
      });
    }
  }

  void DownloadFile(const BackendRequest& request, BackendReply& reply) {
    const auto bytes = store.Read([&](SQLite::Database& database) { return FileBucket(database).Read(request.path); });
    Require(bytes.has_value(), NotFound);
    // Compared as signed numbers: a negative maxBytes refuses the file, where an unsigned
    // comparison would turn it into a huge allowance.
    Require(std::ssize(*bytes) <= request.maxBytes, TooLarge);
    reply.value = ToBase64(*bytes);
  }

  void UploadFile(const BackendRequest& request, const Account& caller) {
    const std::optional<std::string> bytes = FromBase64(request.value);
    Require(bytes.has_value(), Invalid);
    store.Write([&](SQLite::Database& database) { FileBucket(database).Upload(request.path, *bytes, caller.id); });
  }

  void AppendEvent(const BackendRequest& request, const Account& caller) {
    // The name and the parameters share the 2048 bytes, and they are measured before anything is
    // parsed.
    Require(request.path.size() + request.value.size() <= MaxEventBytes, TooLarge);
    Require(!request.path.empty() && ParseValue(request.value).is_object(), Invalid);
    store.Write([&](SQLite::Database& database) {
      Sql(database, "INSERT INTO analytics VALUES (NULL, ?, ?, ?, ?)", Clock::NowMs(), caller.id, request.path,
          request.value)
          .exec();
      // Drops the oldest events as new ones arrive: after the insert of id 500010, ids up to 10 go
      // and at most 500000 remain.
      Sql(database, "DELETE FROM analytics WHERE id <= last_insert_rowid() - ?", MaxEventsKept).exec();
    });
  }

  const std::filesystem::path outbox_;
  std::mutex outboxMutex_;
};

BackendService::BackendService(const std::filesystem::path& folder)
    : implementation_(std::make_unique<Implementation>(folder)) {}

BackendService::~BackendService() = default;

std::string BackendService::Serve(std::string_view request, const Origin& origin) {
  BackendReply reply;
  // Whatever the work put into the reply before it failed is sent along with the status.
  reply.status = StatusOf([&] { implementation_->Serve(request, origin, reply); });
  return Encode(reply);
}

std::optional<std::string> BackendService::AccountOfSession(const std::string& fingerprint) {
  try {
    if (const std::optional<Account> account = implementation_->accounts.AccountOfFingerprint(fingerprint))
      return account->id;
  } catch (const std::exception& failure) {
    Log::Warning("A session could not be looked up: {}", failure.what());
  }
  return std::nullopt;
}

bool BackendService::IsResetOpen(const std::string& token) { return implementation_->accounts.IsResetOpen(token); }

BackendStatus BackendService::ResetPassword(const std::string& token, const std::string& password) {
  return StatusOf([&] { implementation_->accounts.FinishReset(token, password); });
}

BackendAnswer<std::string> BackendService::Get(const std::string& path) {
  // Stays unset when nothing is found, which keeps an empty file apart from a missing one. The
  // answer's content is empty in both cases, so callers have to look at the status.
  std::optional<std::string> content;
  const BackendStatus status = StatusOf([&] {
    implementation_->store.Read([&](SQLite::Database& database) {
      if (path.starts_with(FileBucket::Root)) {
        content = FileBucket(database).Read(path);
      } else if (const Json node = JsonTree(database).Read(NodePath(path)); !node.is_null()) {
        content = node.dump(2) + "\n";
      }
    });
    Require(content.has_value(), NotFound);
  });
  return {status, content.value_or("")};
}

BackendStatus BackendService::Set(const std::string& path, std::string_view content) {
  return StatusOf([&] {
    implementation_->store.Write([&](SQLite::Database& database) {
      if (path.starts_with(FileBucket::Root)) return FileBucket(database).Write(path, content);
      // The value is parsed before the tree's Write is entered, so malformed content changes
      // nothing. No record limit applies here, but the shape limits do.
      JsonTree(database).Write(NodePath(path), ParseValue(content));
    });
  });
}

}  // namespace tavix::services
