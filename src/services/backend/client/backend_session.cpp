/*
 * Keeps the signed-in account and its token, in memory and in a file, and stamps the token on each
 * request before the courier takes it. Open replaces the login after a successful sign-in, Update
 * refreshes only its account, and a reply that says the session has ended clears it. Changes of
 * user are announced through userChanged, after the new state is kept.
 */
#include "services/backend/client/backend_session.h"

#include "platform/records.h"
#include "services/backend/private_file.h"

namespace tavix::services {

BackendSession::BackendSession(BackendCourier& courier, std::filesystem::path file)
    : courier_(courier),
      file_(std::move(file)),
      login_(FromJson<Login>(ReadWholeFile(file_).value_or("")).value_or(Login{})) {}

void BackendSession::Send(BackendRequest request, BackendCourier::Replied replied) {
  request.token = login_.token;
  // The token is remembered as sent, so a late reply can end only its own session: if A was sent
  // and the user has since signed in with B, B stays.
  courier_.Send(std::move(request), [this, token = login_.token, replied = std::move(replied)](const auto& reply) {
    if (reply.sessionEnded && token == login_.token) {
      Keep({});
      userChanged.Raise();
    }
    replied(reply);
  });
}

void BackendSession::Send(BackendRequest request, Done done) {
  Send(std::move(request), [done = std::move(done)](const BackendReply& reply) { done(reply.status); });
}

std::optional<Account> BackendSession::CurrentUser() const {
  return login_.token.empty() ? std::nullopt : std::optional(login_.account);
}

void BackendSession::Create(std::string email, std::string password, Done done) {
  Open({.operation = BackendOperation::CreateAccount, .email = std::move(email), .password = std::move(password)},
       std::move(done));
}

void BackendSession::SignIn(std::string email, std::string password, Done done) {
  Open({.operation = BackendOperation::SignIn, .email = std::move(email), .password = std::move(password)},
       std::move(done));
}

void BackendSession::SignOut() {
  if (login_.token.empty()) return;
  // This must go out before Keep, because Send copies the token from the login that Keep clears.
  Send({.operation = BackendOperation::SignOut}, Done{});
  Keep({});
  signOutUntold_ = true;
}

void BackendSession::SetDisplayName(std::string name, Done done) {
  Update({.operation = BackendOperation::SetDisplayName, .value = std::move(name)}, std::move(done));
}

void BackendSession::Reload(Done done) { Update({.operation = BackendOperation::ReadAccount}, std::move(done)); }

void BackendSession::SendPasswordReset(std::string email, Done done) {
  Send({.operation = BackendOperation::SendPasswordReset, .email = std::move(email)}, std::move(done));
}

void BackendSession::Deliver() {
  // The flag is cleared before the event, so a sign-out made by a handler is announced at the next
  // Deliver.
  if (std::exchange(signOutUntold_, false)) userChanged.Raise();
}

void BackendSession::Open(BackendRequest request, Done done) {
  Send(std::move(request), [this, done = std::move(done)](const BackendReply& reply) {
    const bool opened = reply.status == BackendStatus::Ok;
    // Kept before the callback runs, so that CurrentUser already gives the new account there.
    if (opened) Keep({reply.token, reply.account});
    done(reply.status);
    if (opened) userChanged.Raise();
  });
}

void BackendSession::Update(BackendRequest request, Done done) {
  Send(std::move(request), [this, done = std::move(done)](const BackendReply& reply) {
    // Another user may have signed in since the request was made; an account with a different id
    // is not stored under the present token.
    if (reply.status == BackendStatus::Ok && reply.account.id == login_.account.id) Keep({login_.token, reply.account});
    done(reply.status);
  });
}

void BackendSession::Keep(Login login) {
  login_ = std::move(login);
  WritePrivateFile(file_, ToJson(login_));
}

}  // namespace tavix::services
