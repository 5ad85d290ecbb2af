// E-mail and password accounts of the backend. The session survives a restart and is readable offline.
#pragma once

#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/event.h"
#include "platform/fields.h"

namespace tavix {

struct Account {
  std::string id;
  std::string displayName;
  std::string email;
  RECORD_FIELDS(Account, id, displayName, email)
};

class Accounts {
 public:
  using Done = Handler<BackendStatus>;

  /// After the completion of a sign-in or a creation, after a sign-out, and when the service has ended the session.
  /// Restoring the session at launch does not raise it.
  Event<> userChanged;

  virtual std::optional<Account> CurrentUser() const = 0;

  /// Signs the new account in. A password has at least six characters.
  virtual void Create(std::string email, std::string password, Done done) = 0;
  virtual void SignIn(std::string email, std::string password, Done done) = 0;
  /// There is no current user from this call on. Requests made before it still go out as that user's.
  virtual void SignOut() = 0;
  virtual void SetDisplayName(std::string name, Done done) = 0;
  /// Reads the current user's name and address again.
  virtual void Reload(Done done) = 0;
  virtual void SendPasswordReset(std::string email, Done done) = 0;

 protected:
  ~Accounts() = default;
};

}  // namespace tavix
